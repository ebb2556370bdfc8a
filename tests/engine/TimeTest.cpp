// Game, unscaled and fixed time through frames, the time scale and the per-frame cap.

#include <gtest/gtest.h>

#include "engine/harness/Harness.h"

using namespace tw;

namespace {

// Records how often FixedUpdate runs and what Time::DeltaTime() reads inside it, because during a
// fixed step that call has to report the fixed delta and not the frame's.
class StepCounter : public Component {
public:
    void FixedUpdate() override {
        ++steps;
        lastFixedDelta = Time::DeltaTime();
    }
    int steps = 0;
    float lastFixedDelta = 0;
};

// The expected count is the capped frame time, times the frames and the scale, divided by a fixed
// step of 0.02 s and rounded down. The stalled case gives (1/3) / 0.02 = 16.67, so 16 steps.
struct ScaleCase {
    float timeScale;
    int frames;
    float frameSeconds;
    int expectedSteps;
};

class FixedStepTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(FixedStepTest, PhysicsStepsFollowScaledTime) {
    Harness harness;
    auto* counter = GameObject::Create("c")->AddComponent<StepCounter>();
    Time::SetTimeScale(GetParam().timeScale);
    harness.Step(GetParam().frames, GetParam().frameSeconds);
    EXPECT_EQ(counter->steps, GetParam().expectedSteps);
    // At time scale 0 no step runs and lastFixedDelta keeps its initial 0, so there is no delta to
    // compare.
    if (counter->steps > 0) {
        EXPECT_FLOAT_EQ(counter->lastFixedDelta, Time::FixedDeltaTime);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, FixedStepTest,
                         ::testing::Values(ScaleCase{1.0f, 50, 0.02f, 50},  // one second, fifty steps
                                           ScaleCase{0.5f, 50, 0.02f, 25},  // half speed, half the steps
                                           ScaleCase{0.0f, 50, 0.02f, 0},   // a frozen fight runs no physics
                                           ScaleCase{1.0f, 60, 1.0f / 60.0f, 50},
                                           // a 10 s stall is cut to the frame cap (1/3 s)
                                           ScaleCase{1.0f, 1, 10.0f, 16}));

TEST(TimeTest, ClocksAdvanceIndependently) {
    Harness harness;
    Time::SetTimeScale(0.25f);
    // Ten frames of 0.1 s stay under the frame cap, so unscaled time gains the full 1 s and game
    // time a quarter of it.
    harness.Step(10, 0.1f);
    EXPECT_NEAR(Time::UnscaledTime(), 1.0, 1e-6);
    EXPECT_NEAR(Time::GameTime(), 0.25, 1e-6);
    EXPECT_NEAR(Time::RealTime(), 1.0, 1e-6);
    EXPECT_EQ(Time::FrameCount(), 10);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.025f);
    // Fixed time moves in whole steps and so may trail game time, but it must not run ahead; the
    // margin absorbs rounding.
    EXPECT_LE(Time::FixedTime(), Time::GameTime() + 1e-9);
}

TEST(TimeTest, WallClockIsTheHarnessClock) {
    Harness harness;
    const DateTime start = Clock::Now();
    harness.Step(60, 1.0f / 60.0f);
    EXPECT_NEAR((Clock::Now().TotalSeconds() - start.TotalSeconds()), 1.0, 1e-6);
    harness.AdvanceClock(3600);
    // Both checks need a harness start time more than an hour before midnight, or the date would
    // change and the hour would wrap to 0.
    EXPECT_EQ(Clock::Today(), start.Date());
    EXPECT_EQ(Clock::Now().Hour(), start.Hour() + 1);
}

}  // namespace
