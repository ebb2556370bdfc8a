#pragma once
// One-shot timers: run a task once after a delay, on a host component. The task is
// dropped if the host is destroyed first or the timer is cancelled. Due timers run in
// the frame loop right after sequences, in the order of their due times.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Time.h"

namespace tw {

class Component;

struct TimerHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TimerHandle&) const = default;
};

class TimerScheduler {
public:
    TimerHandle Schedule(Component* host, float delaySeconds, TimeKind clock, std::function<void()> task);
    // Cancelling an unknown, finished or already cancelled timer does nothing.
    void Cancel(TimerHandle handle);
    void CancelAllFor(const Component* host);
    bool IsPending(TimerHandle handle) const;
    // Seconds left on the timer's own clock; 0 when it is not pending.
    double Remaining(TimerHandle handle) const;

    void RunDue();
    void Clear() { timers_.clear(); }
    std::size_t Count() const { return timers_.size(); }

private:
    struct Timer {
        std::uint64_t id;
        Component* host;
        double due;
        TimeKind clock;
        std::function<void()> task;
        bool cancelled = false;
    };
    std::vector<Timer> timers_;
    std::uint64_t nextId_ = 1;
};

// Process-wide access to the running application's timers.
namespace Timers {
TimerHandle Once(Component& host, float delaySeconds, std::function<void()> task,
                 TimeKind clock = TimeKind::Scaled);
void Cancel(TimerHandle& handle);  // also clears the handle
bool IsPending(TimerHandle handle);
}  // namespace Timers

}  // namespace tw
