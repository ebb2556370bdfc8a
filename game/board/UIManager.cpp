// Placeholder until the main-scene controller is built.
#include "game/board/UIManager.h"

namespace game {

UIManager* UIManager::Instance = nullptr;

ParkingManager* UIManager::GetParkingManager() const {
    return nullptr;
}
tw::Transform* UIManager::TopCoinTransform() const {
    return nullptr;
}
tw::Transform* UIManager::TopDiamondTransform() const {
    return nullptr;
}
void UIManager::CreateNewPlane(int, ParkingPlace*, std::string_view, bool, std::string_view) {}
void UIManager::OnPanelOpen(Panel&) {}
void UIManager::OnPanelClose(Panel&) {}
void UIManager::CheckAndShowOfflineEarning() {}
void UIManager::ShowLoading(bool) {}

}  // namespace game
