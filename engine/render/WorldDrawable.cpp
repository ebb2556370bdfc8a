#include "engine/render/WorldDrawable.h"

#include <algorithm>

namespace tw {
namespace {
std::vector<WorldDrawable*>& EnabledDrawables() {
    static std::vector<WorldDrawable*> drawables;
    return drawables;
}
std::uint64_t nextSerial = 1;
}  // namespace

WorldDrawable::WorldDrawable() : serial_(nextSerial++) {}

const std::vector<WorldDrawable*>& WorldDrawable::AllEnabled() {
    return EnabledDrawables();
}

std::vector<WorldDrawable*> WorldDrawable::AllSorted() {
    std::vector<WorldDrawable*> sorted = EnabledDrawables();
    std::sort(sorted.begin(), sorted.end(), [](const WorldDrawable* a, const WorldDrawable* b) {
        return a->SortingOrder != b->SortingOrder ? a->SortingOrder < b->SortingOrder
                                                  : a->serial_ < b->serial_;
    });
    return sorted;
}

void WorldDrawable::OnEnable() {
    enabledIndex_ = EnabledDrawables().size();
    EnabledDrawables().push_back(this);
}

void WorldDrawable::OnDisable() {
    // The list has no order (drawing sorts it), so the last one takes this one's place:
    // pooled fight objects switch on and off by the hundred each second.
    auto& enabled = EnabledDrawables();
    if (enabledIndex_ < enabled.size() && enabled[enabledIndex_] == this) {
        enabled[enabledIndex_] = enabled.back();
        enabled[enabledIndex_]->enabledIndex_ = enabledIndex_;
        enabled.pop_back();
    } else {
        std::erase(enabled, this);
    }
    enabledIndex_ = SIZE_MAX;
}

}  // namespace tw
