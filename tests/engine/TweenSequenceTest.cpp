// Sequences: the timeline of append, join, insert, prepend, intervals and callbacks;
// loops of a whole sequence; building rules.

#include "TweenTestSupport.h"
#include "engine/core/Errors.h"

using namespace tw;
using tweentest::TweenTest;

namespace {
// Linear, so that the expected positions are plain fractions of the time passed.
Tween LinearX(Transform& t, float x, float seconds) {
    return Tweens::LocalMoveX(t, x, seconds).SetEase(Ease::Linear);
}
Tween LinearY(Transform& t, float y, float seconds) {
    return Tweens::LocalMoveY(t, y, seconds).SetEase(Ease::Linear);
}
}  // namespace

TEST_F(TweenTest, SequenceTimingOfAppendJoinIntervalAndCallback) {
    // On the timeline A runs from 0 to 1 s, with B joined at A's start until 0.5 s. The interval
    // lasts until 1.5 s, where the callback sits, and C runs from there to 2.5 s.
    TweenSequence s = Tweens::Sequence(object);
    s.Append(LinearX(Tf(), 1, 1.0f).OnStart(Note("A start")).OnComplete(Note("A done")))
        .Join(LinearY(Tf(), 1, 0.5f).OnComplete(Note("B done")))
        .AppendInterval(0.5f)
        .AppendCallback(Note("callback"))
        .Append(LinearX(Tf(), 3, 1.0f).OnStart(Note("C start")).OnComplete(Note("C done")))
        .OnComplete(Note("sequence done"));
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);

    harness.Step(2, 0.25f);  // 0.5 s
    EXPECT_FLOAT_EQ(Tf().LocalPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(Tf().LocalPosition().y, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"A start", "B done"}));
    harness.Step(3, 0.25f);  // 1.25 s: in the interval
    EXPECT_FLOAT_EQ(Tf().LocalPosition().x, 1);
    EXPECT_EQ(log.back(), "A done");
    harness.Step(1, 0.25f);  // 1.5 s: the callback, then C starts from where A left off
    EXPECT_EQ(log, (std::vector<std::string>{"A start", "B done", "A done", "callback", "C start"}));
    harness.Step(2, 0.25f);  // 2 s
    // C reads its start value when its turn comes, so it goes from A's end at 1 to 3 and is at 2
    // halfway.
    EXPECT_FLOAT_EQ(Tf().LocalPosition().x, 2);
    harness.Step(2, 0.25f);  // 2.5 s
    EXPECT_FLOAT_EQ(Tf().LocalPosition().x, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"A start", "B done", "A done", "callback", "C start", "C done",
                                             "sequence done"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, InsertPlacesAtATimeAndPrependMovesEverythingLater) {
    TweenSequence s = Tweens::Sequence(object);
    // Worked out from 0: the prepended move and interval push all that was added before them back
    // by 0.75 s in total. The interval takes 0 to 0.25 s, the move to -1 runs until 0.75 s, the
    // first X until 1.75 s and Y from 1.25 to 1.75 s. The callback inserted at 0.75 s fires at 1.5
    // s.
    s.Append(LinearX(Tf(), 1, 1.0f))
        .Insert(0.5f, LinearY(Tf(), 2, 0.5f))
        .InsertCallback(0.75f, Note("at 0.75"))
        .Prepend(LinearX(Tf(), -1, 0.5f))  // everything above now starts 0.5 s later
        .PrependInterval(0.25f)
        .PrependCallback(Note("first"));
    EXPECT_FLOAT_EQ(s.Duration(), 1.75f);
    harness.Step(1, 0.25f);
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    EXPECT_FLOAT_EQ(Tf().LocalPosition().x, 0);
    harness.Step(2, 0.25f);  // 0.75 s: the prepended move is done
    EXPECT_FLOAT_EQ(Tf().LocalPosition().x, -1);
    harness.Step(3, 0.25f);  // 1.5 s
    EXPECT_EQ(log, (std::vector<std::string>{"first", "at 0.75"}));
    EXPECT_FLOAT_EQ(Tf().LocalPosition().y, 1);
    harness.Step(1, 0.25f);
    EXPECT_FLOAT_EQ(Tf().LocalPosition().x, 1);
    EXPECT_FLOAT_EQ(Tf().LocalPosition().y, 2);
}

TEST_F(TweenTest, ADelayInsideASequenceShiftsThatTweenOnTheTimeline) {
    TweenSequence s = Tweens::Sequence(object);
    s.Append(LinearX(Tf(), 1, 0.5f).SetDelay(0.5f));
    // The delay counts towards the length: 0.5 + 0.5 = 1 s. At 0.75 s the move is therefore only
    // halfway.
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    harness.Step(2, 0.25f);
    EXPECT_FLOAT_EQ(Tf().LocalPosition().x, 0);
    harness.Step(1, 0.25f);
    EXPECT_FLOAT_EQ(Tf().LocalPosition().x, 0.5f);
}

TEST_F(TweenTest, CoinPulseScalesUpAndBackAndCanBeAbandonedForANewOne) {
    auto pulse = [&] {
        // The scale is reset first, because a pulse that was killed at its peak leaves 1.2 behind
        // and the new one would otherwise start from there.
        Tf().SetLocalScale({1, 1, 1});
        TweenSequence s = Tweens::Sequence(object);
        s.Append(Tweens::Scale(Tf(), 1.2f, 0.2f)).Append(Tweens::Scale(Tf(), 1.0f, 0.1f));
        return s;
    };
    TweenSequence running = pulse();
    harness.Step(4, 0.05f);
    EXPECT_NEAR(Tf().LocalScale().x, 1.2f, 1e-5f);
    Tweens::Kill(running);
    EXPECT_FALSE(running.IsActive());
    // The handle can be reused for the new pulse, since Kill has cleared it. Four frames of 0.05 s
    // reach the peak and two more bring the scale back to 1.
    running = pulse();
    harness.Step(4, 0.05f);
    EXPECT_NEAR(Tf().LocalScale().x, 1.2f, 1e-5f);
    harness.Step(2, 0.05f);
    EXPECT_FLOAT_EQ(Tf().LocalScale().x, 1);
    EXPECT_FALSE(running.IsActive());
}

TEST_F(TweenTest, RestartLoopsOfASequenceReplayFromTheFirstRoundsStartValues) {
    int callbacks = 0;
    TweenSequence s = Tweens::Sequence(object);
    // One round lasts 1 s and ends at x = 3. The second must start from 0 again, where the first
    // began, and not from 3, so the start values of the first round are kept.
    s.Append(LinearX(Tf(), 1, 0.5f)).AppendCallback([&] { ++callbacks; }).Append(LinearX(Tf(), 3, 0.5f));
    s.SetLoops(2);
    harness.Step(4, 0.25f);                      // one round
    EXPECT_FLOAT_EQ(Tf().LocalPosition().x, 0);  // a new round has just begun
    harness.Step(1, 0.25f);
    EXPECT_FLOAT_EQ(Tf().LocalPosition().x, 0.5f);
    harness.Step(3, 0.25f);
    EXPECT_FLOAT_EQ(Tf().LocalPosition().x, 3);
    EXPECT_EQ(callbacks, 2);
}

TEST_F(TweenTest, PingPongSequenceRunsItsCallbacksBothWays) {
    TweenSequence s = Tweens::Sequence(object);
    s.Append(LinearX(Tf(), 2, 1.0f)).InsertCallback(0.5f, Note("middle")).SetLoops(2, LoopType::Yoyo);
    harness.Step(3, 0.25f);
    EXPECT_EQ(log.size(), 1u);
    harness.Step(2, 0.25f);  // 1.25 s: on the way back
    // 1.25 s mirrors 0.75 s, where x is 1.5. The callback at 0.5 s is reached again only at 1.5 s,
    // so it has still run once here.
    EXPECT_FLOAT_EQ(Tf().LocalPosition().x, 1.5f);
    EXPECT_EQ(log.size(), 1u);
    harness.Step(1, 0.25f);  // 1.5 s: passes the middle again
    EXPECT_EQ(log.size(), 2u);
    harness.Step(2, 0.25f);
    EXPECT_FLOAT_EQ(Tf().LocalPosition().x, 0);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, AnEaseOnTheWholeSequenceShapesItsTimeline) {
    TweenSequence s = Tweens::Sequence(object);
    // The ease bends the time of the whole sequence, not of its parts. Half the time squared is
    // 0.25 s on the timeline, the middle of the first move, so x is 0.5; without the ease it would
    // be 1.
    s.Append(LinearX(Tf(), 1, 0.5f)).Append(LinearX(Tf(), 2, 0.5f)).SetEase(Ease::InQuad);
    harness.Step(2, 0.25f);  // timeline at 0.25 of 1 s
    EXPECT_NEAR(Tf().LocalPosition().x, 0.5f, 1e-5f);
}

TEST_F(TweenTest, NestedSequencesPlayAsOneTween) {
    TweenSequence inner = Tweens::Sequence(object);
    inner.Append(LinearX(Tf(), 1, 0.5f)).AppendCallback(Note("inner"));
    TweenSequence outer = Tweens::Sequence(object);
    // The inner sequence takes 0.5 s of each 1 s round. Eight quarter-second frames cover both
    // rounds, so its callback runs once in each.
    outer.Append(inner).Append(LinearY(Tf(), 1, 0.5f)).SetLoops(2);
    harness.Step(8, 0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"inner", "inner"}));
    EXPECT_FLOAT_EQ(Tf().LocalPosition().y, 1);
    EXPECT_FALSE(outer.IsActive());
}

TEST_F(TweenTest, CompletingASequenceRunsEveryCallbackLeft) {
    TweenSequence s = Tweens::Sequence(object);
    s.AppendCallback(Note("zero"))
        .Append(LinearX(Tf(), 5, 1.0f).OnComplete(Note("move done")))
        .AppendCallback(Note("end"))
        .OnComplete(Note("complete"))
        .OnKill(Note("kill"));
    // The callback at time 0 runs in this first frame. Complete then has to run what is left in
    // timeline order, and must not repeat "zero".
    harness.Step(1, 0.25f);
    s.Complete();
    EXPECT_FLOAT_EQ(Tf().LocalPosition().x, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"zero", "move done", "end", "complete", "kill"}));
}

TEST_F(TweenTest, KillingATweenInsideASequenceLeavesTheRestPlaying) {
    Tween x = LinearX(Tf(), 1, 1.0f);
    TweenSequence s = Tweens::Sequence(object);
    s.Append(x).Join(LinearY(Tf(), 1, 1.0f));
    harness.Step(2, 0.25f);
    // The killed move stays at 0.5, and its place on the timeline remains, so the joined Y tween
    // still takes its full second.
    x.Kill();
    harness.Step(2, 0.25f);
    EXPECT_FLOAT_EQ(Tf().LocalPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(Tf().LocalPosition().y, 1);
}

// Each case breaks one rule of building. A sequence cannot hold itself or an endless tween, which
// has no length to place on a timeline. A tween can sit in one sequence only, and once inside it
// may not choose its own update type.
TEST_F(TweenTest, BuildingMistakesFailLoudly) {
    TweenSequence s = Tweens::Sequence(object);
    Tween played = ValueTo(1, 1.0f);
    Tween endless = ValueTo(1, 1.0f).SetLoops(-1);
    EXPECT_THROW(s.Append(s), ProgrammingError);
    EXPECT_THROW(s.Append(endless), ProgrammingError);
    Tween inside = ValueTo(1, 1.0f);
    s.Append(inside);
    EXPECT_THROW(Tweens::Sequence(object).Append(inside), ProgrammingError);
    EXPECT_THROW(inside.SetUpdate(UpdateType::Unscaled), ProgrammingError);
    // This advance starts both s and the loose tween. A started sequence takes no more steps, and
    // a tween that has begun playing cannot be moved into a new sequence.
    harness.Step();
    EXPECT_THROW(s.Append(ValueTo(2, 1.0f)), ProgrammingError);
    EXPECT_THROW(Tweens::Sequence(object).Append(played), ProgrammingError);
}

TEST_F(TweenTest, APingPongSequenceRetracesALoopingSequenceInsideIt) {
    // The inner sequence restarts twice; on the way back the outer one plays it
    // backwards across those restarts, so mirrored times show mirrored positions.
    TweenSequence inner = Tweens::Sequence(object);
    // One inner round lasts 0.5 s and two make 1 s, so the outer sequence turns round at 1 s and
    // ends at 2 s.
    inner.Append(LinearX(Tf(), 1, 0.25f)).Append(LinearY(Tf(), 1, 0.25f)).SetLoops(2);
    TweenSequence outer = Tweens::Sequence(object);
    outer.Append(inner).SetLoops(2, LoopType::Yoyo);
    std::vector<Vector3> there;
    // Entry i holds the position at 0.125 * (i + 1) s, so the last entry is the turning point
    // itself.
    for (int i = 0; i < 8; ++i) {
        harness.Step(1, 0.125f);
        there.push_back(Tf().LocalPosition());
    }
    // Starts at 6 because the first frame after the turn, 1.125 s, mirrors 0.875 s, which is entry
    // 6. Entry 0 matches 1.875 s, and one more frame returns to the start.
    for (int i = 6; i >= 0; --i) {
        harness.Step(1, 0.125f);
        EXPECT_NEAR(Tf().LocalPosition().x, there[std::size_t(i)].x, 1e-5f) << i;
        EXPECT_NEAR(Tf().LocalPosition().y, there[std::size_t(i)].y, 1e-5f) << i;
    }
    harness.Step(1, 0.125f);
    EXPECT_EQ(Tf().LocalPosition(), Vector3(0, 0, 0));
    EXPECT_FALSE(outer.IsActive());
}
