/*
 * Shows one upgrade step of the shop and sells it for diamonds. Init binds the row to a record and
 * may be called again when the row is reused. The row keeps no state of its own: CurrentState
 * compares the record's level with the player's bought steps, UpdatePrice redraws from that, and
 * OnClickBuy tests it again before selling.
 */
#include "game/board/OtherShopItem.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/PlaneShopPanel.h"
#include "game/data/MathUtils.h"
#include "game/data/NumberText.h"
#include "game/data/Texts.h"
#include "game/meta/GuideManager.h"
#include "game/meta/PanelParts.h"
#include "game/player/GameDataManager.h"
#include "game/player/SoundEffects.h"
#include "game/player/UserData.h"

namespace game {
namespace {

// The row of the first bar counter step is where the tutorial points for the first upgrade.
constexpr std::string_view firstGuidedItemId = "BarCounter_01";

int BoughtSteps(ShopOthersType type) {
    return type == ShopOthersType::Discount ? UserData::UnlockedDiscountLevel : UserData::UnlockedBarCounterLevel;
}

}  // namespace

void OtherShopItem::Awake() {
    // A diamond event can arrive before Init has run; the hasRecord test in UpdatePrice covers
    // that.
    diamondChanged = Events::Listen(Texts::EventUpdateDiamond, [this] { UpdatePrice(); });
}

void OtherShopItem::OnDestroy() {
    diamondChanged.Reset();
}

void OtherShopItem::Init(const ShopOthersStaticData& record, PlaneShopPanel* shop) {
    auto& guideObjects = GuideManager::Instance().GuideObjectDic;
    // The guide dictionary holds a plain pointer to the button's object. A reused row removes the
    // entry only if it points to its own button, so an entry set by another row survives.
    if (record.Id == firstGuidedItemId && BtnBuy) {
        guideObjects[GuideObject::ShopPanelOtherFirstItem] = &BtnBuy->GetGameObject();
    } else if (auto first = guideObjects.find(GuideObject::ShopPanelOtherFirstItem);
               BtnBuy && first != guideObjects.end() && first->second == &BtnBuy->GetGameObject()) {
        // A recycled row that showed the first step no longer does.
        guideObjects.erase(first);
    }
    // Raised after the dictionary is up to date, so a guide step that reacts can find the button.
    GuideManager::Instance().OnGuideEvent(GuideEvent::OtherShopInitOver);

    parentPlaneShop = shop;
    othersStaticData = record;
    hasRecord = true;
    panel_parts::SetSprite(ImgIcon, tw::Resources::LoadSprite(std::string(Texts::ShopOthersSpriteRootPath) + record.Id));
    if (ImgIcon && ImgIcon->Sprite) {
        ImgIcon->SetNativeSize();
    }
    const bool discount = record.Type == ShopOthersType::Discount;
    const std::string level = std::to_string(record.Level);
    // The record stores a fraction and the text shows percent: 0.5 reads 50.
    const std::string bonus = NumberText::General(record.Number * 100.0f);
    panel_parts::SetText(TextTitle, FormatText(discount ? Texts::String_DiscountItemTitle
                                                        : Texts::String_BarCounterItemTitle,
                                               level));
    panel_parts::SetText(TextDesc, FormatText(discount ? Texts::String_DiscountItemDesc
                                                       : Texts::String_BarCounterItemDesc,
                                              bonus));
    UpdatePrice();
}

// Steps are sold strictly in order within each type: with 2 bought, levels 1 and 2 are owned, 3 is
// next and 4 is locked.
OtherShopItem::State OtherShopItem::CurrentState() const {
    const int bought = BoughtSteps(othersStaticData.Type);
    if (othersStaticData.Level <= bought) {
        return State::Owned;
    }
    return othersStaticData.Level == bought + 1 ? State::Next : State::Locked;
}

void OtherShopItem::UpdatePrice() {
    if (!hasRecord) {
        return;
    }
    panel_parts::SetText(TextPrice, MathUtils::GetSpecialUnitNumber(othersStaticData.Price));
    const State state = CurrentState();
    panel_parts::SetShown(ImgOwned, state == State::Owned);
    panel_parts::SetShown(BtnBuy, state == State::Next);
    panel_parts::SetShown(ImgLocked, state == State::Locked);
}

void OtherShopItem::OnClickBuy() {
    // Only the next step has a button; a stale press on any other buys nothing.
    if (!hasRecord || CurrentState() != State::Next) {
        return;
    }
    if (UserData::CurrentDiamond >= othersStaticData.Price) {
        // The step counter goes up before the diamonds are taken, because a row redrawn by
        // EventUpdateDiamond reads that counter to decide what it shows.
        if (othersStaticData.Type == ShopOthersType::Discount) {
            ++UserData::UnlockedDiscountLevel;
            Events::Send(Texts::EventUpdateDiscount);
        } else {
            ++UserData::UnlockedBarCounterLevel;
            Events::Send(Texts::EventUpdateEarningSpeed);
        }
        GameDataManager::AddDiamond(-othersStaticData.Price);
        // The shop may be gone, hence the check. A refresh could also give this row another
        // record, so nothing after this call reads othersStaticData.
        if (PlaneShopPanel* shop = parentPlaneShop.Get()) {
            shop->OnClickGuideBtnOther();
        }
    } else {
        Events::Send(Texts::EventOnDiamondNotEnough);
    }
    // The guide hears of a press refused for lack of diamonds too, but not of the stale press
    // dropped above.
    GuideManager::Instance().OnGuideEvent(GuideEvent::OtherShopBuyItem);
    ui::PlayClickSound();
}

}  // namespace game
