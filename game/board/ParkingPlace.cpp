/*
 * Runs one board place from its saved record: the look follows ownership, price and VIP status,
 * and the car standing on it follows the saved level. Init ties the place to its record and must
 * run before the rest has any effect, since most methods do nothing while Info is null. After
 * that, events drive it: coin changes recolour the price, a neighbour's purchase puts it up for
 * sale, a VIP grant unlocks it, and drags toggle the merge marker. CreatePlane, BindPlane and
 * ClearPlane each change PlaneInstance and the record's level together.
 */
#include "game/board/ParkingPlace.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/Plane.h"
#include "game/board/UIManager.h"
#include "game/data/MathUtils.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/meta/GuideManager.h"
#include "game/player/GameDataManager.h"
#include "game/player/PlayerRecords.h"
#include "game/player/SoundEffects.h"
#include "game/player/UserData.h"

namespace game {
namespace {

// White on the price when the player can pay it, red otherwise.
constexpr tw::Color PriceAffordable{1, 1, 1, 1};
// The same comparison of price and coins decides the colour here and the sale in OnClickBuy.
constexpr tw::Color PriceTooDear{0.95f, 0.25f, 0.22f, 1};

}  // namespace

void ParkingPlace::Awake() {
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        sprites[i] = tw::Resources::LoadSprite(Texts::ParkingPlaceSpritePaths[i]);
    }
    // The subscriptions live as long as this vector. Their callbacks capture this, so OnDestroy
    // clears them.
    listeners.push_back(
        Events::Listen(Texts::EventOnOtherPlaceBought, [this](const int& id) { OnOtherPlaceBought(id); }));
    listeners.push_back(Events::Listen(Texts::EventUpdateCoin, [this] { UpdateSprite(); }));
    listeners.push_back(
        Events::Listen(Texts::EventOnBoughtVIP, [this](const int& id) { UnlockVIPPlace(id); }));
    listeners.push_back(Events::Listen(Texts::EventOnSushiDragBegin,
                                       [this](Plane* const& plane) { OnOtherDragBegin(plane); }));
    listeners.push_back(Events::Listen(Texts::EventOnSushiDragEnd, [this] { OnOtherDragEnd(); }));
}

void ParkingPlace::Start() {
    if (ImgCanMerge) {
        ImgCanMerge->GetGameObject().SetActive(false);
    }
}

void ParkingPlace::OnDestroy() {
    listeners.clear();
}

void ParkingPlace::Init(ParkingPlaceInfo& placeInfo, bool canBuyPlace) {
    Info = &placeInfo;
    // The id is used directly as an index into the table, so both ends are checked before the
    // lookup.
    if (placeInfo.Id >= 0 && std::size_t(placeInfo.Id) < StaticDatas::ParkingPlaceStaticDatas.size()) {
        staticInfo = StaticDatas::ParkingPlaceStaticDatas[std::size_t(placeInfo.Id)];
    } else {
        // A saved place the data no longer knows: keep it as an ordinary free place.
        tw::Log::Warn("parking place {} has no record in Datas/ParkingPlaceData", placeInfo.Id);
        staticInfo = ParkingPlaceStaticData{};
        staticInfo.Id = placeInfo.Id;
    }
    canBuy = canBuyPlace;
    if (UIManager::Instance) {
        for (tw::GameObject* effect : {MergeEffect, OpenBoxEffect, UnlockEffect}) {
            if (auto* animation = effect ? effect->GetComponent<tw::Animation>() : nullptr) {
                animation->SetClock(UIManager::Instance->TweenClock());
            }
        }
    }
    // Needs staticInfo and canBuy from above, because the choice of look reads both.
    InitSprite();
    CreatePlane(Info->PlaneLevel, {}, false, {});  // a saved piece always comes back out of its box
    // Only the place with id 4 registers its buy button as the tutorial's target.
    if (placeInfo.Id == 4 && BtnBuy) {
        GuideManager::Instance().GuideObjectDic[GuideObject::FirstLockedParkingPlace] =
            &BtnBuy->GetGameObject();
    }
}

void ParkingPlace::ShowLook(Look newLook) {
    look = newLook;
    if (ImgPlace) {
        ImgPlace->SetSprite(sprites[std::size_t(newLook)]);
    }
}

void ParkingPlace::InitSprite() {
    if (!Info) {
        return;
    }
    auto showBuy = [this](bool shown) {
        if (BtnBuy) {
            BtnBuy->GetGameObject().SetActive(shown);
        }
    };
    auto showCost = [this](bool shown) {
        if (TextCost) {
            TextCost->GetGameObject().SetActive(shown);
        }
    };
    // VIP places are settled first and never reach the price branch, so canBuy has no effect on
    // their look. The cost is hidden because they are not sold for coins.
    if (staticInfo.IsVIPExclusive) {
        if (Info->Owned) {
            ShowLook(Look::Owned);
            showBuy(false);
        } else {
            ShowLook(Look::VIP);
            showBuy(true);
            showCost(false);
        }
        return;
    }
    // Without canBuy, ownership alone picks between the owned and locked looks. With canBuy set,
    // the place is drawn for sale without looking at Owned, so whoever grants the place has to
    // clear canBuy before redrawing.
    if (!canBuy) {
        ShowLook(Info->Owned ? Look::Owned : Look::Locked);
        showBuy(false);
        return;
    }
    ShowLook(Look::ForSale);
    showBuy(true);
    showCost(true);
    if (TextCost) {
        TextCost->SetText(MathUtils::GetSpecialUnitNumber(staticInfo.Price));
        TextCost->Color = staticInfo.Price <= UserData::CurrentCoin ? PriceAffordable : PriceTooDear;
    }
}

void ParkingPlace::UpdateSprite() {
    // Only a place for sale shows a price, so the others skip the redraw on coin changes.
    if (canBuy) {
        InitSprite();
    }
}

void ParkingPlace::CreatePlane(int level, std::string_view animName, bool withBox, std::string_view boxId) {
    if (!Info) {
        return;
    }
    Info->PlaneLevel = level;
    // The old piece goes before the new level is checked, so a level of 0 or one unknown to the
    // table still leaves the place without a car.
    if (PlaneInstance) {
        tw::Object::Destroy(&PlaneInstance->GetGameObject());
        PlaneInstance = nullptr;
    }
    if (level < 1) {
        return;
    }
    const PlaneStaticData* data = StaticDatas::PlaneStaticDataDicByLevel.Find(level);
    if (!data) {
        // A level beyond the table (old save, shortened data): the place stays empty
        // rather than showing a car that cannot exist.
        tw::Log::Warn("parking place {}: no car of level {} in Datas/CarData", Info->Id, level);
        Info->PlaneLevel = 0;
        return;
    }
    tw::GameObject* object = tw::Templates::Instantiate(PlaneTemplate, &GetTransform());
    if (!object) {
        return;
    }
    object->GetTransform().SetLocalPosition(Vector3::Zero());
    PlaneInstance = object->GetComponent<Plane>();
    // A template without a Plane component is destroyed again, so no dead object stays on the
    // place.
    if (!PlaneInstance) {
        tw::Object::Destroy(object);
        return;
    }
    // PlaneInstance and the level are already set at this point, because Init may send the earning
    // speed event and its listeners should find the new car in place.
    PlaneInstance->Init(*data, this, withBox, boxId);
    if (!animName.empty() && PlaneInstance->Anim) {
        PlaneInstance->Anim->Play(animName);
    }
}

void ParkingPlace::BindPlane(Plane* plane) {
    // The previous piece is neither destroyed nor told; the caller must already have moved it
    // away. Binding null stores level 0.
    PlaneInstance = plane;
    if (Info) {
        Info->PlaneLevel = plane ? plane->Info.Level : 0;
    }
}

void ParkingPlace::ClearPlane(bool destroyPlane) {
    // With destroyPlane false the piece lives on and belongs to the caller, which is how a car
    // leaves for another place or finishes its merge clip.
    if (destroyPlane && PlaneInstance) {
        tw::Object::Destroy(&PlaneInstance->GetGameObject());
    }
    PlaneInstance = nullptr;
    if (Info) {
        Info->PlaneLevel = 0;
    }
}

void ParkingPlace::OnClickBuy() {
    // A VIP place spends no coins here; the click only asks for the VIP panel, and ownership
    // arrives later through UnlockVIPPlace.
    if (staticInfo.IsVIPExclusive) {
        Events::Send(Texts::EventShowVIPPanel);
    } else if (Info && canBuy && UserData::CurrentCoin >= staticInfo.Price) {
        UserData::ParkingPlaceInfoDic[Info->Id].Owned = true;
        GameDataManager::AddCoin(-staticInfo.Price);
        // Has to be cleared before InitSprite, or the place just paid for would be drawn for sale
        // again.
        canBuy = false;
        InitSprite();
        // Puts the next place up for sale: buying place 5 makes place 6 answer in
        // OnOtherPlaceBought.
        Events::Send(Texts::EventOnOtherPlaceBought, Info->Id);
        PlayGetEffect();
        GuideManager::Instance().OnGuideEvent(GuideEvent::OnBuyVacancy);
    }
    ui::PlayClickSound();
}

void ParkingPlace::UnlockVIPPlace(int unlockId) {
    // Every place hears each grant, so all but the VIP place with the matching id drop out here.
    if (!staticInfo.IsVIPExclusive || !Info || Info->Id != unlockId) {
        return;
    }
    UserData::ParkingPlaceInfoDic[Info->Id].Owned = true;
    canBuy = false;
    InitSprite();
    if (unlockId == 10) {
        GuideManager::Instance().OnGuideEvent(GuideEvent::OnUnlockVIPVacancy1);
    } else if (unlockId == 11) {
        GuideManager::Instance().OnGuideEvent(GuideEvent::OnUnlockVIPVacancy2);
    }
}

void ParkingPlace::OnOtherPlaceBought(int boughtId) {
    if (Info && Info->Id == boughtId + 1) {
        canBuy = true;
        InitSprite();
    }
}

bool ParkingPlace::IsEmpty() const {
    // Locked and unsold places do not count as empty, so no car is handed to a place the player
    // does not own.
    return Info && Info->Owned && Info->PlaneLevel <= 0;
}

void ParkingPlace::OnOtherDragBegin(Plane* plane) {
    if (ImgCanMerge && plane && Info) {
        // Marks the places holding a car of the dragged car's level, leaving out the one it came
        // from.
        ImgCanMerge->GetGameObject().SetActive(PlaneInstance != plane &&
                                               Info->PlaneLevel == plane->Info.Level);
    }
}

void ParkingPlace::OnOtherDragEnd() {
    if (ImgCanMerge) {
        ImgCanMerge->GetGameObject().SetActive(false);
    }
}

void ParkingPlace::Restart(tw::GameObject* effect) {
    if (effect) {
        // An effect still active from its last run would see no change from SetActive(true) alone,
        // so it is switched off first.
        effect->SetActive(false);
        effect->SetActive(true);
    }
}

void ParkingPlace::PlayMergeEffect() {
    Restart(MergeEffect);
}

void ParkingPlace::PlayGetEffect() {
    Restart(UnlockEffect);
}

void ParkingPlace::PlayOpenBoxEffect() {
    // Opening a box shows the merge effect and the box effect together.
    Restart(MergeEffect);
    Restart(OpenBoxEffect);
}

}  // namespace game
