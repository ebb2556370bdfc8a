/*
 * Exchanges watched reward videos for diamonds and coins, using two separate counters in UserData.
 * The pack rows share DiamondShopVideoSeenCount, and a change to it is broadcast so that the rows
 * update together; the cycle reward has its own CycleRewardVideoSeenCount, shown by the panel.
 * Start builds one row per pack, and OnEnable refreshes whatever rows exist. Both claims check the
 * count again, subtract the price and then grant the reward.
 */
#include "game/meta/DiamondShopPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/EasyDiamondParameter.h"
#include "game/data/MathUtils.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/data/MessageBoxParameter.h"
#include "game/meta/PanelParts.h"
#include "game/player/GameDataManager.h"
#include "game/player/RewardLedger.h"
#include "game/player/UserData.h"
#include "game/scenes/UiKit.h"
#include "game/services/RewardVideo.h"

namespace game {
namespace {

std::string Times(int count) {
    return "X" + std::to_string(count);
}

}  // namespace

// ---------------------------------------------------------------- a pack row

void DiamondShopItem::Awake() {
    videoChanged = Events::Listen(Texts::EventOnDiamondShopVideoChange, [this] { OnVideoCountChange(); });
}

void DiamondShopItem::OnDestroy() {
    // The handler holds a plain pointer to the row, so the subscription has to end with it.
    videoChanged.Reset();
}

void DiamondShopItem::Init(const DiamondShopStaticData& data) {
    // Stored first, because OnVideoCountChange compares against it.
    currentData = data;
    panel_parts::SetText(TextDesc, FormatText(Texts::String_DiamondShopItemDesc, std::to_string(data.VideoCount)));
    panel_parts::SetText(TextDiamondCount, "X" + MathUtils::GetSpecialUnitNumber(data.DiamondCount));
    panel_parts::SetSprite(ImgIcon, ui::LoadSprite(data.IconPath));
    OnVideoCountChange();
}

void DiamondShopItem::OnVideoCountChange() {
    const int seen = UserData::DiamondShopVideoSeenCount;
    panel_parts::SetText(TextAlready, FormatText(Texts::String_DiamondShopItemAlready, std::to_string(seen)));
    // The rows draw on one shared count. With 4 videos seen, packs of 3 and 4 both offer their
    // diamonds; claiming the 3 leaves 1, and both go back to the video button.
    const bool enough = seen >= currentData.VideoCount;
    panel_parts::SetShown(BtnVideo, !enough);
    panel_parts::SetShown(BtnGet, enough);
}

void DiamondShopItem::OnClickVideo() {
    GameHelper::PlayRewardVideo(
        [] {
            // The callback captures nothing, so it does not need the row to exist when the video
            // ends. The count is saved before the rows are told.
            ++UserData::DiamondShopVideoSeenCount;
            UserData::SaveUsreData();
            Events::Send(Texts::EventOnDiamondShopVideoChange);  // every row refreshes
            ui::PlayClickSound();
        },
        {}, {}, Texts::VideoParameterBuyDiamond);
}

void DiamondShopItem::OnClickGet() {
    ui::PlayClickSound();
    if (UserData::DiamondShopVideoSeenCount < currentData.VideoCount) {
        return;  // a second tap before the row refreshed
    }
    UserData::DiamondShopVideoSeenCount -= currentData.VideoCount;
    // The spent videos and the diamonds they bought are saved together; the diamonds
    // land with their icons.
    RewardLedger::PayAfter(RewardLedger::Owe(RewardType::Diamond, currentData.DiamondCount), RewardLedger::FlightSeconds);
    // The shared count has dropped, so other rows may no longer be affordable and must switch
    // their buttons too.
    Events::Send(Texts::EventOnDiamondShopVideoChange);
    const tw::Vector3 from = ImgIcon ? ImgIcon->GetTransform().Position() : GetTransform().Position();
    Events::Send(Texts::EventSpawnUIDiamonds,
                 EasyDiamondParameter{from, GameDataManager::DiamondCounterPosition(), DiamondSpawnerType::Diamond});
}

// ---------------------------------------------------------------- the panel

void DiamondShopPanel::Awake() {
    videoCountChanged = Events::Listen(Texts::EventOnVideoCountChange, [this] { OnVideoCountChange(); });
}

void DiamondShopPanel::OnDestroy() {
    videoCountChanged.Reset();
}

void DiamondShopPanel::Start() {
    panel_parts::SetText(TextDiamond, Times(StaticDatas::CycleRewardDiamond));
    // The division by the 86400 seconds of a day keeps whole days: 172800 shows X2, and 90000
    // shows X1.
    panel_parts::SetText(TextEarningTime, Times(StaticDatas::CycleRewardCoinSeconds / 86400) + " 天额外收入");
    panel_parts::SetText(TextDesc,
                         FormatText(Texts::String_CycleRewardDesc, std::to_string(StaticDatas::CycleRewardVideoCount)));
    OnVideoCountChange();
    // Without a template or a parent no rows are built, but the cycle reward above still works.
    if (!ItemTemplate || !Content) {
        return;
    }
    for (const DiamondShopStaticData& pack : StaticDatas::DiamondShopStaticDatas) {
        DiamondShopItem* item = ItemTemplate(Content);
        item->Init(pack);
        items.push_back(item);
    }
}

void DiamondShopPanel::OnEnable() {
    // Picks up counts that changed while the panel was hidden. Until Start has built the rows, the
    // loop below has nothing to do.
    OnVideoCountChange();
    for (DiamondShopItem* item : items) {
        item->OnVideoCountChange();
    }
}

void DiamondShopPanel::OnVideoCountChange() {
    const int seen = UserData::CycleRewardVideoSeenCount;
    const int needed = StaticDatas::CycleRewardVideoCount;
    // The bar stops at full while the text keeps counting: 7 seen of 5 fills it and reads "7/5".
    // The needed count must be above zero, as it is the divisor.
    panel_parts::SetFill(ImgProgress, std::min(1.0f, float(seen) / float(needed)));
    panel_parts::SetText(TextTimes, std::to_string(seen) + "/" + std::to_string(needed));
    if (BtnGet) {
        const bool due = seen >= needed;
        BtnGet->Interactable = due;
        // Grey until due, so the claim does not look ready before it is.
        if (auto* face = BtnGet->GetGameObject().GetComponent<tw::Image>()) {
            face->Effects.Tint = due ? tw::TintMode::None : tw::TintMode::Grey;
        }
    }
}

void DiamondShopPanel::OnClickGetCycleReward() {
    ui::PlayClickSound();
    // Checked here as well as through the button's state, so the count cannot drop below zero.
    if (UserData::CycleRewardVideoSeenCount < StaticDatas::CycleRewardVideoCount) {
        return;
    }
    UserData::CycleRewardVideoSeenCount -= StaticDatas::CycleRewardVideoCount;  // extra videos carry over
    GameDataManager::AddDiamond(StaticDatas::CycleRewardDiamond);
    // The coins are the earnings of that many seconds at the current rate: 86400 seconds at 10 per
    // second give 864000. Unlike a pack's diamonds, both rewards are added at once and saved
    // together with the reduced count.
    GameDataManager::AddCoin(double(StaticDatas::CycleRewardCoinSeconds) * UserData::GetTotalEarningPerSec());
    UserData::SaveUsreData();
    // Called directly, since no event is sent for this change.
    OnVideoCountChange();
    MessageBoxParameter message;
    message.Sprite = ui::LoadSprite(Texts::VIPRewardIconPath);
    message.Desc = Times(StaticDatas::CycleRewardDiamond);
    Events::Send(Texts::EventShowMessageBoxPanel, std::move(message));
}

void DiamondShopPanel::OnClickBtnClose() {
    RaiseClose();
    ui::PlayClickSound();
}

}  // namespace game
