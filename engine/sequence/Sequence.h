#pragma once
// Timed sequences as C++20 coroutines, hosted by a component:
//
//   Sequence DropBoxes() {
//       co_await WaitSeconds(0.3f);     // scaled game time
//       co_await NextFrame();
//       co_await EndOfFrame();          // after this frame's render
//       co_await WaitUntil([&] { return request.IsDone(); });
//       co_await OtherSequence();       // runs another sequence to its end
//   }
//   host.StartSequence(DropBoxes());
//
// A started sequence runs at once up to its first wait. Waiting sequences resume in
// the frame loop (after Update for frame and time waits, after rendering for
// end-of-frame waits). Stopping a sequence, or destroying or deactivating its host,
// destroys the coroutine frame: it never resumes.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Time.h"
#include "engine/sequence/Coroutine.h"

namespace tw {

class Component;
struct SequenceTask;

struct SequenceHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const SequenceHandle&) const = default;
};

class [[nodiscard]] Sequence {
public:
    struct promise_type {
        SequenceTask* task = nullptr;
        std::coroutine_handle<> continuation;  // the sequence awaiting this one
        std::exception_ptr error;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct Resumer {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                    if (auto next = h.promise().continuation) {
                        return next;
                    }
                    return std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return Resumer{};
        }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    ~Sequence();

    // co_await inside another sequence: runs this one to its end first.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
    void await_resume();

    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Sequence(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// What a suspended sequence waits for.
struct SequenceWait {
    enum class Kind { None, NextFrame, EndOfFrame, Time, Condition };
    Kind kind = Kind::None;
    TimeKind clock = TimeKind::Scaled;
    double until = 0;
    std::int64_t frame = 0;  // the frame in which the wait began
    std::function<bool()> condition;
};

namespace detail {
// Records the wait on the task of the suspending sequence.
void BeginWait(Sequence::Handle handle, SequenceWait wait);

template <class Make>
struct WaitAwaiter {
    Make make;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) { BeginWait(h, make()); }
    void await_resume() const noexcept {}
};
template <class Make>
WaitAwaiter<Make> MakeWait(Make make) {
    return {std::move(make)};
}
}  // namespace detail

// Resumes once the given seconds of scaled game time have passed (never earlier than
// the next frame).
inline auto WaitSeconds(float seconds) {
    return detail::MakeWait([seconds] {
        return SequenceWait{SequenceWait::Kind::Time,
                            TimeKind::Scaled,
                            Time::Now(TimeKind::Scaled) + seconds,
                            Time::FrameCount(),
                            {}};
    });
}
// Same on the front end's real clock, ignoring the time scale.
inline auto WaitRealSeconds(float seconds) {
    return detail::MakeWait([seconds] {
        return SequenceWait{SequenceWait::Kind::Time,
                            TimeKind::Real,
                            Time::Now(TimeKind::Real) + seconds,
                            Time::FrameCount(),
                            {}};
    });
}
inline auto NextFrame() {
    return detail::MakeWait([] {
        return SequenceWait{SequenceWait::Kind::NextFrame, TimeKind::Scaled, 0, Time::FrameCount(), {}};
    });
}
inline auto EndOfFrame() {
    return detail::MakeWait([] {
        return SequenceWait{SequenceWait::Kind::EndOfFrame, TimeKind::Scaled, 0, Time::FrameCount(), {}};
    });
}
// Checked once per frame from the next frame on.
// Note: GCC 12 destroys a lambda temporary with by-value captures twice when it is
// written inside the co_await expression; capture by reference, or name the lambda
// first (`auto ready = [=] {...}; co_await WaitUntil(ready);`).
inline auto WaitUntil(std::function<bool()> condition) {
    return detail::MakeWait([condition = std::move(condition)]() mutable {
        return SequenceWait{SequenceWait::Kind::Condition, TimeKind::Scaled, 0, Time::FrameCount(),
                            std::move(condition)};
    });
}

// One running sequence: the outermost coroutine (owned) and the innermost one that is
// waiting (resumed by the scheduler).
struct SequenceTask {
    std::uint64_t id = 0;
    Component* host = nullptr;
    Sequence::Handle root;
    std::coroutine_handle<> current;
    SequenceWait wait;
    bool running = false;  // being resumed right now
    bool stopRequested = false;
};

// Owned by the application; resumes waiting sequences at their points of the frame.
class SequenceScheduler {
public:
    SequenceScheduler() = default;
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    SequenceHandle Start(Component* host, Sequence sequence);
    void Stop(SequenceHandle handle);
    void StopAllFor(const Component* host);
    bool IsRunning(SequenceHandle handle) const;

    void ResumeFrameWaiters();  // frame, time and condition waits
    void ResumeEndOfFrame();    // end-of-frame waits
    void Clear();               // drops every task without resuming it
    std::size_t Count() const { return tasks_.size(); }

private:
    void Resume(SequenceTask& task);
    void RemoveFinished();

    std::vector<std::unique_ptr<SequenceTask>> tasks_;
    std::uint64_t nextId_ = 1;
    int resumeDepth_ = 0;
};

}  // namespace tw
