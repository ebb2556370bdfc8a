// When tweens move: the four clocks, the delay, the start and end of a tween, and the
// shapes of the eases.

#include <cmath>

#include "TweenTestSupport.h"
#include "engine/core/Time.h"

using namespace tw;
using tweentest::TweenTest;

namespace {

struct ClockCase {
    const char* name;
    UpdateType update;
    float frame;        // frame length, in seconds
    int halfwayFrames;  // frames after which a 1 s tween is half done
};

void PrintTo(const ClockCase& c, std::ostream* out) {
    *out << c.name;
}

class TweenClockTest : public TweenTest, public ::testing::WithParamInterface<ClockCase> {};

}  // namespace

// Time scale 0.5 throughout: the scaled clock runs at half speed, the unscaled one does
// not care, the fixed clock follows scaled time in physics steps of 0.02 s.
TEST_P(TweenClockTest, ReachesTheEndExactlyWhenItsClockHasRunTheDuration) {
    const ClockCase& c = GetParam();
    Time::SetTimeScale(0.5f);
    int completions = 0;
    ValueTo(1, 1.0f).SetUpdate(c.update).OnComplete([&] { ++completions; });

    harness.Step(c.halfwayFrames, c.frame);
    EXPECT_NEAR(probe->Value, 0.5f, 1e-4f);
    harness.Step(c.halfwayFrames - 1, c.frame);
    EXPECT_LT(probe->Value, 1.0f);
    EXPECT_EQ(completions, 0);
    harness.Step(1, c.frame);
    EXPECT_FLOAT_EQ(probe->Value, 1.0f);
    EXPECT_EQ(completions, 1);
    harness.Step(5, c.frame);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    Time::SetTimeScale(1);
}

INSTANTIATE_TEST_SUITE_P(Clocks, TweenClockTest,
                         ::testing::Values(ClockCase{"Scaled", UpdateType::Scaled, 0.1f, 10},
                                           ClockCase{"Unscaled", UpdateType::Unscaled, 0.1f, 5},
                                           // 0.04 s frames at scale 0.5: one 0.02 s physics step each
                                           ClockCase{"Fixed", UpdateType::Fixed, 0.04f, 25}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(TweenTest, FixedClockMovesOnlyInPhysicsSteps) {
    ValueTo(1, 0.1f).SetUpdate(UpdateType::Fixed);
    harness.Step(1, 0.01f);  // half a physics step: nothing yet
    EXPECT_FLOAT_EQ(probe->Value, 0);
    harness.Step(1, 0.01f);
    EXPECT_NEAR(probe->Value, 0.2f, 1e-5f);
    harness.Step(1, 0.05f);  // two steps in one frame, half a step carried over
    EXPECT_NEAR(probe->Value, 0.6f, 1e-5f);
}

TEST_F(TweenTest, ManualClockMovesOnlyWhenSteppedAndDrivesEveryTweenOnIt) {
    ManualClock board;
    Tween first = ValueTo(1, 1.0f).SetClock(board);
    Tween second = Tweens::LocalMoveX(Tf(), 4, 2.0f).SetEase(Ease::Linear).SetClock(board);

    harness.Step(30, 0.1f);  // frames alone do nothing
    EXPECT_FLOAT_EQ(probe->Value, 0);
    EXPECT_FLOAT_EQ(Tf().LocalPosition().x, 0);

    board.Step(0.5f);
    EXPECT_FLOAT_EQ(probe->Value, 0.5f);  // at once, not at the next frame
    EXPECT_FLOAT_EQ(Tf().LocalPosition().x, 1);
    board.Step(0.5f);
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsActive());
    board.Step(1.0f);
    EXPECT_FLOAT_EQ(Tf().LocalPosition().x, 4);
    EXPECT_FALSE(second.IsActive());
    EXPECT_DOUBLE_EQ(board.Elapsed(), 2.0);
}

TEST_F(TweenTest, ManualStepsScaledByASpeedRatioRunTheBoardFaster) {
    ManualClock board;
    Tweens::LocalMoveY(Tf(), 1, 0.3f).SetEase(Ease::Linear).SetClock(board);
    // The board steps its clock by the physics step times the speed ratio (2 while boosted).
    for (int step = 0; step < 5; ++step) {
        board.Step(Time::FixedDeltaTime * 2);
    }
    EXPECT_NEAR(Tf().LocalPosition().y, 2.0f / 3.0f, 1e-5f);
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheStartValueIsTakenWhenItEnds) {
    ValueTo(10, 1.0f).SetDelay(0.5f).OnStart(Note("start"));
    harness.Step(4, 0.1f);
    probe->Value = 2;  // changed during the delay: the tween starts from here
    EXPECT_TRUE(log.empty());
    harness.Step(1, 0.1f);
    EXPECT_EQ(log, std::vector<std::string>{"start"});
    EXPECT_FLOAT_EQ(probe->Value, 2);
    harness.Step(5, 0.1f);
    EXPECT_NEAR(probe->Value, 6, 1e-4f);
    harness.Step(5, 0.1f);
    EXPECT_FLOAT_EQ(probe->Value, 10);
}

TEST_F(TweenTest, ATweenMadeInAFrameMovesInThatFramesPass) {
    ValueTo(1, 1.0f);
    harness.Step(1, 0.25f);
    EXPECT_FLOAT_EQ(probe->Value, 0.25f);
}

TEST_F(TweenTest, ZeroDurationEndsAtTheFirstAdvance) {
    int completions = 0;
    ValueTo(3, 0).SetLoops(-1).OnComplete([&] { ++completions; });
    EXPECT_FLOAT_EQ(probe->Value, 0);
    harness.Step();
    EXPECT_FLOAT_EQ(probe->Value, 3);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, TheEaseShapesTheValueOverTime) {
    Tweens::To(
        probe, [this] { return probe->Value; }, [this](float v) { probe->Value = v; }, 1.0f, 1.0f)
        .SetEase(Ease::InSine);
    harness.Step(5, 0.1f);
    EXPECT_NEAR(probe->Value, 1 - std::cos(Pi / 4), 1e-4f);
}

TEST_F(TweenTest, AnAuthoredCurveReplacesTheEase) {
    ValueTo(8, 1.0f).SetEase([](float t) { return t * t * t; });
    harness.Step(5, 0.1f);
    EXPECT_NEAR(probe->Value, 1.0f, 1e-4f);
}

TEST_F(TweenTest, TheDefaultEaseIsOutQuad) {
    Tweens::To(
        probe, [this] { return probe->Value; }, [this](float v) { probe->Value = v; }, 1, 1.0f);
    harness.Step(5, 0.1f);
    EXPECT_NEAR(probe->Value, 0.75f, 1e-4f);
}

namespace {
struct EaseCase {
    Ease ease;
    float t;
    float expected;
};
}  // namespace

TEST(TweenEase, KnownPointsOfTheCurves) {
    const EaseCase cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 1 - std::cos(Pi / 4)},
        {Ease::OutSine, 0.5f, std::sin(Pi / 4)},
        {Ease::InOutSine, 0.25f, (1 - std::cos(Pi / 4)) / 2},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::InBack, 0.5f, -0.0876975f},  // dips below the start
        {Ease::OutBack, 0.5f, 1.0876975f},  // overshoots the end
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutBounce, 1 / 2.75f, 1.0f},  // the first touch down
    };
    for (const EaseCase& c : cases) {
        EXPECT_NEAR(Eases::Evaluate(c.ease, c.t), c.expected, 1e-5f)
            << "ease " << int(c.ease) << " at " << c.t;
    }
}

TEST(TweenEase, EveryCurveRunsFromZeroToOneAndClampsItsInput) {
    for (int e = int(Ease::Linear); e <= int(Ease::InOutBounce); ++e) {
        const Ease ease = Ease(e);
        EXPECT_NEAR(Eases::Evaluate(ease, 0), 0, 1e-6f) << e;
        EXPECT_NEAR(Eases::Evaluate(ease, 1), 1, 1e-6f) << e;
        EXPECT_NEAR(Eases::Evaluate(ease, -2), 0, 1e-6f) << e;
        EXPECT_NEAR(Eases::Evaluate(ease, 3), 1, 1e-6f) << e;
    }
}

TEST_F(TweenTest, AStoppedScaledClockNeitherMovesTheTweenNorCallsOnUpdate) {
    int updates = 0;
    ValueTo(1, 1.0f).OnUpdate([&] { ++updates; });
    harness.Step(2, 0.1f);
    Time::SetTimeScale(0);
    harness.Step(5, 0.1f);
    EXPECT_EQ(updates, 2);
    EXPECT_NEAR(probe->Value, 0.2f, 1e-5f);
    Time::SetTimeScale(1);
}
