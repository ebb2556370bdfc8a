#include "engine/sequence/Sequence.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace tw {
namespace {
// The task whose coroutine is being resumed; nested sequences attach to it.
SequenceTask* runningTask = nullptr;
}  // namespace

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) {
        handle_.destroy();
    }
}

std::coroutine_handle<> Sequence::await_suspend(Handle awaiting) noexcept {
    promise_type& child = handle_.promise();
    child.task = awaiting.promise().task;
    child.continuation = awaiting;
    if (child.task) {
        child.task->current = handle_;
    }
    return handle_;
}

void Sequence::await_resume() {
    if (handle_ && handle_.promise().error) {
        std::rethrow_exception(handle_.promise().error);
    }
}

namespace detail {
void BeginWait(Sequence::Handle handle, SequenceWait wait) {
    SequenceTask* task = handle.promise().task;
    if (!task) {
        FailProgrammingError("a sequence waited without running on a host (use Component::StartSequence)");
        return;
    }
    task->current = handle;
    task->wait = std::move(wait);
}
}  // namespace detail

SequenceScheduler::~SequenceScheduler() {
    Clear();
}

SequenceHandle SequenceScheduler::Start(Component* host, Sequence sequence) {
    Sequence::Handle root = sequence.Release();
    if (!root) {
        return {};
    }
    auto task = std::make_unique<SequenceTask>();
    task->id = nextId_++;
    task->host = host;
    task->root = root;
    task->current = root;
    root.promise().task = task.get();
    SequenceTask& ref = *task;
    tasks_.push_back(std::move(task));
    const SequenceHandle handle{ref.id};
    Resume(ref);  // runs up to the first wait, as a started sequence should
    RemoveFinished();
    return handle;
}

void SequenceScheduler::Resume(SequenceTask& task) {
    if (task.stopRequested || task.root.done()) {
        return;
    }
    if (task.host && (task.host->IsDestroyPending() || task.host->GetGameObject().IsDestroyPending())) {
        // Like updates, sequences of an object marked for destruction no longer run.
        task.stopRequested = true;
        return;
    }
    task.wait = {};
    SequenceTask* outer = runningTask;
    runningTask = &task;
    task.running = true;
    ++resumeDepth_;
    task.current.resume();
    --resumeDepth_;
    task.running = false;
    runningTask = outer;

    if (task.root.done() && task.root.promise().error) {
        std::exception_ptr error = task.root.promise().error;
        task.stopRequested = true;
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Log::Error("a sequence stopped on an exception: {}", e.what());
        }
        if (StrictErrors()) {
            std::rethrow_exception(error);
        }
    }
}

void SequenceScheduler::Stop(SequenceHandle handle) {
    for (auto& task : tasks_) {
        if (task->id == handle.id) {
            task->stopRequested = true;
        }
    }
    RemoveFinished();
}

void SequenceScheduler::StopAllFor(const Component* host) {
    bool any = false;
    for (auto& task : tasks_) {
        if (task->host == host) {
            task->stopRequested = true;
            any = true;
        }
    }
    if (any) {
        RemoveFinished();
    }
}

bool SequenceScheduler::IsRunning(SequenceHandle handle) const {
    return std::any_of(tasks_.begin(), tasks_.end(), [&](const auto& task) {
        return task->id == handle.id && !task->stopRequested && !task->root.done();
    });
}

void SequenceScheduler::ResumeFrameWaiters() {
    const std::int64_t frame = Time::FrameCount();
    // Index loop: sequences started while resuming are appended and wait their turn.
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        SequenceTask& task = *tasks_[i];
        if (task.stopRequested || task.running || task.wait.frame >= frame) {
            continue;  // a wait begun in this frame resumes in a later one
        }
        bool due = false;
        switch (task.wait.kind) {
            case SequenceWait::Kind::NextFrame:
                due = true;
                break;
            case SequenceWait::Kind::Time:
                due = Time::Now(task.wait.clock) >= task.wait.until;
                break;
            case SequenceWait::Kind::Condition:
                due = !task.wait.condition || task.wait.condition();
                break;
            case SequenceWait::Kind::None:
            case SequenceWait::Kind::EndOfFrame:
                break;
        }
        if (due) {
            Resume(*tasks_[i]);
        }
    }
    RemoveFinished();
}

void SequenceScheduler::ResumeEndOfFrame() {
    // Only the tasks that exist now: a sequence that waits for the end of the frame
    // again while being resumed here, or one started here, waits for the next frame.
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        SequenceTask& task = *tasks_[i];
        if (!task.stopRequested && !task.running && task.wait.kind == SequenceWait::Kind::EndOfFrame) {
            Resume(task);
        }
    }
    RemoveFinished();
}

void SequenceScheduler::RemoveFinished() {
    if (resumeDepth_ > 0) {
        return;  // a coroutine is running: its frame cannot be destroyed under it
    }
    // Destroying a frame can run destructors that stop other sequences, so collect
    // first and destroy after the list is consistent again.
    std::vector<std::unique_ptr<SequenceTask>> finished;
    auto keep = std::stable_partition(tasks_.begin(), tasks_.end(), [](const auto& task) {
        return !task->stopRequested && !task->root.done();
    });
    std::move(keep, tasks_.end(), std::back_inserter(finished));
    tasks_.erase(keep, tasks_.end());
    for (auto& task : finished) {
        task->root.destroy();
    }
}

void SequenceScheduler::Clear() {
    for (auto& task : tasks_) {
        task->stopRequested = true;
    }
    const int depth = std::exchange(resumeDepth_, 0);
    RemoveFinished();
    resumeDepth_ = depth;
}

}  // namespace tw
