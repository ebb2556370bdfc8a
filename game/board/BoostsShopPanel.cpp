/*
 * Sells coins for diamonds through rows built from the boost table, one per record. Each row
 * copies its record in Init, and until then its handlers do nothing, so being enabled or hearing a
 * diamond change earlier is harmless. Afterwards the diamond event recolours the price, while the
 * coin label is recalculated in Init and whenever the row is enabled.
 */
#include "game/board/BoostsShopPanel.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/MathUtils.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/data/MessageBoxParameter.h"
#include "game/meta/PanelParts.h"
#include "game/player/GameDataManager.h"
#include "game/player/SoundEffects.h"
#include "game/player/UserData.h"

namespace game {
namespace {

constexpr tw::Color PriceAffordable{1, 1, 1, 1};
constexpr tw::Color PriceTooDear{0.95f, 0.25f, 0.22f, 1};

}  // namespace

// ---- one boost ----

void BoostsShopItem::Awake() {
    diamondChanged = Events::Listen(Texts::EventUpdateDiamond, [this] { OnUpdatePrice(); });
}

void BoostsShopItem::OnDestroy() {
    // The listener captures this row, so the subscription must not outlive it.
    diamondChanged.Reset();
}

void BoostsShopItem::OnEnable() {
    UpdateCoinCount();
}

void BoostsShopItem::Init(const BoostsShopStaticData& record) {
    currentData = record;
    hasRecord = true;
    panel_parts::SetText(TextDesc1, record.Desc1);
    panel_parts::SetSprite(ImgIcon, tw::Resources::LoadSprite(record.IconPath));
    if (ImgIcon && ImgIcon->Sprite) {
        ImgIcon->SetNativeSize();
    }
    UpdateCoinCount();
    panel_parts::SetText(TextDesc2, record.Desc2);
    panel_parts::SetText(TextPrice, std::to_string(record.DiamondPrice));
    OnUpdatePrice();
}

// Earnings per second times the record's seconds: at 50 coins a second, 14400 seconds pay 720000.
// Without a record it is 0.
double BoostsShopItem::CoinCount() const {
    return hasRecord ? UserData::GetTotalEarningPerSec() * double(currentData.Seconds) : 0;
}

void BoostsShopItem::UpdateCoinCount() {
    if (hasRecord) {
        panel_parts::SetText(TextCoinCount, MathUtils::GetSpecialUnitNumber(CoinCount()));
    }
}

void BoostsShopItem::OnUpdatePrice() {
    if (hasRecord && TextPrice) {
        // A price equal to the balance counts as affordable, matching the test in OnClickBuy.
        TextPrice->Color = currentData.DiamondPrice <= UserData::CurrentDiamond ? PriceAffordable : PriceTooDear;
    }
}

void BoostsShopItem::OnClickBuy() {
    if (!hasRecord) {
        return;
    }
    if (UserData::CurrentDiamond >= currentData.DiamondPrice) {
        // Calculated once, so the coins credited and the amount in the message agree.
        const double coins = CoinCount();
        GameDataManager::AddCoin(coins);
        GameDataManager::AddDiamond(-currentData.DiamondPrice);
        MessageBoxParameter message;
        message.Sprite = tw::Resources::LoadSprite(Texts::CoinMorePath);
        message.Desc = "X" + MathUtils::GetSpecialUnitNumber(coins);
        Events::Send(Texts::EventShowMessageBoxPanel, message);
    } else {
        Events::Send(Texts::EventOnDiamondNotEnough);
    }
    ui::PlayClickSound();
}

// ---- the panel ----

void BoostsShopPanel::Awake() {
    InitItems();
}

void BoostsShopPanel::InitItems() {
    // Existing rows block a second build, which would duplicate them; a missing parent or template
    // leaves the list empty, so a later call can still fill it.
    if (!Content || !ItemTemplate || !items.empty()) {
        return;
    }
    for (const BoostsShopStaticData& record : StaticDatas::BoostShopStaticDatas) {
        BoostsShopItem* item = ItemTemplate(Content);
        item->Init(record);
        items.push_back(item);
    }
}

void BoostsShopPanel::OnClickBtnClose() {
    RaiseClose();
    ui::PlayClickSound();
}

}  // namespace game
