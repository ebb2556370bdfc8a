/*
 * Builds a window of test buttons that change the player state, and carries out their actions.
 * BuildDebugMenu lays out the toggle button and the hidden window, then hands the window and the
 * clock note to the component, whose methods the buttons call. Coins, diamonds and videos go
 * through the shared game functions, while the fight level and the reset change the state, save it
 * and reload the main scene. The time buttons move the clock and refresh the note.
 */
#include "game/scenes/DebugMenu.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/WallClock.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Text.h"
#include "game/board/UIManager.h"
#include "game/data/MathUtils.h"
#include "game/data/Texts.h"
#include "game/player/GameDataManager.h"
#include "game/player/UserData.h"
#include "game/scenes/UiKit.h"
#include "game/services/RewardVideo.h"

namespace game {

// The corner button and the close button both come here, so one handler opens and closes the
// window.
void DebugMenu::OnClickToggle() {
    if (Window) {
        Window->SetActive(!Window->ActiveSelf());
    }
    ui::PlayClickSound();
}

void DebugMenu::AddCoins(double coins) {
    GameDataManager::AddCoin(coins);
}

void DebugMenu::AddDiamonds(double diamonds) {
    GameDataManager::AddDiamond(diamonds);
}

void DebugMenu::CountVideos(int videos) {
    // As if each had been watched to its end: VIP, the cycle reward and the quests count it.
    for (int i = 0; i < videos; ++i) {
        GameHelper::OnVideoPlaySucceed();
    }
    tw::Log::Info("debug: {} rewarded videos counted as watched", videos);
}

void DebugMenu::TravelSeconds(double seconds) {
    // The game was last seen now; then the clock jumps, as after a real absence.
    UserData::OfflineTime = MathUtils::GetCurrentTimeSecond();
    // The jump must follow the stamp above: moving on by 3600 s then leaves an absence of one hour
    // for the offline earnings, while stamping afterwards would leave none.
    tw::OffsetWallClock::Installed().AddSeconds(seconds);
    tw::Log::Info("debug: the wall clock moved {} s on (offset {} s)", seconds,
                  tw::OffsetWallClock::Installed().OffsetSeconds());
    ShowClockNote();
    // A scene without a UIManager has nowhere to show the earnings, but the clock has moved all
    // the same.
    if (UIManager::Instance) {
        UIManager::Instance->CheckAndShowOfflineEarning();
    }
}

namespace {

// "1天2小时" for an offset of 93600 s, "无" for none.
std::string OffsetText(double seconds) {
    const long long total = std::llround(seconds);
    const long long days = total / 86400, hours = total % 86400 / 3600, minutes = total % 3600 / 60;
    std::string text;
    if (days > 0) {
        text += std::to_string(days) + "天";
    }
    if (hours > 0) {
        text += std::to_string(hours) + "小时";
    }
    // An offset under a minute is shown as one minute, so 30 s does not read as none. After a
    // larger unit the leftover seconds are dropped: 3630 s shows one hour only.
    if (minutes > 0 || (text.empty() && total > 0)) {
        text += std::to_string(std::max(minutes, 1LL)) + "分钟";
    }
    return text.empty() ? "无" : "+" + text;
}

}  // namespace

void DebugMenu::ShowClockNote() {
    if (ClockNote) {
        ClockNote->SetText("时间按钮只拨快本次运行的时钟（当前：" + OffsetText(tw::Clock::OffsetSeconds()) +
                           "）\n存档始终记真实时间，下次启动即恢复");
    }
}

void DebugMenu::AddFightLevel(int delta) {
    // The level stops at 1, so lowering it from there changes nothing.
    UserData::CurrentFightLevel = std::max(1, UserData::CurrentFightLevel + delta);
    GameDataManager::SaveUserDatas();
    // The main panel reads the fight level when the scene starts.
    tw::SceneManager::LoadScene(Texts::SceneNameMain);
}

void DebugMenu::ResetSave() {
    tw::Log::Info("debug: the save is reset to a new player's");
    // The order matters: once the store is empty, loading puts the defaults into memory, and the
    // save then writes those. Saving without the load would write the old values back.
    tw::Settings::DeleteAll();
    tw::Settings::Save();
    UserData::LoadUserData();
    GameDataManager::SaveUserDatas();
    tw::SceneManager::LoadScene(Texts::SceneNameMain);
}

DebugMenu* BuildDebugMenu(tw::Transform* canvas) {
    tw::GameObject* root = ui::MakeNode(canvas, "DebugMenu", ui::Fill());
    auto* menu = root->AddComponent<DebugMenu>();
    ui::MakeButton(
        &root->GetTransform(), "BtnDebug", ui::Art::ButtonGrey, ui::At({-16, -390}, {130, 64}, ui::TopRight),
        [menu] { menu->OnClickToggle(); }, "调试", 30);

    tw::Image* window =
        ui::MakeImage(&root->GetTransform(), "Window", ui::Art::PanelBackground, ui::At({0, 0}, {760, 1040}));
    menu->Window = &window->GetGameObject();
    tw::Transform* w = &window->GetTransform();
    ui::MakeText(w, "Title", "调试菜单", ui::At({0, -60}, {600, 80}, ui::Top), ui::InkText(48));
    struct Action {
        const char* name;
        const char* caption;
        std::function<void()> run;
    };
    const Action actions[] = {
        {"BtnCoins", "金币 +10万", [menu] { menu->AddCoins(1e5); }},
        {"BtnCoinsMore", "金币 +1亿", [menu] { menu->AddCoins(1e8); }},
        {"BtnDiamonds", "钻石 +100", [menu] { menu->AddDiamonds(100); }},
        {"BtnVideos", "视频 +5", [menu] { menu->CountVideos(5); }},
        {"BtnMinute", "时间 +1分钟", [menu] { menu->TravelSeconds(60); }},
        {"BtnHour", "时间 +1小时", [menu] { menu->TravelSeconds(3600); }},
        {"BtnDay", "时间 +1天", [menu] { menu->TravelSeconds(86400); }},
        {"BtnFightUp", "关卡 +1", [menu] { menu->AddFightLevel(1); }},
        {"BtnFightDown", "关卡 -1", [menu] { menu->AddFightLevel(-1); }},
        {"BtnReset", "重置存档", [menu] { menu->ResetSave(); }},
    };
    // The buttons run in two columns, left to right and then down. Ten of them fill five rows from
    // y = -150 to -750, which leaves column at 0 and y at -900, where the note goes. With an
    // eleventh, the row at -900 would be half full and the note would move to -1050.
    float y = -150;
    int column = 0;
    for (const Action& action : actions) {
        // The view compares the characters; comparing the two char pointers would not.
        const bool danger = std::string_view(action.name) == "BtnReset";
        ui::MakeButton(w, action.name, danger ? ui::Art::ButtonRed : ui::Art::ButtonBlue,
                       ui::At({column == 0 ? -170.0f : 170.0f, y}, {310, 120}, ui::Top), action.run,
                       action.caption, 36);
        if (++column == 2) {
            column = 0;
            y -= 150;
        }
    }
    const float noteY = column == 0 ? y : y - 150;  // below the last row of buttons
    menu->ClockNote =
        ui::MakeText(w, "ClockNote", "", ui::At({0, noteY + 10}, {700, 110}, ui::Top), ui::InkText(30));
    // The text was created empty and is filled once ClockNote is set, since ShowClockNote does
    // nothing before that.
    menu->ShowClockNote();
    ui::MakeButton(w, "BtnClose", ui::Art::Close, ui::At({20, 20}, {100, 100}, ui::TopRight),
                   [menu] { menu->OnClickToggle(); });
    menu->Window->SetActive(false);
    return menu;
}

}  // namespace game
