// Sequences (coroutines) and one-shot timers: where in the frame they resume, which
// clock they follow, and that they stop with their host.

#include <gtest/gtest.h>

#include "engine/core/FrontEnd.h"
#include "engine/harness/Harness.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/Timers.h"

using namespace tw;

namespace {

// Logs its frame callbacks into the same list that the sequences write to, so one list shows how
// the two interleave.
class Host : public Component {
public:
    void Update() override { log.push_back("Update"); }
    void LateUpdate() override { log.push_back("LateUpdate"); }
    std::vector<std::string> log;
};

class SequenceTest : public ::testing::Test {
protected:
    Host& MakeHost() { return *GameObject::Create("host")->AddComponent<Host>(); }
    Harness harness;
};

Sequence FrameWaits(Host& host) {
    host.log.push_back("begin");
    co_await NextFrame();
    host.log.push_back("next frame");
    co_await EndOfFrame();
    host.log.push_back("end of frame");
}

TEST_F(SequenceTest, RunsToFirstWaitAtOnceThenResumesAfterUpdateAndAtFrameEnd) {
    Host& host = MakeHost();
    // The body runs up to its first co_await inside this call, so "begin" is logged before a frame
    // has passed.
    host.StartSequence(FrameWaits(host));
    EXPECT_EQ(host.log, (std::vector<std::string>{"begin"}));
    harness.Step(1);
    // One frame covers both waits: NextFrame resumes between Update and LateUpdate, and
    // EndOfFrame, awaited in that same frame, after LateUpdate.
    EXPECT_EQ(host.log,
              (std::vector<std::string>{"begin", "Update", "next frame", "LateUpdate", "end of frame"}));
}

Sequence Timed(Host& host, float seconds, bool real) {
    if (real) {
        co_await WaitRealSeconds(seconds);
    } else {
        co_await WaitSeconds(seconds);
    }
    host.log.push_back("done");
}

TEST_F(SequenceTest, TimeWaitsFollowTheirClock) {
    Host& scaled = MakeHost();
    Host& real = MakeHost();
    Time::SetTimeScale(0.5f);
    scaled.StartSequence(Timed(scaled, 0.5f, false));
    real.StartSequence(Timed(real, 0.5f, true));
    harness.Step(40, 1.0f / 60.0f);  // 0.67 s real, 0.33 s game
    EXPECT_EQ(std::count(real.log.begin(), real.log.end(), "done"), 1);
    EXPECT_EQ(std::count(scaled.log.begin(), scaled.log.end(), "done"), 0);
    // 62 frames make 1.03 s real and 0.52 s game time. The wait of 0.5 s would end at frame 60, so
    // two frames are left for rounding.
    harness.Step(22, 1.0f / 60.0f);
    EXPECT_EQ(std::count(scaled.log.begin(), scaled.log.end(), "done"), 1);
}

Sequence Child(std::vector<int>& out) {
    out.push_back(1);
    co_await WaitSeconds(0.1f);
    out.push_back(2);
}

// Awaiting a child runs it to its end before the parent goes on, which gives 1, 2, 3. Both
// parameters are references kept in the coroutine, so the caller's variables must outlive the
// sequence.
Sequence Parent(std::vector<int>& out, bool& flag) {
    co_await Child(out);
    out.push_back(3);
    co_await WaitUntil([&] { return flag; });
    out.push_back(4);
}

TEST_F(SequenceTest, NestedSequencesAndConditions) {
    Host& host = MakeHost();
    std::vector<int> out;
    bool flag = false;
    host.StartSequence(Parent(out, flag));
    harness.Step(10);
    EXPECT_EQ(out, (std::vector<int>{1, 2, 3}));
    flag = true;
    EXPECT_EQ(out.size(), 3u) << "conditions are checked in the frame loop, not at once";
    harness.Step(1);
    EXPECT_EQ(out, (std::vector<int>{1, 2, 3, 4}));
    // A sequence that has run to its end leaves the list by itself, the nested one included.
    EXPECT_EQ(harness.App().GetSequences().Count(), 0u);
}

Sequence Forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await NextFrame();
    }
}

TEST_F(SequenceTest, StopsWithItsHostOrWhenStopped) {
    Host& a = MakeHost();
    Host& b = MakeHost();
    Host& c = MakeHost();
    int ticksA = 0, ticksB = 0, ticksC = 0;
    a.StartSequence(Forever(ticksA));
    b.StartSequence(Forever(ticksB));
    const SequenceHandle handleC = c.StartSequence(Forever(ticksC));
    // The first tick comes at the start and one more with each frame, so two frames bring every
    // counter to 3.
    harness.Step(2);
    // Three ways to stop: destroying the object, switching it off, and stopping by handle. None
    // may tick again, so the counters stay at 3.
    Object::Destroy(&a.GetGameObject());
    b.GetGameObject().SetActive(false);
    c.StopSequence(handleC);
    harness.Step(3);
    EXPECT_EQ(ticksA, 3) << "an object marked for destruction runs no more sequences";
    EXPECT_EQ(ticksB, 3);
    EXPECT_EQ(ticksC, 3);
    b.GetGameObject().SetActive(true);
    harness.Step(3);
    EXPECT_EQ(ticksB, 3) << "a stopped sequence does not come back with its host";
    EXPECT_EQ(harness.App().GetSequences().Count(), 0u);
}

TEST_F(SequenceTest, TimersRunOnceInDueOrderAndDieWithTheirHost) {
    Host& host = MakeHost();
    Host& doomed = MakeHost();
    std::vector<std::string> order;
    host.RunAfter(0.3f, [&] { order.push_back("0.3"); });
    // Added after the 0.3 s timer but due before it, so running in order of creation would show up
    // in the result.
    host.RunAfter(0.25f, [&] { order.push_back("0.25"); });
    TimerHandle cancelled = host.RunAfter(0.1f, [&] { order.push_back("cancelled"); });
    doomed.RunAfter(0.1f, [&] { order.push_back("doomed"); });
    Timers::Cancel(cancelled);
    // Cancelling also clears the caller's handle.
    EXPECT_FALSE(cancelled);
    Object::Destroy(&doomed.GetGameObject());  // its timer is due within this frame
    // Time reaches 0.2 s: past the cancelled and the doomed timer, both due at 0.1 s, but short of
    // 0.25 s.
    harness.Step(1, 0.2f);
    EXPECT_TRUE(order.empty());
    harness.Step(1, 0.2f);  // both due within one frame: still in due order
    EXPECT_EQ(order, (std::vector<std::string>{"0.25", "0.3"}));
    harness.Step(10, 0.2f);
    EXPECT_EQ(order.size(), 2u);
}

TEST_F(SequenceTest, TimerCancelledByAnEarlierTimerInTheSameFrameDoesNotRun) {
    Host& host = MakeHost();
    TimerHandle second;
    bool secondRan = false;
    // Captures the handle by reference because it is filled only on the next line. By the time the
    // callback runs, it names the second timer.
    host.RunAfter(0.1f, [&] { Timers::Cancel(second); });
    second = host.RunAfter(0.15f, [&] { secondRan = true; });
    // A single step of 0.2 s makes both timers due, so the cancel has to reach a timer that is
    // already due in the frame being run.
    harness.Step(1, 0.2f);
    EXPECT_FALSE(secondRan);
}

}  // namespace
