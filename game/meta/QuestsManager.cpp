// Placeholder until the quests are built: progress is not counted yet.
#include "game/meta/QuestsManager.h"

#include <memory>

namespace game {
namespace {
std::unique_ptr<QuestsManager>& Slot() {
    static std::unique_ptr<QuestsManager> instance;
    return instance;
}
}  // namespace

QuestsManager& QuestsManager::Instance() {
    if (!Slot()) {
        Slot() = std::make_unique<QuestsManager>();
    }
    return *Slot();
}

void QuestsManager::Init() {}
void QuestsManager::Check(CompleteType, int, int) {}
void QuestsManager::Reward(int) {}
void QuestsManager::UpdateHasFinished() {}
void QuestsManager::UpdateDailyQuests() {}
void QuestsManager::OnOtherRewarded(int) {}

void QuestsManager::ResetProcessState() {
    Slot().reset();
}

}  // namespace game
