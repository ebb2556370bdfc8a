#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/tween/TweenCore.h"

namespace tw {
namespace {
// Process-wide, so a handle kept from an earlier application never names a tween of
// a later one.
std::uint64_t nextSerial = 1;
}  // namespace

TweenManager::TweenManager() {
    slots_.emplace_back();
}

TweenManager::~TweenManager() {
    Clear();
}

TweenManager::Scope::Scope(TweenManager& manager) : manager_(manager) {
    ++manager_.depth_;
}

TweenManager::Scope::~Scope() {
    if (--manager_.depth_ == 0) {
        manager_.Sweep();
    }
}

TweenId TweenManager::Add(std::unique_ptr<detail::TweenCore> core) {
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = std::uint32_t(slots_.size());
        slots_.emplace_back();
    }
    core->slot = index;
    core->serial = nextSerial++;
    order_.push_back(core.get());
    const TweenId id{index, core->serial};
    slots_[index] = std::move(core);
    return id;
}

detail::TweenCore* TweenManager::Resolve(TweenId id) const {
    if (id.slot == 0 || id.slot >= slots_.size()) {
        return nullptr;
    }
    detail::TweenCore* core = slots_[id.slot].get();
    return core && core->serial == id.serial ? core : nullptr;
}

template <class Delta>
void TweenManager::AdvancePass(Delta delta) {
    const Scope scope(*this);
    // Index loop over the tweens present now: tweens created meanwhile are appended and
    // wait for the next pass; nothing is removed before the scope ends.
    const std::size_t count = order_.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::TweenCore& core = *order_[i];
        if (core.killed || core.IsNested()) {
            continue;
        }
        if (core.Orphaned()) {
            // Checked on every pass, whatever the clock: a tween on a clock that is no
            // longer stepped still lets go of its dead target.
            core.Kill(false);
            continue;
        }
        if (const double step = delta(core); step >= 0) {
            core.Advance(step);
        }
    }
}

void TweenManager::AdvanceFixed(float fixedDelta) {
    AdvancePass([&](const detail::TweenCore& core) {
        return core.update == UpdateType::Fixed ? double(fixedDelta) : -1.0;
    });
}

void TweenManager::AdvanceFrame(float scaledDelta, float unscaledDelta) {
    AdvancePass([&](const detail::TweenCore& core) {
        switch (core.update) {
            case UpdateType::Scaled:
                return double(scaledDelta);
            case UpdateType::Unscaled:
                return double(unscaledDelta);
            case UpdateType::Fixed:
            case UpdateType::Manual:
                break;
        }
        return -1.0;
    });
}

void TweenManager::AdvanceManual(const detail::ManualClockState& clock, float delta) {
    AdvancePass([&](const detail::TweenCore& core) {
        return core.update == UpdateType::Manual && core.clock.get() == &clock ? double(delta) : -1.0;
    });
}

void TweenManager::Clear() {
    for (auto& core : slots_) {
        if (core) {
            core->Kill(false);
        }
    }
    if (depth_ == 0) {
        Sweep();
    }
}

void TweenManager::Sweep() {
    std::vector<std::unique_ptr<detail::TweenCore>> doomed;
    std::erase_if(order_, [&](detail::TweenCore* core) {
        if (core->IsNested()) {
            return true;  // its sequence plays it (and frees it) from now on
        }
        if (!core->killed) {
            return false;
        }
        Free(*core, doomed);
        return true;
    });
    // Destroyed once the tables are consistent again: the captures of a callback may
    // reach back into the service from their destructors.
    doomed.clear();
}

void TweenManager::Free(detail::TweenCore& core, std::vector<std::unique_ptr<detail::TweenCore>>& out) {
    if (core.IsSequence()) {
        for (detail::TweenCore* child : static_cast<detail::SequenceCore&>(core).Children()) {
            Free(*child, out);
        }
    }
    const std::uint32_t index = core.slot;
    out.push_back(std::move(slots_[index]));
    freeSlots_.push_back(index);
}

std::vector<TweenId> TweenManager::Matching(const Match& match, bool topLevelOnly) const {
    std::vector<std::pair<std::uint64_t, TweenId>> found;
    for (const auto& core : slots_) {
        if (core && !core->killed && (!topLevelOnly || !core->IsNested()) && match(*core)) {
            found.push_back({core->serial, {core->slot, core->serial}});
        }
    }
    // Creation order, so that callbacks run in the order the tweens were made.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TweenId> ids;
    ids.reserve(found.size());
    for (const auto& entry : found) {
        ids.push_back(entry.second);
    }
    return ids;
}

int TweenManager::KillWhere(const Match& match, bool complete) {
    const Scope scope(*this);
    int count = 0;
    for (const TweenId id : Matching(match, false)) {
        detail::TweenCore* core = Resolve(id);
        if (!core || core->killed) {
            continue;  // a callback of an earlier one took it already
        }
        KillCore(*core, complete);
        ++count;
    }
    return count;
}

void TweenManager::KillCore(detail::TweenCore& core, bool complete) {
    const Scope scope(*this);
    if (complete && !core.IsNested()) {
        core.CompleteNow();  // ends in a kill of its own
        if (core.killed || core.CompletePending()) {
            return;
        }
    }
    core.Kill(true);
}

void TweenManager::CompleteCore(detail::TweenCore& core) {
    const Scope scope(*this);
    core.CompleteNow();
}

int TweenManager::CompleteWhere(const Match& match) {
    const Scope scope(*this);
    int count = 0;
    for (const TweenId id : Matching(match, true)) {
        if (detail::TweenCore* core = Resolve(id); core && !core->killed) {
            core->CompleteNow();
            ++count;
        }
    }
    return count;
}

int TweenManager::PauseWhere(const Match& match, bool paused) {
    int count = 0;
    for (const TweenId id : Matching(match, true)) {
        if (detail::TweenCore* core = Resolve(id); core && core->paused != paused) {
            core->paused = paused;
            ++count;
        }
    }
    return count;
}

bool TweenManager::AnyWhere(const Match& match) const {
    return std::any_of(slots_.begin(), slots_.end(),
                       [&](const auto& core) { return core && !core->killed && match(*core); });
}

std::size_t TweenManager::ActiveCount() const {
    return std::size_t(std::count_if(order_.begin(), order_.end(), [](const detail::TweenCore* core) {
        return !core->killed && !core->IsNested();
    }));
}

}  // namespace tw
