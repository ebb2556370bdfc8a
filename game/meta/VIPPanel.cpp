/*
 * Shows the player's VIP standing: the maxima of the top level, the progress in watched videos and
 * two columns comparing the current level with the next. Init redraws everything and picks the
 * video or the claim button, while UpdateTextRemainTimes redraws just the progress and the
 * columns, which is what a finished video calls. Levels are taken to be numbered from 1 up to the
 * size of the table.
 */
#include "game/meta/VIPPanel.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/data/NumberText.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/meta/PanelParts.h"
#include "game/player/UserData.h"
#include "game/scenes/UiKit.h"
#include "game/services/RewardVideo.h"

namespace game {
namespace {

std::string LevelText(int level) {
    return "VIP" + std::to_string(level);
}

}  // namespace

std::string VIPPanel::PercentText(float bonus) {
    // The bonus is a fraction on top of the base value, so 0.5 gives (0.5 + 1) * 100 and reads
    // "150%".
    return NumberText::General((bonus + 1.0f) * 100.0f) + "%";
}

void VIPColumn::Show(const VIPData* level) {
    using panel_parts::SetShown;
    using panel_parts::SetText;
    SetShown(GroupOfflineEarning, level != nullptr);
    SetShown(GroupSpeed, level != nullptr);
    SetShown(ItemDiamond, level != nullptr);
    // A level without extra places hides this item instead of showing a zero.
    SetShown(ItemVacancy, level != nullptr && level->Vacancy > 0);
    // A null level means an empty column. The groups are hidden by now, so their old texts can
    // stay.
    if (!level) {
        return;
    }
    SetText(TextOfflineEarning, VIPPanel::PercentText(level->OfflineEarning));
    SetText(TextSpeed, VIPPanel::PercentText(level->Speed));
    SetText(TextDiamond, std::to_string(level->Diamond));
    SetText(TextVacancy, std::to_string(level->Vacancy));
}

void VIPPanel::Init() {
    const std::vector<VIPData>& levels = StaticDatas::VIPDatas;
    if (!levels.empty()) {
        // Speed, places and offline earnings come from the last entry, so the table has to end
        // with the highest level. Diamonds are added up over the levels instead: 10, 20 and 30
        // read 60.
        const VIPData& top = levels.back();
        int diamonds = 0;
        for (const VIPData& level : levels) {
            diamonds += level.Diamond;
        }
        panel_parts::SetText(TextMaxSpeed, FormatText(Texts::String_VIPPanelMaxSpeedDesc,
                                                      NumberText::General((top.Speed + 1.0f) * 100.0f)));
        panel_parts::SetText(TextMaxVacancy,
                             FormatText(Texts::String_VIPPanelMaxVacancyDesc, std::to_string(top.Vacancy)));
        panel_parts::SetText(TextMaxDiamond,
                             FormatText(Texts::String_VIPPanelMaxDiamondDesc, std::to_string(diamonds)));
        panel_parts::SetText(TextMaxOfflineEarning,
                             FormatText(Texts::String_VIPPanelMaxOfflineEarningDesc,
                                        NumberText::General((top.OfflineEarning + 1.0f) * 100.0f)));
    }
    const bool claimable = UserData::CheckNewVIPLevel();
    panel_parts::SetShown(BtnVideo, !claimable);
    panel_parts::SetShown(BtnGetReward, claimable);
    UpdateTextRemainTimes();
}

void VIPPanel::UpdateTextRemainTimes() {
    const int level = UserData::VIPLevel;
    const int seen = UserData::VIPVideoSeenCount;
    const int count = int(StaticDatas::VIPDatas.size());
    const VIPData* current = StaticDatas::VIPLevelDataDic.Find(level);
    panel_parts::SetText(TextCurrentVIPLevel, LevelText(level));
    // At the top there is no next step: the bar is full, nothing remains and the right column is
    // empty.
    if (level >= count) {
        panel_parts::SetText(TextNextVipLevel, "MAX");
        panel_parts::SetFill(ImgRemainProgress, 1);
        panel_parts::SetText(TextRemainDesc, FormatText(Texts::String_VIPPanelRemainDesc, "0"));
        panel_parts::SetText(TextRemainTimes, "0");
        Left.Show(current);
        Right.Show(nullptr);
        return;
    }
    const VIPData* next = StaticDatas::VIPLevelDataDic.Find(level + 1);
    panel_parts::SetText(TextNextVipLevel, LevelText(level + 1));
    // Progress within the step from the current level to the next one.
    const int from = level >= 1 && current ? current->VideoCost : 0;
    // Video costs are running totals, so the step is their difference. With costs 10 and 25 and 16
    // videos seen, 6 of 15 are done, the bar stands at 0.4 and 9 remain. If the next level is not
    // found the step is zero.
    const int to = next ? next->VideoCost : from;
    const int done = std::max(0, seen - from);
    const int needed = to - from;
    // The test avoids a division by zero for a step of no length, and the cap holds the bar at
    // full when more videos were seen than the step needs.
    panel_parts::SetFill(ImgRemainProgress, needed > 0 ? std::min(1.0f, float(done) / float(needed)) : 1.0f);
    const std::string remain = std::to_string(std::max(0, needed - done));
    panel_parts::SetText(TextRemainDesc, FormatText(Texts::String_VIPPanelRemainDesc, remain));
    panel_parts::SetText(TextRemainTimes, remain);
    // Below level 1 the left column is empty, as there is no level to compare with yet.
    Left.Show(level >= 1 ? current : nullptr);
    Right.Show(next);
}

void VIPPanel::OnClickVideo() {
    // The rewarded-video flow counts the video for VIP before this runs.
    tw::WeakRef<VIPPanel> self(this);
    GameHelper::PlayRewardVideo(
        [self] {
            if (VIPPanel* panel = self.Get()) {
                panel->UpdateTextRemainTimes();
            }
            ui::PlayClickSound();
        },
        {}, {}, Texts::VideoParameterBuyVIP);
}

void VIPPanel::OnClickGetReward() {
    // The reward starts from the claim button, or from the panel itself when the layout has no
    // such button.
    const tw::Vector3 from =
        BtnGetReward ? BtnGetReward->GetTransform().Position() : GetTransform().Position();
    UserData::GetVIPReward(from);
    // Runs after the claim so that the level, the progress and the choice of button are read from
    // the player data as the claim left it.
    Init();
    Events::Send(Texts::EventUpdateMainPanelVIPTip);
    ui::PlayClickSound();
}

void VIPPanel::OnClickClose() {
    RaiseClose();
    ui::PlayClickSound();
}

}  // namespace game
