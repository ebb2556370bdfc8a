/*
 * Shows the cars as a row of platforms and lets the player pick the one for the show stand. Awake
 * builds the platforms in the order of the car table, so the index the row reports selects both a
 * platform and its record. When a platform is centred, OnRowCentred updates the animations, the
 * level label and the buttons; OnClickUse then works on the index remembered there. Init refreshes
 * colours and buttons on each opening, since levels may have been unlocked in between.
 */
#include "game/board/CarLibraryPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/tween/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/CarModelController.h"
#include "game/board/CenterOnChild_UGUI.h"
#include "game/board/UIManager.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/meta/PanelParts.h"
#include "game/player/GameDataManager.h"
#include "game/player/SoundEffects.h"
#include "game/player/UserData.h"
#include "game/services/Analytics.h"

namespace game {
namespace {

constexpr tw::Color CarInColour{1, 1, 1, 1};
constexpr tw::Color CarSilhouette{0, 0, 0, 1};

// Returns null outside the table, which covers both an empty table and a negative index.
const PlaneStaticData* CarAt(int index) {
    const auto& cars = StaticDatas::PlaneStaticDatas;
    return index >= 0 && index < int(cars.size()) ? &cars[std::size_t(index)] : nullptr;
}

}  // namespace

// ---- one platform ----

void AvatarPlatformItem::Init(const std::string& id) {
    carId = id;
    const PlaneStaticData* car = StaticDatas::PlaneStaticDataDic.Find(id);
    // An id missing from the table counts as level 0.
    level = car ? car->Level : 0;
    if (!AvatarPoint) {
        return;
    }
    // Removes what stood on the anchor, so Init can be run again with another id.
    for (tw::Transform* child : AvatarPoint->Children()) {
        tw::Object::Destroy(&child->GetGameObject());
    }
    // The car stands on the anchor's bottom centre, as big as the anchor.
    tw::GameObject* model = tw::GameObject::Create("Avatar", AvatarPoint);
    auto* rect = model->AddComponent<tw::RectTransform>();
    const tw::RectTransform* anchor = tw::RectTransform::Of(AvatarPoint->GetGameObject());
    rect->Place({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 0}, anchor ? anchor->SizeDelta() : tw::Vector2{200, 200});
    avatar = model->AddComponent<tw::Image>();
    avatar->Sprite = CarSpriteById(id);
    avatar->PreserveAspect = true;
    avatar->RaycastTarget = false;
    UpdateColour();
}

void AvatarPlatformItem::UpdateColour() {
    // The highest unlocked level itself is in colour: with UnlockedPlaneLevel 7, car 7 is coloured
    // and car 8 is a silhouette.
    drawnLocked = level > UserData::UnlockedPlaneLevel;
    if (avatar) {
        avatar->Color = drawnLocked ? CarSilhouette : CarInColour;
    }
}

void AvatarPlatformItem::Jump() {
    if (PlatformAnimation) {
        PlatformAnimation->Play(Texts::AnimationPlatformJump);
    }
}

void AvatarPlatformItem::StopJump() {
    if (PlatformAnimation) {
        PlatformAnimation->Play(Texts::AnimationPlatformIdle);
    }
}

// ---- the panel ----

void CarLibraryPanel::Awake() {
    if (!ScrollContent || !ScrollView) {
        return;
    }
    for (const PlaneStaticData& car : StaticDatas::PlaneStaticDatas) {
        tw::GameObject* object = tw::Templates::Instantiate(Texts::UIAvatarPlatformItemPath, ScrollContent);
        object->GetTransform().SetLocalPosition({0, 0, 0});
        object->GetTransform().SetLocalScale({1, 1, 1});
        auto* platform = object->GetComponent<AvatarPlatformItem>();
        platform->Init(car.Id);
        platforms.push_back(platform);
    }
    // Both callbacks are set before the row is activated, so a platform centred while it first
    // shows is not missed.
    ScrollView->ActionOnBeginDrag = [this] { OnRowBeginDrag(); };
    ScrollView->ActionOnEndDrag = [this](int index) { OnRowCentred(index); };
    // The row measures its platforms when it first shows, so it shows only now.
    ScrollView->GetGameObject().SetActive(true);
}

void CarLibraryPanel::OnDestroy() {
    // The callbacks capture this panel and must not outlive it.
    if (ScrollView) {
        ScrollView->ActionOnBeginDrag = nullptr;
        ScrollView->ActionOnEndDrag = nullptr;
    }
}

void CarLibraryPanel::Init() {
    GetTransform().SetLocalPosition({0, 0, 0});
    // A level unlocked since the last visit shows its car in colour now.
    for (AvatarPlatformItem* platform : platforms) {
        platform->UpdateColour();
    }
    // The centred platform has not changed, but its lock or stand state may have, so the label and
    // buttons are worked out again. A negative index means that nothing is centred yet.
    if (ScrollView && ScrollView->CurrentCenterChildIndex() >= 0) {
        OnRowCentred(ScrollView->CurrentCenterChildIndex());
    }
    GameHelper::LogEvent(UserData::IsNewUser ? Texts::StatisticsEventOpenCarLibraryNewUser
                                             : Texts::StatisticsEventOpenCarLibraryOldUser,
                         {"level", std::to_string(UserData::UnlockedPlaneLevel), "fightLevel",
                          std::to_string(UserData::CurrentFightLevel), "vipLevel",
                          std::to_string(UserData::VIPLevel)});
}

void CarLibraryPanel::OnRowBeginDrag() {
    for (AvatarPlatformItem* platform : platforms) {
        platform->StopJump();
    }
}

void CarLibraryPanel::OnRowCentred(int index) {
    const PlaneStaticData* car = CarAt(index);
    if (!car) {
        return;
    }
    // Every other platform is sent back to idle, so only the centred one jumps.
    for (std::size_t i = 0; i < platforms.size(); ++i) {
        if (int(i) == index) {
            platforms[i]->Jump();
        } else {
            platforms[i]->StopJump();
        }
    }
    selectedIndex = index;
    panel_parts::SetText(TextLevel, std::string(Texts::String_LVPoint) + std::to_string(car->Level));
    const bool locked = car->Level > UserData::UnlockedPlaneLevel;
    const bool onStand = !locked && car->Level == UserData::ShowingCarLevel;
    // Exactly one of the three is shown. With level 5 unlocked and car 3 on the stand, car 6 shows
    // the lock, car 3 "using" and car 4 "use".
    panel_parts::SetShown(BtnLock, locked);
    panel_parts::SetShown(BtnUsing, onStand);
    panel_parts::SetShown(BtnUse, !locked && !onStand);
}

void CarLibraryPanel::OnClickUse() {
    const PlaneStaticData* car = CarAt(selectedIndex);
    if (!car || car->Level > UserData::UnlockedPlaneLevel) {
        return;  // only an unlocked car can stand on the stand
    }
    // The choice is stored before the save so that the save can include it. It also holds when
    // there is no board controller to redraw the stand.
    UserData::ShowingCarLevel = car->Level;
    GameDataManager::SaveUserDatas();
    if (UIManager::Instance && UIManager::Instance->CarModelController) {
        UIManager::Instance->CarModelController->UpdateCarModel(car->Id);
    }
    OnClickBtnBack();
}

// OnClickUse ends here too, so choosing a car closes the panel with the same click sound.
void CarLibraryPanel::OnClickBtnBack() {
    RaiseClose();
    ui::PlayClickSound();
}

}  // namespace game
