/*
 * Fills the drone hangar and its row of items from the static drone table and the player's
 * records. Init builds the row once, refreshes every item on each later opening, then announces
 * the drone to show with EventOnSelectedDrone. A tap and a finished upgrade send that same event,
 * and the panel and its items each redraw themselves on hearing it instead of calling one another.
 * The subscriptions are made in Awake, so Awake has to run before Init sends, or the details stay
 * unfilled. Guide steps are fed from here too, with the controls they point at and the clicks they
 * wait for.
 */
#include "game/meta/DronePanel.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/data/MathUtils.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/meta/GuideManager.h"
#include "game/meta/PanelParts.h"
#include "game/player/UserData.h"
#include "game/scenes/UiKit.h"

namespace game {
namespace {

std::string Coloured(std::string_view colour, const std::string& text) {
    return "<color=" + std::string(colour) + ">" + text + "</color>";
}

constexpr std::string_view coinColour = "#FFBF65FF";
constexpr std::string_view diamondColour = "#3AD6E6FF";

// The cast drops the fraction instead of rounding, so 12.9 reads "12"; the value has to fit a long
// long.
std::string WholeNumber(double value) {
    return std::to_string(static_cast<long long>(value));
}

// Damage a second with one decimal: an early drone's few points and what a level adds
// to them read as they are.
std::string OneDecimal(double value) {
    // Holds 29 characters before the decimal point; snprintf cuts anything longer instead of
    // writing past the end.
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// The task is taken by value so that the sequence owns it while suspended; a reference could
// outlive the caller's temporary.
tw::Sequence AtEndOfFrame(std::function<void()> task) {
    co_await tw::EndOfFrame();
    task();
}

}  // namespace

// ---------------------------------------------------------------- one drone of the row

float DroneItem::HueOf(int level) {
    return StaticDatas::DroneHue(level);
}

void DroneItem::Awake() {
    // Both callbacks capture this, so their subscriptions are kept in listeners and dropped in
    // OnDestroy.
    listeners.push_back(
        Events::Listen(Texts::EventOnSelectedDrone, [this](const std::string& id) { OnSelectedDrone(id); }));
    listeners.push_back(Events::Listen(Texts::EventOnDroneUnlock, [this](const std::string& id) { UpdateImgBG(id); }));
}

void DroneItem::OnDestroy() {
    listeners.clear();
}

// Runs again each time the panel is initialised, so marks and hue catch up with changes made
// since. The selection mark starts on the drone in use; the event the panel sends afterwards moves
// it if another drone is shown.
void DroneItem::Init(const DroneStaticData& data, int index) {
    cacheDroneData = data;
    currentIndex = index;
    panel_parts::SetSprite(ImgIcon, ui::LoadSprite(std::string(Texts::DroneSpritePath) + data.Id));
    const bool inUse = data.Id == UserData::CurrentDroneId;
    panel_parts::SetShown(ImgUsed, inUse);
    panel_parts::SetShown(ImgSelected, inUse);
    UpdateImgBG(data.Id);
    RefreshHue();
}

void DroneItem::RefreshHue() {
    if (ImgIcon) {
        ImgIcon->Effects.HueShift = HueOf(UserData::GetDroneLevel(cacheDroneData.Id));
    }
}

// Also the handler of the unlock event, which reaches every item, hence the check that the id is
// this item's own. The new mark needs both ownership and an id not yet in ShownNewDroneIds.
void DroneItem::UpdateImgBG(const std::string& id) {
    if (id != cacheDroneData.Id) {
        return;
    }
    const bool owned = UserData::IsDroneOwned(id);
    if (ImgIcon) {
        ImgIcon->Effects.Tint = owned ? tw::TintMode::None : tw::TintMode::Grey;
    }
    panel_parts::SetShown(ImgBG, owned);
    panel_parts::SetShown(ImgLockedBG, !owned);
    panel_parts::SetShown(ImgLockIcon, !owned);
    const auto& seen = UserData::ShownNewDroneIds;
    panel_parts::SetShown(ImgNewWeapon, owned && std::find(seen.begin(), seen.end(), id) == seen.end());
}

void DroneItem::OnClickSelect() {
    ui::PlayClickSound();
    const std::string id = cacheDroneData.Id;
    if (UserData::SelectDrone(id)) {
        auto& seen = UserData::ShownNewDroneIds;
        if (std::find(seen.begin(), seen.end(), id) == seen.end()) {
            // The id has to be recorded before UpdateImgBG, which reads this list to decide
            // whether the new mark stays. The search above keeps a second tap from adding it
            // twice.
            seen.push_back(id);
            UpdateImgBG(id);
            Events::Send(Texts::EventUpdateMainDroneNew);
        }
    }
    Events::Send(Texts::EventOnSelectedDrone, id);  // a locked drone is shown, not put in use
    // Guide steps are tied to the place in the row, not to a drone id, and are told after the
    // selection has been announced, for a locked drone as well.
    if (currentIndex == 0) {
        GuideManager::Instance().OnGuideEvent(GuideEvent::ClickFirstDroneBtn);
    } else if (currentIndex == 1) {
        GuideManager::Instance().OnGuideEvent(GuideEvent::ClickSecondDroneBtn);
    }
}

// Every item hears every selection, so the old mark clears without anyone remembering which item
// had it. Shown and in use are separate: with A in use, tapping a locked B moves the selection
// mark to B while A keeps its in-use mark.
void DroneItem::OnSelectedDrone(const std::string& id) {
    const bool shown = id == cacheDroneData.Id;
    panel_parts::SetShown(ImgSelected, shown);
    panel_parts::SetShown(ImgUsed, cacheDroneData.Id == UserData::CurrentDroneId);
    // An upgrade announces the same drone again, and its new level may have a new hue.
    if (shown) {
        RefreshHue();
    }
}

// ---------------------------------------------------------------- the hangar

void DronePanel::Awake() {
    selected = Events::Listen(Texts::EventOnSelectedDrone, [this](const std::string& id) { OnSelectedDrone(id); });
}

void DronePanel::OnDestroy() {
    selected.Reset();
}

// With 10 drones and 4 visible, 6 can scroll off: index 3 gives 3/6 = 0.5, and index 6 or higher
// gives 1. With 4 drones or fewer, no valid index is below the scrollable count, so the result is
// 1 and the division by zero is never reached.
float DronePanel::ScrollPositionFor(int index, int count) {
    const int scrollable = count - contentMaxCount;
    return index < scrollable ? float(index) / float(scrollable) : 1.0f;
}

void DronePanel::Init() {
    const std::vector<DroneStaticData>& drones = StaticDatas::DroneStaticDatas;
    // The flag is set only after the row is built, so a call made without a template or content
    // leaves building to a later one.
    if (!droneSRInited && ItemTemplate && DroneContent) {
        for (int i = 0; i < int(drones.size()); ++i) {
            DroneItem* item = ItemTemplate(DroneContent);
            tw::Button* button = item->GetGameObject().GetComponent<tw::Button>();
            if (button) {
                button->OnClick.AddListener([item] { item->OnClickSelect(); });
            }
            items.push_back(item);
        }
        droneSRInited = true;
        auto& guideObjects = GuideManager::Instance().GuideObjectDic;
        if (items.size() > 0) {
            guideObjects[GuideObject::FirstDroneBtn] = &items[0]->GetGameObject();
        }
        if (items.size() > 1) {
            guideObjects[GuideObject::SecondDroneBtn] = &items[1]->GetGameObject();
        }
    }
    for (int i = 0; i < int(items.size()) && i < int(drones.size()); ++i) {
        items[std::size_t(i)]->Init(drones[std::size_t(i)], i);
    }
    if (GroupUpgradeMoney) {
        GuideManager::Instance().GuideObjectDic[GuideObject::UpgradeDroneBtn] = &GroupUpgradeMoney->GetGameObject();
    }

    // Stays 0 when the current drone is not owned, matching the first drone announced in that
    // case.
    int shown = 0;
    if (UserData::IsDroneOwned(UserData::CurrentDroneId)) {
        const auto at = std::find_if(drones.begin(), drones.end(),
                                     [](const DroneStaticData& d) { return d.Id == UserData::CurrentDroneId; });
        shown = at == drones.end() ? 0 : int(at - drones.begin());
        Events::Send(Texts::EventOnSelectedDrone, UserData::CurrentDroneId);
    } else if (!drones.empty()) {
        Events::Send(Texts::EventOnSelectedDrone, drones.front().Id);
    }
    const float position = ScrollPositionFor(shown, int(drones.size()));
    // The row may be destroyed before the end of the frame, so the delayed task holds it weakly
    // and checks it.
    tw::WeakRef<tw::ScrollRect> row(DroneSR);
    StartSequence(AtEndOfFrame([row, position] {
        if (row) {
            row->SetHorizontalNormalizedPosition(position);
        }
    }));
    // Sent last, when the buttons that a step may point at are already registered.
    GuideManager::Instance().OnGuideEvent(GuideEvent::OpenDronePanel);
}

// An unknown id leaves the panel showing the previous drone.
void DronePanel::OnSelectedDrone(const std::string& droneId) {
    const DroneStaticData* data = StaticDatas::DroneStaticDataDic.Find(droneId);
    if (!data) {
        return;
    }
    showDroneId = droneId;
    showDroneData = *data;
    showDroneLevel = UserData::GetDroneLevel(droneId);
    const DroneLevelData* row = StaticDatas::GetDroneLevelInfo(droneId, showDroneLevel);
    // Levels are stored from 0 and displayed from 1.
    panel_parts::SetText(TextLV, std::string(Texts::String_LVPoint) + " " +
                                     Coloured("#FEAD00FF", std::to_string(showDroneLevel + 1)));
    panel_parts::SetText(TextDesc, data->Desc);
    panel_parts::SetSprite(ImgShowDrone, ui::LoadSprite(std::string(Texts::DroneSpritePath) + droneId));
    const bool owned = UserData::IsDroneOwned(droneId);
    if (ImgShowDrone) {
        ImgShowDrone->Effects.HueShift = DroneItem::HueOf(showDroneLevel);
        ImgShowDrone->Effects.Tint = owned ? tw::TintMode::None : tw::TintMode::Grey;
    }

    // An owned drone with no level row takes the locked view below, since there are no stats to
    // print.
    if (owned && row) {
        panel_parts::SetShown(GroupUnlock, false);
        panel_parts::SetShown(GroupUpgrade, true);
        panel_parts::SetText(TextStrength, MathUtils::GetSpecialUnitNumber(row->Strength));
        const double firepower = StaticDatas::DroneFirepower(*data, *row);
        panel_parts::SetText(TextFire, OneDecimal(firepower));
        const bool top = UserData::CheckDroneMaxLevel(droneId, showDroneLevel);
        panel_parts::SetShown(TextStrengthAdditional, !top);
        panel_parts::SetShown(TextFireAdditional, !top);
        panel_parts::SetShown(GroupUpgradeMoney, !top);
        panel_parts::SetShown(GroupMax, top);
        if (!top) {
            // The current level's row holds the price of leaving it, and coins win if both prices
            // are set.
            if (row->Coins > 0) {
                panel_parts::SetSprite(ImgUpgradeMoney, ui::LoadSprite(Texts::MoneyCoinPath));
                panel_parts::SetText(TextUpgradeMoney, Coloured(coinColour, MathUtils::GetSpecialUnitNumber(row->Coins)));
            } else if (row->Diamond > 0) {
                panel_parts::SetSprite(ImgUpgradeMoney, ui::LoadSprite(Texts::MoneyDiamondPath));
                panel_parts::SetText(TextUpgradeMoney, Coloured(diamondColour, WholeNumber(row->Diamond)));
            }
            // The gains are differences between the two rows: firepower going from 12.5 to 14.0
            // reads "+1.5".
            if (const DroneLevelData* next = StaticDatas::GetDroneLevelInfo(droneId, showDroneLevel + 1)) {
                panel_parts::SetText(TextFireAdditional,
                                     "+" + OneDecimal(StaticDatas::DroneFirepower(*data, *next) - firepower));
                panel_parts::SetText(TextStrengthAdditional,
                                     "+" + MathUtils::GetSpecialUnitNumber(next->Strength - row->Strength));
            }
        }
        RefreshStand();
        return;
    }
    panel_parts::SetShown(GroupUnlock, true);
    panel_parts::SetShown(GroupUpgrade, false);
    // May still be visible from a drone at top level shown before.
    panel_parts::SetShown(GroupMax, false);
    UserData::CheckDroneCanUnlock(droneId);
    panel_parts::SetText(TextUnlockLevel, FormatText(Texts::String_DroneUnlockPassLevel, std::to_string(data->UnlockLevel)));
    // Diamonds are shown only when there is no coin price: 0 coins and 50 diamonds reads "50" in
    // the diamond colour, while 0 of both falls to the coin side.
    if (data->Coins <= 0 && data->Diamond > 0) {
        panel_parts::SetSprite(ImgUnlockMoney, ui::LoadSprite(Texts::MoneyDiamondPath));
        panel_parts::SetText(TextUnlockMoney, Coloured(diamondColour, WholeNumber(data->Diamond)));
    } else {
        panel_parts::SetSprite(ImgUnlockMoney, ui::LoadSprite(Texts::MoneyCoinPath));
        panel_parts::SetText(TextUnlockMoney, Coloured(coinColour, MathUtils::GetSpecialUnitNumber(data->Coins)));
    }
}

void DronePanel::OnClickUpgrade() {
    ui::PlayClickSound();
    // Sent before the outcome is known, so the guide hears the click even if the upgrade is
    // refused.
    GuideManager::Instance().OnGuideEvent(GuideEvent::ClickUpgradeDroneBtn);
    if (showDroneId.empty() || !UserData::IsDroneOwned(showDroneId)) {
        return;
    }
    switch (UserData::UpgradeDrone(showDroneId)) {
        case UserData::DroneUpgrade::Done:
            Events::Send(Texts::EventOnSelectedDrone, showDroneId);  // the panel and the items refresh
            RefreshStand();
            break;
        case UserData::DroneUpgrade::NotAffordable:
            // Short of coins or diamonds: the diamond shop is offered either way.
            OnClickClose();
            Events::Send(Texts::EventOnDiamondNotEnough);
            break;
        case UserData::DroneUpgrade::AtCarLevel:
            Events::Send(Texts::EventShowTipMessage, std::string(Texts::String_DroneLevelTip));
            break;
    }
}

// Passes the drone in use, not the one shown, so looking at a locked drone leaves the stand alone.
void DronePanel::RefreshStand() const {
    if (ShowOnStand) {
        ShowOnStand(UserData::CurrentDroneId);
    }
}

void DronePanel::OnClickClose() {
    Hide();
    ui::PlayClickSound();
}

}  // namespace game
