// Placeholder until the tutorial guide is built: no step ever runs.
#include "game/meta/GuideManager.h"

#include <memory>

namespace game {
namespace {
std::unique_ptr<GuideManager>& Slot() {
    static std::unique_ptr<GuideManager> instance;
    return instance;
}
}  // namespace

GuideManager& GuideManager::Instance() {
    if (!Slot()) {
        Slot() = std::make_unique<GuideManager>();
    }
    return *Slot();
}

void GuideManager::OnGuideEvent(GuideEvent) {}

void GuideManager::ResetProcessState() {
    Slot().reset();
}

}  // namespace game
