// Rounds of a tween: restart, ping-pong and incremental loops, endless loops, relative
// end values and from-tweens.

#include "TweenTestSupport.h"
#include "engine/core/Errors.h"

using namespace tw;
using tweentest::TweenTest;

namespace {
// Sample i is taken at 0.25 * (i + 1) s, so index 3 is the end of the first round and index 7 the
// end of the second. Each list needs eight entries, or the single completion expected after the
// loop would not have happened.
struct LoopCase {
    const char* name;
    LoopType type;
    std::vector<float> expected;  // x every 0.25 s, over two rounds of 1 s
};
// GoogleTest finds this by argument type and uses it to print a failing case by name. It has to
// stay in the namespace of LoopCase to be found.
void PrintTo(const LoopCase& c, std::ostream* out) {
    *out << c.name;
}

// TweenTest is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};
}  // namespace

TEST_P(TweenLoopTest, PositionsOverTwoRounds) {
    const LoopCase& c = GetParam();
    int steps = 0;
    int completions = 0;
    Tweens::LocalMoveX(Tf(), 10, 1.0f)
        .SetEase(Ease::Linear)
        .SetLoops(2, c.type)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completions; });
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        harness.Step(1, 0.25f);
        EXPECT_NEAR(Tf().LocalPosition().x, c.expected[i], 1e-4f) << "at " << 0.25f * float(i + 1) << " s";
        // The step count rises in the very frame that lands on a round's end, also for Restart,
        // where x has already jumped back to 0.
        EXPECT_EQ(steps, i >= 7 ? 2 : i >= 3 ? 1 : 0) << "at " << 0.25f * float(i + 1) << " s";
    }
    EXPECT_EQ(completions, 1);
}

// The last lambda makes the case name part of the test name, so names must be unique and hold no
// spaces or punctuation. Incremental starts its second round from 10, where the first ended, and
// so reaches 20.
INSTANTIATE_TEST_SUITE_P(
    Loops, TweenLoopTest,
    ::testing::Values(LoopCase{"PingPong", LoopType::Yoyo, {2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0}},
                      // exactly at 1 s the second round has begun
                      LoopCase{"Restart", LoopType::Restart, {2.5f, 5, 7.5f, 0, 2.5f, 5, 7.5f, 10}},
                      LoopCase{
                          "Incremental", LoopType::Incremental, {2.5f, 5, 7.5f, 10, 12.5f, 15, 17.5f, 20}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(TweenTest, PingPongRetracesTheEasedCurveOnTheWayBack) {
    Tweens::LocalMoveX(Tf(), 1, 1.0f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    harness.Step(1, 0.25f);
    const float out = Tf().LocalPosition().x;
    harness.Step(4, 0.25f);  // 1.25 s: as far back as 0.75 s is from the start
    // InQuad squares the time, so the way back shows 0.75 * 0.75 = 0.5625. Easing the return as a
    // new move from 1 to 0 would give 1 - 0.0625 = 0.9375 instead.
    EXPECT_NEAR(Tf().LocalPosition().x, Eases::Evaluate(Ease::InQuad, 0.75f), 1e-5f);
    harness.Step(2, 0.25f);  // 1.75 s mirrors 0.25 s
    EXPECT_NEAR(Tf().LocalPosition().x, out, 1e-5f);
}

TEST_F(TweenTest, AFrameLongerThanARoundCrossesEveryBoundaryInIt) {
    int steps = 0;
    ValueTo(1, 0.1f).SetLoops(5, LoopType::Restart).OnStepComplete([&] { ++steps; });
    // 0.25 s over rounds of 0.1 s passes the ends at 0.1 and 0.2 s, each with its own step
    // callback in this one frame. The remaining 0.05 s is half a round, so the value is 0.5.
    harness.Step(1, 0.25f);  // two and a half rounds
    EXPECT_EQ(steps, 2);
    EXPECT_NEAR(probe->Value, 0.5f, 1e-4f);
}

TEST_F(TweenTest, EndlessLoopsRunUntilCompletedAndCompleteEndsTheCurrentRound) {
    int steps = 0;
    int completions = 0;
    Tween spin = Tweens::LocalRotate(Tf(), 360, 1.0f)
                     .SetEase(Ease::Linear)
                     .SetLoops(-1, LoopType::Incremental)
                     .OnStepComplete([&] { ++steps; })
                     .OnComplete([&] { ++completions; });
    harness.Step(10, 0.25f);  // 2.5 rounds
    EXPECT_TRUE(spin.IsPlaying());
    EXPECT_EQ(steps, 2);
    // Each round adds 360 to the last, so 2.5 rounds make 900. The angle is kept as it is and not
    // wrapped into one turn.
    EXPECT_NEAR(Tf().LocalRotationZ(), 900, 1e-3f);
    // An endless tween has no last round to jump to, so Complete finishes the third round, 3 * 360
    // = 1080, and that also counts as a step.
    spin.Complete();
    EXPECT_NEAR(Tf().LocalRotationZ(), 1080, 1e-3f);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(spin.IsActive());
}

TEST_F(TweenTest, RelativeEndValuesAreOffsetsFromTheStart) {
    Tf().SetLocalPosition({0, 50, 0});
    // The end value becomes 50 + 100 = 150, with the start taken from the transform; as an
    // absolute end it would stop at 100.
    Tweens::LocalMoveY(Tf(), 100, 0.5f).SetRelative().SetEase(Ease::OutQuad);
    harness.Step(2, 0.25f);
    EXPECT_FLOAT_EQ(Tf().LocalPosition().y, 150);
}

TEST_F(TweenTest, FromShowsTheEndValueAtOnceAndPlaysBackToTheCurrentValue) {
    Tf().SetLocalScale({1, 1, 1});
    Tweens::Scale(Tf(), 0.0f, 0.4f).From().SetEase(Ease::Linear).SetDelay(0.2f);
    EXPECT_EQ(Tf().LocalScale(), Vector3(0, 0, 0));  // before any frame: no flash at full size
    // This frame uses up the delay, during which the object stays at 0. The next 0.2 of 0.4 s
    // brings it to half size.
    harness.Step(1, 0.2f);
    EXPECT_EQ(Tf().LocalScale(), Vector3(0, 0, 0));
    harness.Step(1, 0.2f);
    EXPECT_NEAR(Tf().LocalScale().x, 0.5f, 1e-5f);
    harness.Step(1, 0.2f);
    EXPECT_EQ(Tf().LocalScale(), Vector3(1, 1, 1));
}

TEST_F(TweenTest, FromWithRelativeStartsAtCurrentPlusTheOffset) {
    Tf().SetLocalPosition({1, 0, 0});
    // From writes its start value at once, so the offset is already in effect here: 1 + 2 = 3 is
    // shown, and the tween plays back to 1.
    Tweens::LocalMoveX(Tf(), 2, 0.5f).SetRelative().From();
    EXPECT_FLOAT_EQ(Tf().LocalPosition().x, 3);
    harness.Step(2, 0.25f);
    EXPECT_FLOAT_EQ(Tf().LocalPosition().x, 1);
}

TEST_F(TweenTest, EveryValueTypeTweens) {
    // The target 1e15 needs double precision all the way through; a float in between would miss
    // the exact quarter checked below.
    double coins = 0;
    Vector2 offset;
    Tweens::To(
        probe, [&] { return coins; }, [&](double v) { coins = v; }, 1e15, 1.0f)
        .SetEase(Ease::Linear);
    Tweens::To(
        probe, [&] { return offset; }, [&](Vector2 v) { offset = v; }, Vector2(2, -2), 1.0f)
        .SetEase(Ease::Linear);
    Tweens::Property(*probe, &tweentest::Probe::GetColor, &tweentest::Probe::SetColor, Color(0, 0, 1, 0),
                     1.0f)
        .SetEase(Ease::Linear);
    tweentest::FillTo(*probe, 1, 1.0f).SetEase(Ease::Linear);
    harness.Step(1, 0.25f);
    EXPECT_DOUBLE_EQ(coins, 2.5e14);
    EXPECT_EQ(offset, Vector2(0.5f, -0.5f));
    // The probe's tint starts at 1 in every channel. Red, green and alpha have gone a quarter of
    // the way to 0, and blue stays at 1 because its end is 1 too.
    EXPECT_EQ(probe->Tint, Color(0.75f, 0.75f, 1, 0.75f));
    EXPECT_FLOAT_EQ(probe->Fill, 0.25f);
}

TEST_F(TweenTest, TransformShortcutsReachTheirEnds) {
    GameObject* parent = GameObject::Create("Parent");
    parent->GetTransform().SetLocalPosition({10, 0, 0});
    Tf().SetParent(&parent->GetTransform(), false);
    // Move takes a world position, so with the parent at x = 10 the end x of 12 is 2 in local
    // terms.
    Tweens::Move(Tf(), {12, 3, 0}, 0.5f);
    Tweens::Scale(Tf(), {2, 3, 1}, 0.5f);
    Tweens::Rotate(Tf(), 90, 0.5f);
    harness.Step(2, 0.25f);
    EXPECT_NEAR(Tf().Position().x, 12, 1e-5f);
    EXPECT_NEAR(Tf().LocalPosition().x, 2, 1e-5f);
    EXPECT_NEAR(Tf().Position().y, 3, 1e-5f);
    EXPECT_EQ(Tf().LocalScale(), Vector3(2, 3, 1));
    EXPECT_FLOAT_EQ(Tf().RotationZ(), 90);

    // MoveX and LocalMoveY drive the same position in the same frames, so each may write only its
    // own axis. ScaleY likewise has to leave the x scale of 2 alone.
    Tweens::MoveX(Tf(), 11, 0.5f);
    Tweens::LocalMoveY(Tf(), -1, 0.5f);
    Tweens::ScaleY(Tf(), 1, 0.5f);
    harness.Step(2, 0.25f);
    EXPECT_NEAR(Tf().Position().x, 11, 1e-5f);
    EXPECT_FLOAT_EQ(Tf().LocalPosition().y, -1);
    EXPECT_EQ(Tf().LocalScale(), Vector3(2, 1, 1));
}

TEST_F(TweenTest, TimingOptionsAfterTheFirstAdvanceAreAProgrammingError) {
    Tween tween = ValueTo(1, 1.0f);
    // The first advance fixes the timing. Delay and loops throw from then on, while the ease and
    // callbacks can still be changed.
    harness.Step();
    EXPECT_THROW(tween.SetDelay(1), ProgrammingError);
    EXPECT_THROW(tween.SetLoops(3), ProgrammingError);
    EXPECT_NO_THROW(tween.SetEase(Ease::InQuad).OnComplete([] {}));
}
