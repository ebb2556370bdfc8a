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
    EnabledDrawables().push_back(this);
}

void WorldDrawable::OnDisable() {
    std::erase(EnabledDrawables(), this);
}

}  // namespace tw
