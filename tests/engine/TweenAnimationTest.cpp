// Named clips built from tweens: play, stop, is-playing, the default clip, and what
// deactivation and destruction do to a playing clip.

#include "TweenTestSupport.h"
#include "engine/tween/Animation.h"

using namespace tw;
using tweentest::TweenTest;

namespace {

// Clips are functions that build a fresh tween for a given object, so one clip can be played many
// times. The component is added in a member initialiser, which runs after the TweenTest base is
// constructed and so needs object to be set by then.
class TweenAnimationTest : public TweenTest {
protected:
    Animation* animation = object->AddComponent<Animation>();

    void SetUp() override {
        // The clip puts y back to 1 itself before it builds the drop, so a replay starts from the
        // top wherever the last run ended.
        animation->AddClip("BoxDown", [](GameObject& go) {
            go.GetTransform().SetLocalPosition({0, 1, 0});
            return Tweens::LocalMoveY(go.GetTransform(), 0, 0.3f).SetEase(Ease::Linear);
        });
        // A clip may return a whole sequence; this one lasts 0.15 + 0.15 = 0.3 s and leaves the
        // object at scale 0.
        animation->AddClip("Merge", [](GameObject& go) {
            TweenSequence s = Tweens::Sequence(&go);
            s.Append(Tweens::Scale(go.GetTransform(), 1.3f, 0.15f))
                .Append(Tweens::Scale(go.GetTransform(), 0.0f, 0.15f));
            return s;
        });
        // Endless, so tests that need a clip still running after any number of frames use this
        // one.
        animation->AddClip("Idle", [](GameObject& go) {
            return Tweens::LocalRotate(go.GetTransform(), 10, 0.5f).SetLoops(-1, LoopType::Yoyo);
        });
    }
};

}  // namespace

TEST_F(TweenAnimationTest, PlayRunsTheClipAndIsPlayingFollowsIt) {
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_TRUE(animation->Play("BoxDown"));
    EXPECT_TRUE(animation->IsPlaying());
    EXPECT_TRUE(animation->IsPlaying("BoxDown"));
    EXPECT_FALSE(animation->IsPlaying("Merge"));
    EXPECT_EQ(animation->PlayingClip(), "BoxDown");
    harness.Step(3, 0.1f);
    EXPECT_NEAR(Tf().LocalPosition().y, 0, 1e-5f);
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_EQ(animation->PlayingClip(), "");
}

TEST_F(TweenAnimationTest, PlayingAnotherClipKillsTheOneThatWasPlaying) {
    animation->Play("BoxDown");
    harness.Step(1, 0.1f);
    animation->Play("Merge");
    // Merge is at 0.2 of its 0.3 s here, so it still plays; the next 0.1 s ends it. The drop had
    // run 0.1 of 0.3 s, which leaves y at 1 - 1/3.
    harness.Step(2, 0.1f);
    EXPECT_TRUE(animation->IsPlaying("Merge"));
    EXPECT_NEAR(Tf().LocalPosition().y, 2.0f / 3.0f, 1e-5f);  // the drop stopped where it was
    harness.Step(1, 0.1f);
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_EQ(Tf().LocalScale(), Vector3(0, 0, 0));
}

TEST_F(TweenAnimationTest, PlayingTheSameClipAgainRestartsIt) {
    animation->Play("BoxDown");
    harness.Step(2, 0.1f);
    animation->Play("BoxDown");
    // Play builds the clip at once, so y is back at 1 before any frame runs.
    EXPECT_FLOAT_EQ(Tf().LocalPosition().y, 1);
    // 0.3 s have passed since the first Play, enough to end the drop had it not been restarted.
    harness.Step(1, 0.1f);
    EXPECT_TRUE(animation->IsPlaying("BoxDown"));
}

TEST_F(TweenAnimationTest, StopLeavesTheObjectWhereItIs) {
    animation->Play("Idle");
    harness.Step(2, 0.1f);
    const float angle = Tf().LocalRotationZ();
    animation->Stop();
    EXPECT_FALSE(animation->IsPlaying());
    harness.Step(3, 0.1f);
    EXPECT_FLOAT_EQ(Tf().LocalRotationZ(), angle);
}

TEST_F(TweenAnimationTest, DeactivatingOrDestroyingStopsTheClip) {
    animation->Play("Idle");
    Tween idle = animation->CurrentTween();
    // Deactivation ends the tween within the call, with no frame needed. Destroying the component
    // below is checked only after a frame has been stepped.
    object->SetActive(false);
    EXPECT_FALSE(idle.IsActive());
    EXPECT_FALSE(animation->Play("Idle"));  // an inactive object plays nothing
    object->SetActive(true);
    // Reactivating makes the component playable again. The old handle stays dead, so the new tween
    // has to be fetched.
    EXPECT_TRUE(animation->Play("Idle"));
    idle = animation->CurrentTween();
    Object::Destroy(animation);
    harness.Step();
    EXPECT_FALSE(idle.IsActive());
}

TEST_F(TweenAnimationTest, TheFirstClipIsTheDefaultAndCanPlayWhenEnabled) {
    EXPECT_EQ(animation->DefaultClip(), "BoxDown");
    animation->SetDefaultClip("Idle");
    animation->PlayAutomatically = true;
    // PlayAutomatically acts when the component becomes enabled, so it has to be turned off and on
    // again after the flag is set.
    animation->SetEnabled(false);
    animation->SetEnabled(true);
    EXPECT_TRUE(animation->IsPlaying("Idle"));
    animation->Stop();
    // Play without a name takes the default clip, now Idle and no longer the first one added.
    EXPECT_TRUE(animation->Play());
    EXPECT_TRUE(animation->IsPlaying("Idle"));
}

TEST_F(TweenAnimationTest, AnUnknownClipPlaysNothing) {
    animation->Play("Idle");
    EXPECT_FALSE(animation->HasClip("Jump"));
    // An unknown name is turned down before the current clip is touched, so a failed Play costs
    // nothing.
    EXPECT_FALSE(animation->Play("Jump"));
    EXPECT_TRUE(animation->IsPlaying("Idle"));  // the running clip goes on
}

TEST_F(TweenAnimationTest, ClipsRunOnTheClockOfTheComponent) {
    ManualClock board;
    // The clock is set before Play. Harness frames worth 1 s then leave the drop at its start, and
    // 0.15 s on the board clock brings it halfway through its 0.3 s.
    animation->SetClock(board);
    animation->Play("BoxDown");
    harness.Step(10, 0.1f);
    EXPECT_FLOAT_EQ(Tf().LocalPosition().y, 1);
    board.Step(0.15f);
    EXPECT_NEAR(Tf().LocalPosition().y, 0.5f, 1e-5f);
}

TEST_F(TweenAnimationTest, ReplayingThePlayingClipByItsOwnName) {
    animation->Play("Idle");
    // The name comes from the component whose playing clip is about to be replaced, so it has to
    // stay usable while Play swaps the tweens.
    EXPECT_TRUE(animation->Play(animation->PlayingClip()));
    EXPECT_TRUE(animation->IsPlaying("Idle"));
}
