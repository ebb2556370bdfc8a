#include "engine/sequence/Timers.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"

namespace tw {
namespace {
bool HostDoomed(const Component* host) {
    return host && (host->IsDestroyPending() || host->GetGameObject().IsDestroyPending());
}
}  // namespace

TimerHandle TimerScheduler::Schedule(Component* host, float delaySeconds, TimeKind clock,
                                     std::function<void()> task) {
    const std::uint64_t id = nextId_++;
    timers_.push_back(
        {id, host, Time::Now(clock) + double(std::max(0.0f, delaySeconds)), clock, std::move(task)});
    return {id};
}

void TimerScheduler::Cancel(TimerHandle handle) {
    for (Timer& timer : timers_) {
        if (timer.id == handle.id) {
            timer.cancelled = true;
        }
    }
}

void TimerScheduler::CancelAllFor(const Component* host) {
    for (Timer& timer : timers_) {
        if (timer.host == host) {
            timer.cancelled = true;
        }
    }
}

bool TimerScheduler::IsPending(TimerHandle handle) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer& t) { return t.id == handle.id && !t.cancelled; });
}

double TimerScheduler::Remaining(TimerHandle handle) const {
    for (const Timer& t : timers_) {
        if (t.id == handle.id && !t.cancelled) {
            return std::max(0.0, t.due - Time::Now(t.clock));
        }
    }
    return 0;
}

void TimerScheduler::RunDue() {
    std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });
    // Due timers in due order. A task may schedule new timers (they wait for a later
    // pass) or cancel ones that are due in this pass (they do not run).
    std::vector<std::pair<double, std::uint64_t>> due;
    for (const Timer& t : timers_) {
        if (Time::Now(t.clock) >= t.due) {
            due.emplace_back(t.due, t.id);
        }
    }
    if (due.empty()) {
        return;
    }
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [when, id] : due) {
        // Timers are kept in id order (new ones are appended with a larger id), and a
        // timer that ran or was dropped is only marked until the pass ends, so the
        // lookup is a binary search and nothing is moved while tasks run.
        auto it = std::lower_bound(timers_.begin(), timers_.end(), id,
                                   [](const Timer& t, std::uint64_t key) { return t.id < key; });
        if (it == timers_.end() || it->id != id || it->cancelled) {
            continue;
        }
        it->cancelled = true;
        if (HostDoomed(it->host)) {
            // Like updates, timers of an object marked for destruction no longer run.
            continue;
        }
        std::function<void()> task = std::move(it->task);
        task();
    }
    std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });
}

namespace Timers {
TimerHandle Once(Component& host, float delaySeconds, std::function<void()> task, TimeKind clock) {
    return Application::Current().GetTimers().Schedule(&host, delaySeconds, clock, std::move(task));
}
void Cancel(TimerHandle& handle) {
    if (handle && Application::HasCurrent()) {
        Application::Current().GetTimers().Cancel(handle);
    }
    handle = {};
}
bool IsPending(TimerHandle handle) {
    return Application::HasCurrent() && Application::Current().GetTimers().IsPending(handle);
}
}  // namespace Timers

}  // namespace tw
