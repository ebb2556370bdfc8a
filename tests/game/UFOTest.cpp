// The UFO in the running main scene: one a minute along its path, there and back
// mirrored, a tap that opens the offer, each of the three bonuses paid after its video,
// also when the offer was closed while the video played, and nothing without one.

#include "MetaSceneSupport.h"
#include "engine/core/Time.h"
#include "game/board/UIManager.h"
#include "game/meta/UFOBonusPanel.h"
#include "game/meta/UFOFlight.h"
#include "game/player/GameDataManager.h"

using namespace game;

namespace {

class UFOTest : public meta_test::MetaSceneTest {
protected:
    // Every owned place holds a car, so golden boxes stay counted instead of dropping.
    void StartWithFullBoard() {
        Start([] {
            UserData::CurrentDiamond = 0;
            UserData::GoldenBoxRemain = 0;
            UserData::VIPVideoSeenCount = 0;  // no VIP message over the offer
            for (auto& [id, place] : UserData::ParkingPlaceInfoDic) {
                if (place.Owned) {
                    place.PlaneLevel = 1;
                }
            }
        });
    }
    // Looked up on each call, because every Start builds a new scene and a kept reference would
    // point into the old one.
    GroupUFO& Group() { return *run->H().Require("Canvas/GroupUFO").GetComponent<GroupUFO>(); }
    UFOBonusPanel& Offer() { return *run->Controller().UFOBonusPanel; }
    // Runs the scene until `seconds` after the group's first frame.
    void RunUntil(double seconds) { run->H().RunFor(seconds - (tw::Time::GameTime() - start), 0.05f); }

    // Game time from which RunUntil counts. It must be set after the scene has started, or the
    // waits are measured from zero.
    double start = 0;
};

TEST_F(UFOTest, OneAMinuteFliesThePathThereAndBackMirroredAndLeavesWhereItCameIn) {
    StartWithFullBoard();
    // No UFO has come yet, so this is the moment the group began its first minute.
    start = Group().LastSpawnTime();
    const std::vector<tw::Vector3> path = UFORunPathManager::Instance->PointPositions();
    ASSERT_GE(path.size(), 2u);
    // 59.9 and 60.1 bracket the minute: a UFO too early fails the first check, one too late the
    // second.
    RunUntil(59.9);
    EXPECT_EQ(Group().UFO(), nullptr);
    RunUntil(60.1);
    ASSERT_NE(Group().UFO(), nullptr);
    RunUntil(65.95);
    // Kept past the turn on purpose: the same object must fly both legs, not be replaced at the
    // far end.
    tw::GameObject* ufo = Group().UFO();
    ASSERT_NE(ufo, nullptr);
    EXPECT_LT(tw::Vector3::Distance(ufo->GetTransform().Position(), path.back()), 0.1f) << "at the far end";
    RunUntil(66.3);
    EXPECT_EQ(ufo->GetTransform().LocalScale().x, -1) << "turned about";
    RunUntil(71.9);
    ASSERT_NE(Group().UFO(), nullptr);
    // Each leg takes about 6 seconds, so the flight that began at 60 is home at about 72. This
    // look comes 0.1 seconds before that, against 0.05 at the far end, hence the wider tolerance.
    EXPECT_LT(tw::Vector3::Distance(Group().UFO()->GetTransform().Position(), path.front()), 0.2f) << "back where it came in";
    RunUntil(72.3);
    EXPECT_EQ(Group().UFO(), nullptr);
    RunUntil(119.9);
    EXPECT_EQ(Group().UFO(), nullptr);
    RunUntil(120.1);
    EXPECT_NE(Group().UFO(), nullptr) << "the next one a minute after the first";
}

TEST_F(UFOTest, ATapOpensTheOfferAndTheNextUFOStillComesOnTheMinute) {
    StartWithFullBoard();
    start = Group().LastSpawnTime();
    RunUntil(63);
    ASSERT_NE(Group().UFO(), nullptr);
    run->H().Tap("Canvas/GroupUFO/UFO");
    EXPECT_TRUE(Offer().IsShown());
    // A single frame is run, so a UFO that merely flew on to its end would still be found.
    run->H().Step();
    EXPECT_EQ(Group().UFO(), nullptr) << "taken away at once";
    Offer().OnClickClose();
    // The minute runs from the spawn at 60, not from the tap at 63: the next UFO is due at 120,
    // not at 123.
    RunUntil(119.9);
    EXPECT_EQ(Group().UFO(), nullptr);
    RunUntil(120.1);
    EXPECT_NE(Group().UFO(), nullptr);
}

TEST_F(UFOTest, EachBonusIsPaidAfterItsVideoAlsoWhenTheOfferClosedMeanwhile) {
    struct Case {
        UFOType type;
        bool closedDuringVideo;
    };
    for (const Case c : {Case{UFOType::GoldenBox, false}, Case{UFOType::Diamond, false}, Case{UFOType::CoinRatio, false},
                         Case{UFOType::Diamond, true}, Case{UFOType::GoldenBox, true}}) {
        // The last digit tells whether the offer was closed early, the digits before it the type:
        // type 1 closed early shows as 11.
        SCOPED_TRACE(int(c.type) * 10 + int(c.closedDuringVideo));
        StartWithFullBoard();
        Offer().Show();
        // Init sets the bonus under test directly, so no round depends on which kind a flying UFO
        // would bring.
        Offer().Init(c.type);
        run->H().RunFor(0.3);
        const int boxes = UserData::GoldenBoxRemain;
        Tap(Offer(), "Window/BtnGet");
        EXPECT_TRUE(UserData::IsPlayAd) << "the video plays";
        if (c.closedDuringVideo) {
            // Closed after the video has begun and before it ends, so the reward must not depend
            // on the offer still being open.
            Offer().OnClickClose();
        }
        WatchVideo();
        EXPECT_FALSE(Offer().IsShown());
        switch (c.type) {
            case UFOType::GoldenBox:
                // The full board keeps the boxes in the counter, which makes an exact sum
                // possible.
                EXPECT_EQ(UserData::GoldenBoxRemain, boxes + 4);
                break;
            case UFOType::Diamond:
                // The amount is added when the animation arrives: still 0 right after the video,
                // 40 after 1.3 more seconds.
                EXPECT_EQ(UserData::CurrentDiamond, 0) << "with the flying diamonds";
                run->H().RunFor(1.3);
                EXPECT_EQ(UserData::CurrentDiamond, 40);
                break;
            case UFOType::CoinRatio:
                EXPECT_TRUE(GameDataManager::IsUFOEarningUp);
                EXPECT_FLOAT_EQ(UserData::GetBarCounterRatio(), 5.0f);
                break;
        }
        // Ends this game before the next round starts one. StartWithFullBoard then sets diamonds
        // and boxes back to 0, so the exact amounts hold in each round.
        run.reset();
    }
}

TEST_F(UFOTest, ClosingTheOfferWithoutAVideoGivesNothing) {
    StartWithFullBoard();
    Offer().Show();
    Offer().Init(UFOType::Diamond);
    run->H().RunFor(0.3);
    Tap(Offer(), "Window/BtnClose");
    // Longer than the 1.3 seconds a paid diamond bonus needs to arrive, so a late payment would be
    // seen too.
    run->H().RunFor(2);
    EXPECT_FALSE(Offer().IsShown());
    EXPECT_EQ(UserData::CurrentDiamond, 0);
    // Nothing may be left owing either, since pending rewards can be paid at a later start.
    EXPECT_TRUE(UserData::PendingRewards.empty());
}

}  // namespace
