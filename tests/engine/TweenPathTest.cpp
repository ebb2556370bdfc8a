// Path tweens: through the points at an even speed, open and closed paths, there and
// back, facing the way of travel, and a path that changes under a running tween.

#include <cmath>

#include "TweenTestSupport.h"
#include "engine/tween/SplinePath.h"

using namespace tw;
using tweentest::TweenTest;

namespace {
float DistanceXY(Vector3 a, Vector3 b) {
    return Vector2::Distance(a.XY(), b.XY());
}
}  // namespace

TEST_F(TweenTest, APathThroughThreePointsPassesTheMiddleOneHalfwayAndEndsOnTheLast) {
    // Symmetric about the middle point, so at an even speed it is passed at half time.
    Tweens::Path(Tf(), {{0, 0, 0}, {2, 2, 0}, {4, 0, 0}}, 1.0f).SetEase(Ease::Linear);
    harness.Step(1, 0.0f);
    EXPECT_EQ(Tf().Position(), Vector3(0, 0, 0));
    float closest = 1e9f;
    for (int frame = 0; frame < 20; ++frame) {
        harness.Step(1, 0.05f);
        closest = std::min(closest, DistanceXY(Tf().Position(), {2, 2, 0}));
        if (frame == 9) {
            EXPECT_LT(DistanceXY(Tf().Position(), {2, 2, 0}), 0.01f);
        }
    }
    EXPECT_LT(closest, 0.01f);
    EXPECT_EQ(Tf().Position(), Vector3(4, 0, 0));
}

TEST(TweenSpline, CatmullRomBendsThroughThePointsAndLinearCutsCorners) {
    const SplinePath curve({{0, 0, 0}, {2, 2, 0}, {4, 0, 0}});
    const SplinePath lines({{0, 0, 0}, {2, 2, 0}, {4, 0, 0}}, PathType::Linear);
    EXPECT_NEAR(lines.Length(), 2 * std::sqrt(8.0f), 1e-4f);
    EXPECT_GT(curve.Length(), lines.Length());  // it swings outwards around the turn
    // A quarter of the way the straight path is exactly on its first leg.
    EXPECT_NEAR(DistanceXY(lines.Evaluate(0.25f), {1, 1, 0}), 0, 1e-4f);
    // Even speed: equal fractions cover equal lengths.
    float first = 0;
    float last = 0;
    for (int i = 0; i < 10; ++i) {
        first += Vector3::Distance(curve.Evaluate(i * 0.01f), curve.Evaluate((i + 1) * 0.01f));
        last += Vector3::Distance(curve.Evaluate(0.9f + i * 0.01f), curve.Evaluate(0.9f + (i + 1) * 0.01f));
    }
    EXPECT_NEAR(first, last, 0.02f * first);
    EXPECT_NEAR(first, curve.Length() * 0.1f, 0.02f * first);
}

TEST(TweenSpline, AClosedPathReturnsToItsFirstPoint) {
    const SplinePath loop({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, PathType::CatmullRom, true);
    EXPECT_EQ(loop.Evaluate(1), Vector3(0, 0, 0));
    EXPECT_LT(DistanceXY(loop.Evaluate(0.5f), {1, 1, 0}), 0.02f);
    EXPECT_EQ(SplinePath({{3, 3, 0}}).Evaluate(0.7f), Vector3(3, 3, 0));
}

TEST_F(TweenTest, TheUfoFliesOutTurnsAboutAndFliesBackToWhereItEntered) {
    // Two legs of ping-pong; at the end of the first the UFO mirrors itself and the
    // step-complete action becomes the one that removes it.
    const std::vector<Vector3> points = {{-6, 3, 0}, {0, 5, 0}, {6, 3, 0}};
    Tf().SetPosition(points.front());
    bool removed = false;
    PathTween flight = Tweens::Path(Tf(), points, 6.0f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    flight.OnStepComplete([&] {
        Tf().SetLocalScale({-1, 1, 1});
        flight.OnStepComplete([&] { removed = true; });
    });
    harness.RunFor(6.0, 0.1f);
    EXPECT_NEAR(Tf().Position().x, 6, 1e-3f);
    EXPECT_EQ(Tf().LocalScale(), Vector3(-1, 1, 1));
    EXPECT_FALSE(removed);
    harness.RunFor(3.0, 0.1f);
    EXPECT_LT(DistanceXY(Tf().Position(), {0, 5, 0}), 0.05f);
    harness.RunFor(3.0, 0.1f);
    EXPECT_TRUE(removed);
    EXPECT_EQ(Tf().Position(), points.front());
}

TEST_F(TweenTest, OrientationFollowsTheWayOfTravelBothWays) {
    PathOptions options;
    options.Type = PathType::Linear;
    options.Orientation = PathOrientation::Up;
    Tweens::Path(Tf(), {{0, 0, 0}, {4, 0, 0}}, 1.0f, options).SetLoops(2, LoopType::Yoyo);
    harness.Step(1, 0.25f);
    EXPECT_NEAR(Tf().RotationZ(), -90, 1e-3f);  // up axis turned to +x
    EXPECT_NEAR(Tf().Up().x, 1, 1e-4f);
    harness.Step(4, 0.25f);
    EXPECT_NEAR(Tf().Up().x, -1, 1e-4f);
}

TEST_F(TweenTest, APathFromTheCurrentPositionAndLocalPaths) {
    GameObject* parent = GameObject::Create("Parent");
    parent->GetTransform().SetPosition({10, 0, 0});
    Tf().SetParent(&parent->GetTransform(), false);
    Tf().SetLocalPosition({1, 1, 0});
    PathOptions options;
    options.FromCurrentPosition = true;
    options.Type = PathType::Linear;
    PathTween path = Tweens::LocalPath(Tf(), {{1, 3, 0}}, 1.0f, options).SetEase(Ease::Linear);
    harness.Step(2, 0.25f);
    EXPECT_NEAR(Tf().LocalPosition().y, 2, 1e-4f);
    EXPECT_NEAR(Tf().Position().x, 11, 1e-4f);
    ASSERT_NE(path.Path(), nullptr);
    EXPECT_EQ(path.Path()->Points().size(), 2u);
}

TEST_F(TweenTest, SwappingThePointsKeepsTheTimingOnTheNewPath) {
    PathTween path =
        Tweens::Path(Tf(), {{0, 0, 0}, {4, 0, 0}}, 1.0f, {.Type = PathType::Linear}).SetEase(Ease::Linear);
    harness.Step(2, 0.25f);
    path.SetPoints({{0, 2, 0}, {4, 2, 0}});  // the layout moved up by 2
    harness.Step(1, 0.25f);
    EXPECT_NEAR(Tf().Position().x, 3, 1e-4f);
    EXPECT_NEAR(Tf().Position().y, 2, 1e-4f);
}
