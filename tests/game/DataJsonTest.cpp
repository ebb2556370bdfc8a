// JSON of the data records: member names, zero values for missing members, numbers for
// enumerations, {"x","y","z"} points, and floats written as a designer would write them.

#include <gtest/gtest.h>

#include "game/data/DataJson.h"
#include "game/data/Records.h"
#include "game/data/WheelSetup.h"

using namespace game;
using nlohmann::json;
using nlohmann::ordered_json;

// Converts records to JSON and back through nlohmann's conversions and compares the exact text and
// the exact values, then samples the easing curve of the wheel at fixed points. The tests share no
// state.
TEST(DataJson, RecordsRoundTripByMemberName) {
    GuideStaticData step;
    step.Id = 3;
    step.PreId = 2;
    step.TriggerEvent = {GuideEvent::AtOnce};
    step.CompleteEvent = {GuideEvent::CloseNewUnlock, GuideEvent::OnBuyVacancy};
    step.GuideObject = GuideObject::SecondSushi;
    step.CloseIds = {1, 2, 3};

    // ordered_json keeps members in the order they are written, which the text comparison needs;
    // plain json would sort them by name.
    const ordered_json written = step;
    EXPECT_EQ(
        written.dump(),
        R"({"Id":3,"PreId":2,"TriggerEvent":[0],"CompleteEvent":[4,25],"GuidePrefabPath":"","GuideObject":3,)"
        R"("PassEventType":0,"SpecialAction":0,"CloseIds":[1,2,3]})");
    EXPECT_EQ(written.get<GuideStaticData>(), step);
}

TEST(DataJson, MissingMembersKeepZeroValues) {
    // A null member counts as a missing one, so OneRoundDuration ends as 0 just like the absent
    // Level.
    const auto car = json::parse(R"({"Id": "Car_07", "DefaultPrice": 1.5E+20, "OneRoundDuration": null})")
                         .get<PlaneStaticData>();
    EXPECT_EQ(car.Id, "Car_07");
    EXPECT_EQ(car.DefaultPrice, 1.5e20);
    EXPECT_EQ(car.Level, 0);
    EXPECT_EQ(car.OneRoundDuration, 0);
    EXPECT_TRUE(car.BulletSpawnInfos.empty());
}

TEST(DataJson, PointsFloatsAndNestedLists) {
    PlaneStaticData car;
    // Widened to double, 0.1f is 0.10000000149011612; the text must still read 0.1.
    car.FireRate = 0.1f;
    // Two shot patterns, the second empty: it must be written as [] and not dropped.
    car.BulletSpawnInfos = {{{Vector3{-0.35f, 0.2f, 0}, 4}}, {}};
    const json written = car;
    EXPECT_EQ(written["FireRate"].dump(), "0.1");
    EXPECT_EQ(written["BulletSpawnInfos"].dump(),
              R"([[{"Angle":4.0,"Offset":{"x":-0.35,"y":0.2,"z":0.0}}],[]])");
    EXPECT_EQ(written.get<PlaneStaticData>(), car);
    EXPECT_THROW(json::parse(R"({"Level": "three"})").get<PlaneStaticData>(), std::invalid_argument);
    EXPECT_THROW(json::parse(R"({"Level": 1e28})").get<PlaneStaticData>(), std::invalid_argument);  // no cast
}

TEST(DataJson, TheWheelCurveEasesFromZeroToOne) {
    const std::vector<CurveKey> easeOut = {{0, 0, 0, 2.5f}, {1, 1, 0, 0}};
    EXPECT_FLOAT_EQ(EvaluateCurve(easeOut, 0), 0);
    EXPECT_FLOAT_EQ(EvaluateCurve(easeOut, 1), 1);
    // The curve is a cubic Hermite with slope 2.5 at the start and 0 at the end: 0.5 * 1 + 0.125 *
    // 2.5 = 0.8125.
    EXPECT_FLOAT_EQ(EvaluateCurve(easeOut, 0.5f), 0.8125f);
    // Past the last key the curve holds its last value.
    EXPECT_FLOAT_EQ(EvaluateCurve(easeOut, 2), 1);
    float last = 0;
    for (float t = 0.05f; t <= 1; t += 0.05f) {
        EXPECT_GE(EvaluateCurve(easeOut, t), last);
        last = EvaluateCurve(easeOut, t);
    }
}
