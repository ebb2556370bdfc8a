// How tweens end: killing, completing, the loss of the target or the clock, and
// callbacks that create and kill tweens while the service advances.

#include <memory>

#include "TweenTestSupport.h"
#include "engine/core/Object.h"

using namespace tw;
using tweentest::Probe;
using tweentest::TweenTest;

TEST_F(TweenTest, DestroyingTheTargetDropsItsTweensSilently) {
    // The setters write into the probe and the transform: after destruction that memory
    // is gone, and AddressSanitizer would see any write into it.
    ValueTo(1, 1.0f).OnUpdate(Note("update")).OnComplete(Note("complete")).OnKill(Note("kill"));
    Tweens::Scale(Tf(), 2.0f, 1.0f);
    TweenSequence s = Tweens::Sequence(probe);
    s.Append(Tweens::LocalMoveX(Tf(), 3, 1.0f)).AppendCallback(Note("sequence callback"));
    harness.Step(1, 0.1f);
    // The first frame logged an update, which has to go before the part that is checked.
    log.clear();

    Object::Destroy(object);
    harness.Step(1, 0.1f);  // destroyed at the end of this frame, after the tween pass
    // The tween pass of the destroying frame still ran with a live target and may log an update;
    // from here on nothing may be logged.
    log.clear();
    // Two seconds pass the end of every tween above, so a late complete, kill or sequence callback
    // would show up in the log.
    harness.Step(20, 0.1f);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    EXPECT_FALSE(s.IsActive());
}

// The sequence belongs to object and only its first step to the icon, so losing the icon does not
// take the sequence with it. Eight frames of 0.25 s make 2 s, past the 1.5 s timeline, and both
// the later move and the sequence's OnComplete still happen.
TEST_F(TweenTest, ATweenInASequenceWhoseTargetDiesIsSkippedAndTheSequenceGoesOn) {
    GameObject* icon = GameObject::Create("Icon");
    Probe* iconProbe = icon->AddComponent<Probe>();
    TweenSequence s = Tweens::Sequence(object);
    s.Append(Tweens::To(
                 iconProbe, [iconProbe] { return iconProbe->Value; },
                 [iconProbe](float v) { iconProbe->Value = v; }, 1, 1.0f))
        .Append(Tweens::LocalMoveX(Tf(), 1, 0.5f))
        .OnComplete(Note("done"));
    harness.Step(1, 0.25f);
    Object::Destroy(icon);
    harness.Step(7, 0.25f);
    EXPECT_FLOAT_EQ(Tf().LocalPosition().x, 1);
    EXPECT_EQ(log, std::vector<std::string>{"done"});
}

TEST_F(TweenTest, KillByHandleStopsWhereItIsAndRunsOnKillOnly) {
    Tween t = ValueTo(1, 1.0f).OnComplete(Note("complete")).OnKill(Note("kill"));
    harness.Step(1, 0.5f / 2);
    // A handle only refers to a tween. Kill clears the one passed to it, and the copy turns
    // inactive because the tween behind it is gone.
    const Tween copy = t;
    Tweens::Kill(t);
    EXPECT_FALSE(t.IsActive());  // cleared
    EXPECT_FALSE(copy.IsActive());
    EXPECT_FLOAT_EQ(probe->Value, 0.25f);
    harness.Step(10, 0.1f);
    EXPECT_FLOAT_EQ(probe->Value, 0.25f);
    EXPECT_EQ(log, std::vector<std::string>{"kill"});
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndRunsTheCallbacksInOrder) {
    Tween t = ValueTo(4, 1.0f)
                  .SetLoops(3, LoopType::Yoyo)
                  .OnUpdate(Note("update"))
                  .OnStepComplete(Note("step"))
                  .OnComplete(Note("complete"))
                  .OnKill(Note("kill"));
    harness.Step(1, 0.25f);
    log.clear();
    // Complete plays out the rest of the three rounds in one call. The two round ends on the way
    // come first, then one update with the final value, the last step, the completion and the
    // kill.
    t.Complete();
    EXPECT_FLOAT_EQ(probe->Value, 4);  // three rounds end away from the start
    EXPECT_EQ(log, (std::vector<std::string>{"step", "step", "update", "step", "complete", "kill"}));
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KillAllOfATargetWithAndWithoutCompleting) {
    GameObject* other = GameObject::Create("Other");
    Tweens::LocalMoveX(Tf(), 5, 1.0f).OnComplete(Note("move"));
    Tweens::Scale(Tf(), 3.0f, 1.0f).OnComplete(Note("scale"));
    Tweens::Scale(other->GetTransform(), 3.0f, 1.0f).OnComplete(Note("other"));
    harness.Step(1, 0.1f);
    EXPECT_TRUE(Tweens::IsTweening(object));

    // Asking by transform finds two tweens, and IsTweening asks by game object about the same
    // ones, so both stand for one target. With true, each tween jumps to its end and runs its
    // OnComplete, in order of creation.
    EXPECT_EQ(Tweens::KillAll(Tf(), true), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"move", "scale"}));
    EXPECT_FLOAT_EQ(Tf().LocalPosition().x, 5);
    EXPECT_FALSE(Tweens::IsTweening(object));
    // Without the flag the tween is dropped where it is, so "other" does not reach the log and its
    // size stays 2.
    EXPECT_EQ(Tweens::KillAll(other), 1);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, IdsFilterKillPauseAndPlay) {
    ValueTo(1, 1.0f).SetId("pulse");
    Tweens::LocalMoveX(Tf(), 1, 1.0f).SetEase(Ease::Linear).SetId("glide");
    EXPECT_EQ(Tweens::PauseById("glide"), 1);
    harness.Step(5, 0.1f);
    EXPECT_FLOAT_EQ(Tf().LocalPosition().x, 0);
    // The pulse advances while the glide is held, because pausing by id touches matching tweens
    // only. Five frames later the pulse reaches 1 s and ends, and the glide has had only 0.5 s.
    EXPECT_NEAR(probe->Value, 0.5f, 1e-5f);
    EXPECT_EQ(Tweens::PlayById("glide"), 1);
    harness.Step(5, 0.1f);
    EXPECT_NEAR(Tf().LocalPosition().x, 0.5f, 1e-5f);
    EXPECT_EQ(Tweens::KillById("glide"), 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);  // the pulse ended meanwhile
}

TEST_F(TweenTest, CallbacksMayKillAnyTweenIncludingTheirOwn) {
    // Declared first so that the callback can capture it by reference; it is assigned before the
    // first frame runs the callback.
    Tween second;
    Tween first = ValueTo(1, 1.0f).OnUpdate([&] {
        second.Kill();
        Tweens::KillAll(probe);  // itself among them
    });
    second = Tweens::LocalMoveX(Tf(), 1, 1.0f).OnKill(Note("second killed"));
    // The first pass writes 0.1 to the probe and then runs the callback. That kills the second
    // tween before it has moved and the first one during its own update, so the later two frames
    // change nothing.
    harness.Step(3, 0.1f);
    EXPECT_FALSE(first.IsActive());
    EXPECT_FLOAT_EQ(Tf().LocalPosition().x, 0);  // killed before its turn in the first pass
    EXPECT_NEAR(probe->Value, 0.1f, 1e-5f);
    EXPECT_EQ(log, std::vector<std::string>{"second killed"});
}

TEST_F(TweenTest, ACallbackMayCompleteItsOwnTween) {
    Tween t;
    // Complete reports an update of its own, as the log of the completing test above shows, so
    // this calls it from inside that same callback. The tween must still finish just once.
    t = ValueTo(1, 1.0f).OnUpdate([&] { t.Complete(); }).OnComplete(Note("complete"));
    harness.Step(1, 0.1f);
    EXPECT_FLOAT_EQ(probe->Value, 1);
    EXPECT_EQ(log, std::vector<std::string>{"complete"});
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, ATweenMadeDuringAnAdvanceStartsAtTheNextOne) {
    ValueTo(1, 0.1f).OnComplete([&] { Tweens::LocalMoveX(Tf(), 1, 1.0f).SetEase(Ease::Linear); });
    // The new tween is added in the middle of this pass and must not be given the pass's 0.1 s; x
    // would already be 0.1 otherwise.
    harness.Step(1, 0.1f);
    EXPECT_FLOAT_EQ(probe->Value, 1);
    EXPECT_FLOAT_EQ(Tf().LocalPosition().x, 0);
    harness.Step(1, 0.1f);
    EXPECT_NEAR(Tf().LocalPosition().x, 0.1f, 1e-6f);
}

TEST_F(TweenTest, ACallbackMayReplaceItselfWhileItRuns) {
    Tween t = ValueTo(1, 1.0f).SetLoops(2, LoopType::Yoyo);
    // The action is replaced while it is still running, so the service has to keep the old one
    // alive until it returns. The new action first runs at the end of the second round.
    t.OnStepComplete([&] {
        log.push_back("out");
        t.OnStepComplete(Note("back"));  // the turn swaps the action, as the UFO does
    });
    harness.Step(20, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"out", "back"}));
}

TEST_F(TweenTest, DestroyingAManualClockDropsItsTweens) {
    auto clock = std::make_unique<ManualClock>();
    Tween t = ValueTo(1, 1.0f).SetClock(*clock).OnKill(Note("kill"));
    clock->Step(0.5f);
    // Destroys the clock with the tween half done. After the next frame the tween is gone, with
    // the value left at 0.5 and no OnKill call, just as when a target is lost.
    clock.reset();
    harness.Step();
    EXPECT_FALSE(t.IsActive());
    EXPECT_FLOAT_EQ(probe->Value, 0.5f);
    EXPECT_TRUE(log.empty());
}

TEST_F(TweenTest, AStaleHandleDoesNothingAndNeverNamesANewerTween) {
    Tween old = ValueTo(1, 0.1f);
    harness.Step(1, 0.1f);
    ASSERT_FALSE(old.IsActive());
    // Storage may be reused, so a handle must tell its own tween from a later one in the same
    // place. Kill, SetEase and Pause through the old handle have no effect on the new tween, and
    // chaining on a dead handle is allowed.
    Tween fresh = ValueTo(2, 1.0f);  // may take the freed slot
    old.Kill();
    old.SetEase(Ease::InBack).Pause();
    EXPECT_TRUE(fresh.IsPlaying());
    EXPECT_FALSE(old == fresh);
}

TEST_F(TweenTest, PausedTweensHoldAndResume) {
    // Paused before its first advance, the tween stays active but gains no time. After Play it
    // needs the full 0.5 s to reach 0.5, so the paused half second is not made up.
    Tween t = ValueTo(1, 1.0f).Pause();
    harness.Step(5, 0.1f);
    EXPECT_FLOAT_EQ(probe->Value, 0);
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    harness.Step(5, 0.1f);
    EXPECT_NEAR(probe->Value, 0.5f, 1e-5f);
}

TEST_F(TweenTest, WaitForTweenResumesASequenceCoroutineAfterTheTweenEnds) {
    Tween t = ValueTo(1, 0.2f);
    bool resumed = false;
    // The coroutine reaches t and resumed through the captures of this lambda object, so the
    // lambda must be a named local that outlives the coroutine and not a temporary.
    auto body = [&]() -> Sequence {
        co_await WaitForTween(t);
        resumed = true;
    };
    probe->StartSequence(body());
    harness.Step(2, 0.1f);  // the tween ends in this frame's tween pass, after sequences ran
    EXPECT_FALSE(resumed);
    harness.Step(1, 0.1f);
    EXPECT_TRUE(resumed);
}

TEST(TweenShutdown, TweensStillRunningAtShutdownAreDroppedQuietly) {
    // Lives outside the inner block because the harness is torn down at the block's end, and a
    // callback run then would still write to it.
    int callbacks = 0;
    {
        Harness harness;
        GameObject* go = GameObject::Create("Go");
        Tweens::Scale(go->GetTransform(), 2.0f, 5.0f).OnKill([&] { ++callbacks; });
        // This sequence has no target, so it can only be dropped by the shutdown itself and not by
        // the loss of an object.
        Tweens::Sequence(nullptr).AppendInterval(9).OnComplete([&] { ++callbacks; });
        harness.Step(3);
    }
    EXPECT_EQ(callbacks, 0);
}
