/*
 * Fills the car list and the upgrade list of the shop and carries out the purchases made on its
 * car rows. The lists call back into the panel for each view they show, and a view is bound to a
 * table row by Init, so one view can stand for different cars over time. A row picks its button
 * from the highest unlocked level and repaints its prices when coin, diamond, discount or unlock
 * events arrive. A purchase first checks the price, then looks for an empty place, and places the
 * car through UIManager, except when a coin purchase is handed to the free-up offer. The purchase
 * counter lives in the panel, so all rows share it.
 */
#include "game/board/PlaneShopPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/board/OtherShopItem.h"
#include "game/board/ParkingManager.h"
#include "game/board/ParkingPlace.h"
#include "game/board/UIManager.h"
#include "game/data/MathUtils.h"
#include "game/data/NumberText.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/meta/GuideManager.h"
#include "game/meta/PanelParts.h"
#include "game/player/GameDataManager.h"
#include "game/player/SoundEffects.h"
#include "game/player/UserData.h"
#include "game/services/RewardVideo.h"

namespace game {
namespace {

constexpr tw::Color PriceAffordable{1, 1, 1, 1};
constexpr tw::Color PriceTooDear{0.95f, 0.25f, 0.22f, 1};
// White leaves the car picture as drawn, while black turns it into a flat silhouette for a locked
// car.
constexpr tw::Color CarInColour{1, 1, 1, 1};
constexpr tw::Color CarSilhouette{0, 0, 0, 1};

float Clamp01(double value) {
    return float(std::clamp(value, 0.0, 1.0));
}

ParkingManager* Board() {
    return UIManager::Instance ? UIManager::Instance->GetParkingManager() : nullptr;
}

// Null means either that no board is present or that it is full, and the callers treat both as no
// vacancy.
ParkingPlace* RandomEmptyPlace() {
    ParkingManager* board = Board();
    return board ? board->GetRandomEmptyPlace() : nullptr;
}

// Without a UIManager nothing is placed. The car arrives boxed, so it still has to be opened on
// the board.
void PlaceBoughtCar(int level, ParkingPlace* place) {
    if (UIManager::Instance) {
        UIManager::Instance->CreateNewPlane(level, place, "", true, Texts::BoxBuyPath);
    }
}

// How a row sells its car at the highest unlocked level `u`.
enum class BuyMode { Locked, Diamonds, Video, Coins };

// The tests run in this order because each relies on the one before. With UnlockLevel 5 and
// CanBoughtByCoinLevel 8, a best level of 4 is locked, 5 and 6 cost diamonds, 7 takes a video, and
// 8 or more costs coins. If the two levels are equal, the car goes straight from locked to coins.
BuyMode ModeOf(const PlaneStaticData& car, int u) {
    if (u < car.UnlockLevel) {
        return BuyMode::Locked;
    }
    if (u >= car.CanBoughtByCoinLevel) {
        return BuyMode::Coins;
    }
    return u == car.CanBoughtByCoinLevel - 1 ? BuyMode::Video : BuyMode::Diamonds;
}

}  // namespace

// ---- one car row ----

void PlaneShopItem::Awake() {
    // The unlock event brings the new level with it, and the row uses that value rather than
    // reading UserData.
    listeners.push_back(Events::Listen(Texts::EventNewPlaneUnlock, [this](const int& level) { UpdateIcon(level); }));
    listeners.push_back(Events::Listen(Texts::EventUpdateCoin, [this] { UpdatePrice(); }));
    listeners.push_back(Events::Listen(Texts::EventUpdateDiamond, [this] { UpdatePriceDiamond(); }));
    listeners.push_back(Events::Listen(Texts::EventUpdateDiscount, [this] { UpdateDiscount(); }));
}

void PlaneShopItem::OnDestroy() {
    // The callbacks capture this row, so the subscriptions must end before it is gone.
    listeners.clear();
}

// Runs again whenever the list reuses this view for another car, so everything visible has to be
// set here or in the updates it calls. The row keeps a pointer to the record, not a copy, so the
// car table must stay in place while rows exist.
void PlaneShopItem::Init(PlaneShopPanel* panel, const PlaneStaticData& record) {
    shopPanel = panel;
    currentPlaneStaticData = &record;
    UpdateIcon(UserData::UnlockedPlaneLevel);
    const auto& cars = StaticDatas::PlaneStaticDatas;
    const PlaneStaticData& last = cars.back();
    // The bars are relative to the last car of the table. A car with attack 30 against a last car
    // with 120 fills a quarter, anything above the last car is cut to a full bar, and a last value
    // of zero gives an empty bar instead of a division by zero.
    panel_parts::SetFill(ImgAttack, last.DefaultAttack > 0 ? Clamp01(record.DefaultAttack / last.DefaultAttack) : 0);
    panel_parts::SetFill(ImgHP, last.DefaultHp > 0 ? Clamp01(record.DefaultHp / last.DefaultHp) : 0);
    // This bar follows the level and not real earnings: level 3 in a table of 10 cars fills 0.3.
    panel_parts::SetFill(ImgCoins, Clamp01(double(record.Level) / double(cars.size())));
    UpdateDiscount();
}

void PlaneShopItem::UpdateIcon(int unlockLevel) {
    if (!currentPlaneStaticData) {
        return;
    }
    const PlaneStaticData& car = *currentPlaneStaticData;
    const BuyMode mode = ModeOf(car, unlockLevel);
    // The four modes exclude each other, so either one buy button or the lock is shown.
    const bool locked = mode == BuyMode::Locked;
    panel_parts::SetShown(BtnBuy, mode == BuyMode::Coins);
    panel_parts::SetShown(BtnVideoBuy, mode == BuyMode::Video);
    panel_parts::SetShown(BtnDiamondBuy, mode == BuyMode::Diamonds);
    panel_parts::SetShown(ImgLocked, locked);
    panel_parts::SetShown(GroupDesc, !locked);
    const tw::SpriteRef sprite = CarSpriteById(car.Id);
    panel_parts::SetSprite(ImgPlane, sprite);
    panel_parts::SetSprite(ImgShadow, sprite);
    if (ImgPlane) {
        ImgPlane->Color = locked ? CarSilhouette : CarInColour;
    }
    panel_parts::SetShown(ImgShadow, !locked);
    panel_parts::SetText(TextName, std::string(Texts::String_LVPoint) + std::to_string(car.Level));
    // The view may have shown another car before, so both prices are refreshed even though their
    // buttons may be hidden.
    UpdatePrice();
    UpdatePriceDiamond();
}

void PlaneShopItem::UpdatePrice() {
    if (!currentPlaneStaticData || !TextPrice) {
        return;
    }
    const double price = UserData::GetCurrentPriceById(currentPlaneStaticData->Id);
    TextPrice->Content = MathUtils::GetSpecialUnitNumber(price);
    // A price equal to the balance counts as affordable, in step with OnClickBuy, which refuses
    // only a higher price.
    TextPrice->Color = price <= UserData::CurrentCoin ? PriceAffordable : PriceTooDear;
}

void PlaneShopItem::UpdatePriceDiamond() {
    if (!currentPlaneStaticData || !TextDiamondPrice) {
        return;
    }
    const double price = UserData::GetCurrentDiamondPriceById(currentPlaneStaticData->Id);
    TextDiamondPrice->Content = NumberText::General(price);
    TextDiamondPrice->Color = price <= UserData::CurrentDiamond ? PriceAffordable : PriceTooDear;
}

void PlaneShopItem::UpdateDiscount() {
    const float ratio = UserData::GetDiscountRatio();
    panel_parts::SetShown(ImgSale, ratio > 0);
    // The ratio is a fraction: 0.25 shows as 25%. At zero the sale badge is hidden.
    panel_parts::SetText(TextOffRatio, NumberText::General(ratio * 100.0f) + "%");
    UpdatePrice();
}

ParkingPlace* PlaneShopItem::EmptyPlaceOrClose() {
    if (ParkingPlace* place = RandomEmptyPlace()) {
        return place;
    }
    // The shop closes before the vacancy event goes out, so whatever answers the event does not
    // find the shop still open on top. The panel is held weakly and may be gone.
    if (PlaneShopPanel* panel = shopPanel.Get()) {
        panel->Close();
    }
    Events::Send(Texts::EventOnVacancyNotEnough);
    return nullptr;
}

void PlaneShopItem::OnClickBuy() {
    PlaneShopPanel* panel = shopPanel.Get();
    if (!currentPlaneStaticData || !panel) {
        return;
    }
    const PlaneStaticData& car = *currentPlaneStaticData;
    // Read once, so the amount charged below is the amount checked here, even if counting the
    // purchase changes the next price.
    const double price = UserData::GetCurrentPriceById(car.Id);
    if (price > UserData::CurrentCoin) {
        Events::Send(Texts::EventOnCoinNotEnough);
    } else if (ParkingPlace* place = EmptyPlaceOrClose()) {
        // Counts every coin purchase that gets this far, whatever the car's level, so an offer
        // that is due waits for the first car low enough to qualify.
        ++panel->BuySushiTimes;
        UserData::LastBuyCarLevel = car.Level;
        // The car must lie far enough below the best one and the counter must have reached the
        // interval. With a best level of 10 and a free-up level of 2, cars up to level 8 qualify,
        // since 10 < 8 + 2 is false; a level 9 car is bought normally. The place found above is
        // then only proof of a vacancy, as this branch puts no car on it.
        if (UserData::UnlockedPlaneLevel < car.Level + StaticDatas::BuySushiFreeUpLevel ||
            panel->BuySushiTimes < StaticDatas::BuySushiFreeUpInterval) {
            PlaceBoughtCar(car.Level, place);
            UserData::AddPlaneIndex(car.Id);
            GameDataManager::AddCoin(-price);
            Events::Send(Texts::EventFindBestCar);
        } else {
            // The free-up panel completes (and charges) this purchase.
            panel->BuySushiTimes = 0;
            if (UIManager::Instance) {
                // Set before the event, so that UIManager::DropBoxes already holds back a place
                // while the offer is pending.
                UIManager::Instance->IsFreeUping = true;
            }
            Events::Send(Texts::EventBuySushiFreeUp, car.Id, car.Level);
        }
    }
    ui::PlayClickSound();
}

void PlaneShopItem::OnClickVideoBuy() {
    if (!currentPlaneStaticData) {
        return;
    }
    // The vacancy is checked before the video, so none is played for a car that has nowhere to go.
    if (ParkingPlace* place = EmptyPlaceOrClose()) {
        // The level is copied because this row may be showing another car, or be gone, by the time
        // the reward comes.
        const int level = currentPlaneStaticData->Level;
        tw::WeakRef<ParkingPlace> chosen(place);
        GameHelper::PlayRewardVideo(
            [chosen, level] {
                // The place was chosen before the video; a box may have landed on it since.
                ParkingPlace* target = chosen.Get();
                if (!target || !target->IsEmpty()) {
                    target = RandomEmptyPlace();
                }
                if (!target) {
                    Events::Send(Texts::EventShowTipMessage, Texts::String_NoMoreVacancy);
                    return;
                }
                PlaceBoughtCar(level, target);
            },
            {}, {}, Texts::VideoParameterBuySushi);
    }
    ui::PlayClickSound();
}

void PlaneShopItem::OnClickDiamondBuy() {
    if (!currentPlaneStaticData) {
        return;
    }
    const PlaneStaticData& car = *currentPlaneStaticData;
    const double price = UserData::GetCurrentDiamondPriceById(car.Id);
    // The same order as a coin purchase: price, then place, then car and charge. Diamond purchases
    // neither advance the free-up counter nor set LastBuyCarLevel.
    if (price > UserData::CurrentDiamond) {
        Events::Send(Texts::EventOnDiamondNotEnough);
    } else if (ParkingPlace* place = EmptyPlaceOrClose()) {
        PlaceBoughtCar(car.Level, place);
        UserData::AddPlaneIndexDiamond(car.Id);
        GameDataManager::AddDiamond(-price);
    }
    ui::PlayClickSound();
}

// ---- the panel ----

void PlaneShopPanel::Awake() {
    if (OtherTab) {
        GuideManager::Instance().GuideObjectDic[GuideObject::ShopPanelOtherBtn] = &OtherTab->GetGameObject();
    }
    // Both Fill callbacks must be in place before InitItems sets a count, because the list uses
    // them to fill its views.
    if (SushiShopGroup) {
        SushiShopGroup->Fill = [this](int index, tw::GameObject& view) { SushiShopUpdateChildren(index, view); };
    }
    if (OtherShopGroup) {
        OtherShopGroup->Fill = [this](int index, tw::GameObject& view) { OtherShopUpdateChildren(index, view); };
    }
    InitItems();
}

void PlaneShopPanel::InitItems() {
    if (SushiShopGroup) {
        SushiShopGroup->SetCount(int(StaticDatas::PlaneStaticDatas.size()));
    }
    if (CarTab) {
        // The toggles are set without notifying, so this does not count as the player switching
        // tabs.
        CarTab->SetIsOnWithoutNotify(true);
    }
    if (OtherTab) {
        OtherTab->SetIsOnWithoutNotify(false);
    }
    ShowPage(false);
}

void PlaneShopPanel::SushiShopUpdateChildren(int index, tw::GameObject& view) {
    const auto& cars = StaticDatas::PlaneStaticDatas;
    auto* item = view.GetComponent<PlaneShopItem>();
    // The index is checked against the table before a row is bound to it, and a view without the
    // item component is left alone.
    if (item && index >= 0 && index < int(cars.size())) {
        item->Init(this, cars[std::size_t(index)]);
    }
}

void PlaneShopPanel::OtherShopUpdateChildren(int index, tw::GameObject& view) {
    auto* item = view.GetComponent<OtherShopItem>();
    if (item && index >= 0 && index < int(otherShopDataList.size())) {
        item->Init(otherShopDataList[std::size_t(index)], this);
    }
}

// Rebuilds the list from the table and the two unlocked levels. With level 2 owned and steps 1 to
// 4 in the table, step 3 comes first, then 1 and 2, then 4. The bar counter and discount items are
// sorted against their own level but share the three groups, each in table order; other types are
// left out.
void PlaneShopPanel::UpdateOtherItemOrder() {
    std::vector<ShopOthersStaticData> next;
    std::vector<ShopOthersStaticData> owned;
    std::vector<ShopOthersStaticData> later;
    for (const ShopOthersStaticData& item : StaticDatas::ShopOthersStaticDatas) {
        int bought = 0;
        if (item.Type == ShopOthersType::BarCounter) {
            bought = UserData::UnlockedBarCounterLevel;
        } else if (item.Type == ShopOthersType::Discount) {
            bought = UserData::UnlockedDiscountLevel;
        } else {
            continue;
        }
        if (item.Level == bought + 1) {
            next.push_back(item);
        } else if (item.Level <= bought) {
            owned.push_back(item);
        } else {
            later.push_back(item);
        }
    }
    otherShopDataList = std::move(next);
    otherShopDataList.insert(otherShopDataList.end(), owned.begin(), owned.end());
    otherShopDataList.insert(otherShopDataList.end(), later.begin(), later.end());
}

void PlaneShopPanel::OnClickGuideBtnOther() {
    // The order must be rebuilt before SetCount, since the fill callback reads otherShopDataList
    // by index. Doing it at each opening of the tab moves steps bought in the meantime to the
    // owned group.
    UpdateOtherItemOrder();
    ShowPage(true);
    if (OtherShopGroup) {
        OtherShopGroup->SetCount(int(otherShopDataList.size()));
    }
    ui::PlayClickSound();
}

void PlaneShopPanel::OnClickCarTab() {
    ShowPage(false);
    ui::PlayClickSound();
}

// Switches the visibility of the two lists and leaves the toggles and their contents alone.
void PlaneShopPanel::ShowPage(bool others) {
    if (SushiShopGroup) {
        SushiShopGroup->GetGameObject().SetActive(!others);
    }
    if (OtherShopGroup) {
        OtherShopGroup->GetGameObject().SetActive(others);
    }
}

void PlaneShopPanel::Close() {
    RaiseClose();
}

void PlaneShopPanel::OnClickBtnClose() {
    Close();
    ui::PlayClickSound();
}

}  // namespace game
