/*
 * Offers a bought car at a higher level in return for a reward video. Init fills the panel, then
 * either the video's reward places the raised car or closing the panel places the ordinary one.
 * Both ways place the car first and charge afterwards, and getUpSushi keeps a single offer from
 * granting twice.
 */
#include "game/board/FreeUpPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/board/ParkingManager.h"
#include "game/board/UIManager.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/meta/PanelParts.h"
#include "game/player/GameDataManager.h"
#include "game/player/SoundEffects.h"
#include "game/player/UserData.h"
#include "game/services/RewardVideo.h"

namespace game {
namespace {

std::string LevelText(int level) {
    return std::string(Texts::String_LVPoint) + std::to_string(level);
}

void MoveTo(tw::Transform* group, const tw::Transform* spot) {
    if (group && spot) {
        group->SetPosition(spot->Position());
    }
}

}  // namespace

void FreeUpPanel::Init(const std::string& id, int level) {
    currentId = id;
    currentLevel = level;
    // With a raise of 3, an offer for level 5 shows level 8 as its target.
    const int targetLevel = level + StaticDatas::BuySushiFreeUpLevel;
    panel_parts::SetSprite(ImgCurrentIcon, CarSpriteById(id));
    panel_parts::SetText(TextCurrentLevel, LevelText(level));
    panel_parts::SetSprite(ImgTargetIcon, CarSpriteByLevel(targetLevel));
    panel_parts::SetText(TextTargetLevel, LevelText(targetLevel));
    // Undoes the layout left by an earlier grant, which moves the target to TargetP2 and hides the
    // bottom group.
    MoveTo(GroupTarget, TargetP1);
    panel_parts::SetShown(GroupBottom, true);
}

void FreeUpPanel::OnClickGet() {
    // The panel may be destroyed before the video ends, so the callback holds a weak reference and
    // does nothing once the panel is gone.
    tw::WeakRef<FreeUpPanel> self(this);
    GameHelper::PlayRewardVideo(
        [self] {
            if (FreeUpPanel* panel = self.Get()) {
                panel->OnVideoRewarded();
            }
        },
        {}, {}, Texts::VideoParameterFreeUpSushi);
}

void FreeUpPanel::OnVideoRewarded() {
    if (getUpSushi) {
        return;  // granted already
    }
    // If no place is free, getUpSushi stays false and the bottom group stays visible, so the offer
    // remains open.
    if (PlaceCar(currentLevel + StaticDatas::BuySushiFreeUpLevel)) {
        CreatePlane();
        getUpSushi = true;
        panel_parts::SetShown(GroupBottom, false);
        MoveTo(GroupTarget, TargetP2);
    }
    ui::PlayClickSound();
}

// Returns true only once a place was found and the car handed to the controller. Callers must not
// charge on false.
bool FreeUpPanel::PlaceCar(int level) {
    UIManager* controller = UIManager::Instance;
    ParkingManager* board = controller ? controller->GetParkingManager() : nullptr;
    ParkingPlace* place = board ? board->GetRandomEmptyPlace() : nullptr;
    if (!place) {
        // The box drops keep a place free while the offer is open, so this is rare; the
        // purchase is then neither placed nor charged.
        tw::Log::Warn("FreeUpPanel: no empty place for the car of level {}", level);
        Events::Send(Texts::EventShowTipMessage, Texts::String_NoMoreVacancy);
        return false;
    }
    controller->CreateNewPlane(level, place, "", true, Texts::BoxBuyPath);
    return true;
}

void FreeUpPanel::CreatePlane() {
    // The price of the car chosen in the shop, whichever car was granted.
    const double price = UserData::GetCurrentPriceById(currentId);
    UserData::AddPlaneIndex(currentId);
    GameDataManager::AddCoin(-price);
    Events::Send(Texts::EventFindBestCar);
}

void FreeUpPanel::OnClickColse() {
    // After a grant the short circuit skips PlaceCar, so closing doesn't add a second car.
    // Otherwise the player gets the car at its original level and pays for it here.
    if (!getUpSushi && PlaceCar(currentLevel)) {
        CreatePlane();
    }
    // Init doesn't clear this flag, so it must be reset here or the next offer would refuse its
    // reward.
    getUpSushi = false;
    if (UIManager::Instance) {
        UIManager::Instance->IsFreeUping = false;
    }
    Hide();
    ui::PlayClickSound();
}

}  // namespace game
