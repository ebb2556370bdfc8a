/*
 * Drives the main board through one component that turns game events into panels and timed work.
 * Awake sets the timers and subscribes the handlers; Start then prepares the managers, pays for
 * time spent away, registers the tutorial's controls and leaves several tasks to the end of the
 * frame, when the rest of the scene has started. Panel requests go either through ActivePanelList,
 * where one panel hides the one below it, or beside that list. Update polls the back key, box
 * drops, the date and the earning window. Intervals inside a session use game time, while the
 * speed-up and time away use the wall clock.
 */
#include "game/board/UIManager.h"

#include <algorithm>
#include <random>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/board/BoostsShopPanel.h"
#include "game/board/CarLibraryPanel.h"
#include "game/board/CarModelController.h"
#include "game/board/EarningManager.h"
#include "game/board/FreeUpPanel.h"
#include "game/board/LevelPanel.h"
#include "game/board/MainPanel.h"
#include "game/board/NewUnlockPanel.h"
#include "game/board/OfflineEarningPanel.h"
#include "game/board/ParkingManager.h"
#include "game/board/ParkingPlace.h"
#include "game/board/PlaneShopPanel.h"
#include "game/board/SpeedUpPanel.h"
#include "game/data/MathUtils.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/meta/CommentPanel.h"
#include "game/meta/DiamondShopPanel.h"
#include "game/meta/DronePanel.h"
#include "game/meta/GuideManager.h"
#include "game/meta/MessageBoxPanel.h"
#include "game/data/MessageBoxParameter.h"
#include "game/meta/Panel.h"
#include "game/meta/QuestsManager.h"
#include "game/meta/QuestsPanel.h"
#include "game/meta/SettingPanel.h"
#include "game/meta/SpinWheel.h"
#include "game/meta/UFOBonusPanel.h"
#include "game/meta/VIPPanel.h"
#include "game/player/GameDataManager.h"
#include "game/player/RewardLedger.h"
#include "game/player/UserData.h"

namespace game {

UIManager* UIManager::Instance = nullptr;

namespace {

// Kept as a double because the results are subtracted from each other over long sessions. The box
// interval, the day check, the UFO window and the fight payment share this clock, so their stamps
// may be compared with each other but not with MathUtils::GetCurrentTimeSecond.
double SceneNow() {
    return tw::Time::GameTime();
}

bool Guiding() {
    return GuideManager::Instance().IsGuiding;
}

// The task is taken by value so that it lives in the coroutine's frame while the sequence is
// suspended; a reference to the caller's temporary would dangle by the time it is called.
tw::Sequence AtEndOfFrame(std::function<void()> task) {
    co_await tw::EndOfFrame();
    task();
}

}  // namespace

void UIManager::Awake() {
    Instance = this;
    tw::Time::SetTimeScale(1);
    // Stamping both timers with the present makes the first timed box wait a full interval after
    // the board loads, and the next date check wait 30 seconds after the one made below.
    lastAUTOSpawnTime = SceneNow();
    lastOnlineDayCheckTime = SceneNow();
    // Back from a fight past midnight, or started on a new day: noticed like any other
    // day change, so the daily quests never skip a day.
    NoteToday();
    GameDataManager::IsInfinityFighting = false;
    AddEventHandlers();
}

void UIManager::OnDestroy() {
    // The handlers capture `this`, so the subscriptions are dropped before the object goes away.
    listeners.clear();
    GameDataManager::IsUFOEarningUp = false;  // the window belongs to this board
    // Another controller may already have taken over Instance in its own Awake; only the present
    // holder clears it.
    if (Instance == this) {
        Instance = nullptr;
    }
}

// Each handler captures `this`, and its subscription goes into `listeners`, which OnDestroy
// clears. The helpers OpenStacked and ShowUnstacked merely log an empty panel link, so a handler
// that goes on to call Init has to test the link again.
void UIManager::AddEventHandlers() {
    auto add = [this](tw::Subscription subscription) { listeners.push_back(std::move(subscription)); };
    add(Events::Listen(Texts::EventShowLoading, [this](const bool& show) { ShowLoading(show); }));
    add(Events::Listen(Texts::EventShowPlaneShop, [this] { OpenStacked(PlaneShopPanel, "car shop"); }));
    add(Events::Listen(Texts::EventShowSpeedUpPanel, [this] { OpenStacked(SpeedUpPanel, "speed-up"); }));
    // Shown beside the stack, so a stacked panel under it stays visible. The panel is shown before
    // Play starts its presentation.
    add(Events::Listen(Texts::EventNewPlaneUnlock, [this](const int& level) {
        if (NewUnlockPanel) {
            NewUnlockPanel->Show();
            NewUnlockPanel->Play(level);
        } else {
            tw::Log::Info("main scene: no new-unlock panel for level {}", level);
        }
    }));
    add(Events::Listen(Texts::EventOnClickUFO, [this] {
        ShowUnstacked(UFOBonusPanel, "UFO bonus");
        if (UFOBonusPanel) {
            // One of the three bonuses, each as likely.
            static std::mt19937 draw{std::random_device{}()};
            // Both ends of the distribution are included, so the draw gives 0, 1 or 2, which the
            // cast turns into a UFOType. The generator is static: it is seeded once and carries on
            // its sequence with later clicks.
            UFOBonusPanel->Init(UFOType(std::uniform_int_distribution<int>(0, 2)(draw)));
        }
    }));
    add(Events::Listen(Texts::EventBuySushiFreeUp, [this](const std::string& id, const int& level) {
        if (FreeUpPanel) {
            FreeUpPanel->Show();
            FreeUpPanel->Init(id, level);
        } else {
            tw::Log::Info("main scene: no free-up panel for {}", id);
        }
    }));
    add(Events::Listen(Texts::EventUFOEarningUp, [this](const float&) { OnUFOEarningUpEnter(); }));
    add(Events::Listen(Texts::EventShowSpinWheelPanel,
                       [this] { ShowUnstacked(SpinWheelPanel, "lucky wheel"); }));
    add(Events::Listen(Texts::EventOnSpeedUpEnter,
                       [this](const float& seconds) { OnSpeedUpEnter(seconds); }));
    add(Events::Listen(Texts::EventShowVIPPanel, [this] {
        OpenStacked(VIPPanel, "VIP");
        if (VIPPanel) {
            VIPPanel->Init();
        }
    }));
    add(Events::Listen(Texts::EventShowBoostsShopPanel,
                       [this] { OpenStacked(BoostsShopPanel, "boosts shop"); }));
    add(Events::Listen(Texts::EventOnPanelClose,
                       [this](tw::GameObject* const& panel) { OnPanelCloseRequest(panel); }));
    // Running out of coins leads to the same panel as the boosts shop's own event, while running
    // out of diamonds leads to the diamond shop.
    add(Events::Listen(Texts::EventOnCoinNotEnough, [this] { OpenStacked(BoostsShopPanel, "boosts shop"); }));
    add(Events::Listen(Texts::EventOnDiamondNotEnough,
                       [this] { OpenStacked(DiamondShopPanel, "diamond shop"); }));
    add(Events::Listen(Texts::EventShowSettingPanel, [this] { ShowUnstacked(SettingPanel, "settings"); }));
    add(Events::Listen(Texts::EventShowMessageBoxPanel, [this](const MessageBoxParameter& parameter) {
        OpenStacked(MessageBoxPanel, "message box");
        if (MessageBoxPanel) {
            MessageBoxPanel->Init(parameter);
        }
    }));
    add(Events::Listen(Texts::EventShowQuestsPanel, [this] {
        OpenStacked(QuestsPanel, "quests");
        if (QuestsPanel) {
            QuestsPanel->Init();
        }
    }));
    add(Events::Listen(Texts::EventShowDronePanel, [this] {
        ShowUnstacked(DronePanel, "drone hangar");
        if (DronePanel) {
            DronePanel->Init();
        }
    }));
    add(Events::Listen(Texts::EventShowLevelPanel, [this] {
        ShowUnstacked(LevelPanel, "fight level list");
        if (LevelPanel) {
            LevelPanel->Init();
        }
    }));
    add(Events::Listen(Texts::EventShowCarLibraryPanel, [this] {
        OpenStacked(CarLibraryPanel, "car library");
        if (CarLibraryPanel) {
            CarLibraryPanel->Init();
        }
    }));
    add(Events::Listen(Texts::EventShowCommentPanel, [this] {
        OpenStacked(CommentPanel, "comment prompt");
        if (CommentPanel) {
            CommentPanel->Init();
        }
    }));
}

// Accepts an empty link so that a scene without the panel still runs: the request is logged and
// dropped, and the stack stays as it was.
void UIManager::OpenStacked(tw::WeakRef<Panel> panel, std::string_view name) {
    if (!panel) {
        tw::Log::Info("main scene: the {} panel is not in this build yet", name);
        return;
    }
    OnPanelOpen(*panel);
}

// Leaves ActivePanelList alone, so nothing underneath is hidden and closing the panel uncovers
// nothing. TopPanel finds a panel shown this way only if its own list names it.
void UIManager::ShowUnstacked(tw::WeakRef<Panel> panel, std::string_view name) {
    if (!panel) {
        tw::Log::Info("main scene: the {} panel is not in this build yet", name);
        return;
    }
    panel->Show();
}

// The close event carries a game object, not a panel. A null object, or one without a Panel
// component, is ignored.
void UIManager::OnPanelCloseRequest(tw::GameObject* panelObject) {
    if (!panelObject) {
        return;
    }
    if (Panel* panel = panelObject->GetComponent<Panel>()) {
        OnPanelClose(*panel);
    }
}

void UIManager::OnBackPressed() {
    if (Guiding() || (LoadingMask && LoadingMask->ActiveSelf()) || UserData::IsPlayAd) {
        return;  // the tutorial's overlay or the video cover lets no close button through
    }
    if (Panel* top = TopPanel()) {
        top->PressBack();
    }
}

// Once the stack holds a live panel, the answer comes from the stack alone, and a hidden top gives
// null. The panels shown beside the stack are looked at only when the stack is empty; if several
// are visible, the first in the list wins.
Panel* UIManager::TopPanel() {
    DropDeadPanels();
    if (!ActivePanelList.empty()) {
        Panel* top = ActivePanelList.back().Get();
        return top->IsShown() ? top : nullptr;
    }
    for (Panel* beside : {static_cast<Panel*>(NewUnlockPanel.Get()), static_cast<Panel*>(FreeUpPanel.Get()),
                          static_cast<Panel*>(SettingPanel.Get()), static_cast<Panel*>(LevelPanel.Get())}) {
        if (beside && beside->IsShown()) {
            return beside;
        }
    }
    return nullptr;
}

// Has to run before code reads ActivePanelList.back(), because an entry whose panel was destroyed
// is empty and cannot be dereferenced.
void UIManager::DropDeadPanels() {
    std::erase_if(ActivePanelList, [](const tw::WeakRef<Panel>& entry) { return !entry; });
}

// Opening a panel that is already on the stack moves it to the top. With the stack A, B, opening A
// hides B, shows A and leaves B, A. Opening B again hides nothing, since B is compared with the
// top first.
void UIManager::OnPanelOpen(Panel& panel) {
    DropDeadPanels();
    if (!ActivePanelList.empty() && ActivePanelList.back() != &panel) {
        ActivePanelList.back()->Hide();
    }
    panel.Show();
    // Erasing before appending keeps a panel on the stack at most once; a duplicate would make a
    // later close uncover the panel just closed.
    std::erase(ActivePanelList, tw::WeakRef<Panel>(&panel));
    ActivePanelList.emplace_back(&panel);
}

void UIManager::OnPanelClose(Panel& panel) {
    panel.Hide();
    DropDeadPanels();
    // Taken after dead entries are gone, so that one of them cannot pass for the top, and before
    // the erase, after which back() is already the panel below.
    const bool wasTop = !ActivePanelList.empty() && ActivePanelList.back() == &panel;
    std::erase(ActivePanelList, tw::WeakRef<Panel>(&panel));
    // Only closing the top panel uncovers the one below; a panel closed from under
    // another leaves the top one as it is.
    if (wasTop && !ActivePanelList.empty()) {
        ActivePanelList.back()->Show();
    }
}

// The cover also stops the back key, as OnBackPressed returns while it is active.
void UIManager::ShowLoading(bool show) {
    if (LoadingMask) {
        LoadingMask->SetActive(show);
    }
}

void UIManager::CreateNewPlane(int level, ParkingPlace* place, std::string_view animName, bool withBox,
                               std::string_view boxId) {
    UserData::OnCreateNewSushi(level);
    if (place) {
        place->CreatePlane(level, animName, withBox, boxId);
    }
}

void UIManager::Start() {
    // The track is started either way; the player's setting only picks volume 1 or 0.
    tw::Audio::PlayMusic(Texts::SoundPath_BGM, UserData::MusicOn ? 1.0f : 0.0f);
    if (SlotManager) {
        SlotManager->Init();
    }
    if (ParkingManager) {
        ParkingManager->Init();
    }
    CheckAndShowOfflineEarning();
    // Done before the tutorial events that follow, so that a step they start can find its control
    // in GuideObjectDic.
    RegisterGuideObjects();
    StartSequence(AtEndOfFrame([] { GuideManager::Instance().OnGuideEvent(GuideEvent::GameInit); }));
    if (UserData::CurrentFightLevel == 3) {
        GuideManager::Instance().OnGuideEvent(GuideEvent::FromFightLevel3);
    } else if (UserData::CurrentFightLevel == 5) {
        GuideManager::Instance().OnGuideEvent(GuideEvent::FromFightLevel5);
    }
    if (CarModelController) {
        // The model is looked up by the shown car's level but updated by id; a level without a
        // record leaves the model as it is.
        if (const PlaneStaticData* shown =
                StaticDatas::PlaneStaticDataDicByLevel.Find(UserData::ShowingCarLevel)) {
            CarModelController->UpdateCarModel(shown->Id);
        }
        CarModelController->UpdateDroneModel(UserData::CurrentDroneId);
    }
    // Each counter is added to the player's boxes and then set to zero, so that loading the board
    // again does not add the same boxes twice. DropBoxes hands them out from the next frames on.
    StartSequence(AtEndOfFrame([] {
        // Boxes won in the last fight join the counted boxes.
        if (GameDataManager::FightGoldBoxCount > 0) {
            UserData::GoldenBoxRemain += GameDataManager::FightGoldBoxCount;
            GameDataManager::FightGoldBoxCount = 0;
        }
        if (GameDataManager::FightNormalBoxCount > 0) {
            UserData::NormalBoxRemain += GameDataManager::FightNormalBoxCount;
            GameDataManager::FightNormalBoxCount = 0;
        }
        // Rewards an earlier session granted but closed before paying.
        RewardLedger::PayLeftovers();
    }));
    // The best distance is reported again each time the board starts, with any fraction cut off:
    // 812.7 counts as 812. A distance of 0 is not reported.
    if (const int distance = int(UserData::InfinityMatchBestDistance); distance > 0) {
        QuestsManager::Instance().Check(CompleteType::InfinityMatchDistance, 0, distance);
    }
    MaybeRaiseCommentPrompt();
    // The tutorial is tested first, so CheckNewVIPLevel is not even called while it leads.
    StartSequence(AtEndOfFrame([] {
        if (!Guiding() && UserData::CheckNewVIPLevel()) {
            UserData::ShowVIPLevelUpMessage();
        }
    }));
    GameDataManager::SaveUserDatas();
}

void UIManager::RegisterGuideObjects() {
    if (!MainPanel) {
        return;
    }
    // The map holds plain pointers to this scene's buttons, so each Start has to write them anew.
    auto& objects = GuideManager::Instance().GuideObjectDic;
    if (MainPanel->BtnCreateSushiGroup) {
        objects[GuideObject::MainCreateBtn] = &MainPanel->BtnCreateSushiGroup->GetGameObject();
    }
    if (MainPanel->BtnDrone) {
        objects[GuideObject::MainDroneBtn] = &MainPanel->BtnDrone->GetGameObject();
    }
    if (MainPanel->BtnShop) {
        objects[GuideObject::MainShopBtn] = &MainPanel->BtnShop->GetGameObject();
    }
    if (MainPanel->BtnFight) {
        objects[GuideObject::FightBtn] = &MainPanel->BtnFight->GetGameObject();
    }
}

// Prompts at two fight levels, in order. With CommentLevels 5 and 10, level 5 prompts if
// CommentShowTimes is 0 and level 10 only if it is 1, so a player who was not counted at 5 is not
// asked at 10. The size test protects both index reads.
void UIManager::MaybeRaiseCommentPrompt() {
    if (!StaticDatas::OpenShowComment || UserData::IsCommentShown || StaticDatas::CommentLevels.size() < 2) {
        return;
    }
    const int level = UserData::CurrentFightLevel;
    if ((level == StaticDatas::CommentLevels[0] && UserData::CommentShowTimes == 0) ||
        (level == StaticDatas::CommentLevels[1] && UserData::CommentShowTimes == 1)) {
        Events::Send(Texts::EventShowCommentPanel);
    }
}

// Runs from Start and whenever the application regains focus. A return from a fight is paid by
// game time and ends here, so the same stretch is not offered again as offline earnings.
void UIManager::CheckAndShowOfflineEarning() {
    if (GameDataManager::IsFighting) {
        // Back from a fight: the board kept earning the whole time, paid without a panel.
        GameDataManager::IsFighting = false;
        // Entering at 100 and returning at 160 with 5 coins per second pays 300 coins. The lower
        // bound of 0 keeps a start stamp later than the clock from taking coins away.
        const double seconds = std::max(0.0, SceneNow() - double(GameDataManager::EnterFightTime));
        GameDataManager::AddCoin(UserData::GetTotalEarningPerSec() * seconds);
        return;
    }
    if (UserData::IsPlayAd || Guiding()) {
        return;
    }
    // Measured on the wall clock against the stamp left by OnApplicationFocus, since game time
    // says nothing about the time the application was closed.
    const float away = float(MathUtils::GetCurrentTimeSecond() - UserData::OfflineTime);
    if (away >= StaticDatas::OfflineMinTime && UserData::GetTotalEarningPerSec() > 0) {
        if (!OfflineEarningPanel) {
            tw::Log::Info("main scene: no offline earnings panel for {} s away", away);
            return;
        }
        OnPanelOpen(*OfflineEarningPanel);
        OfflineEarningPanel->ShowEarning(away);
    }
}

// Losing focus stamps and saves at once, because the system may end a background application
// without further notice; the next Start then measures the absence from the saved stamp.
void UIManager::OnApplicationFocus(bool focused) {
    if (!focused) {
        UserData::OfflineTime = MathUtils::GetCurrentTimeSecond();
        GameDataManager::SaveUserDatas();
    } else {
        CheckAndShowOfflineEarning();
    }
}

void UIManager::Update() {
    if (tw::Input::BackPressedThisFrame()) {
        OnBackPressed();
    }
    DropBoxes();
    CheckNewDay();
    CheckUFOWindow();
}

// At a speed ratio of 2, a physics step of 0.02 seconds moves the animation clock by 0.04.
void UIManager::FixedUpdate() {
    // The board's animations run on their own clock, faster while the speed-up runs.
    tweenClock.Step(tw::Time::FixedDeltaTime * UserData::GetSpeedRatio());
}

// Drops at most one box per call, choosing golden boxes first, then normal ones, then the timed
// free one. A waiting box with no empty place still blocks the kinds after it, because the chain
// is decided by the counts and not by the place.
void UIManager::DropBoxes() {
    if (Guiding() || IsMerging || !ParkingManager) {
        return;
    }
    if (IsFreeUping && ParkingManager->GetEmptyPlaceCount() < 2) {
        return;  // the pending free-up offer keeps one place for its car
    }
    ParkingPlace* place = ParkingManager->GetRandomEmptyPlace();
    const PlaneStaticData* best = StaticDatas::PlaneStaticDataDicByLevel.Find(UserData::UnlockedPlaneLevel);
    // The level of a dropped car comes from the record of the best unlocked car; without such a
    // record it is 1.
    const int base = best ? best->AUTOSpawnLevel : 1;
    bool dropped = false;
    if (UserData::GoldenBoxRemain >= 1) {
        if (place) {
            --UserData::GoldenBoxRemain;
            // With a base of 3 and a rise of 2 levels, the golden box holds a car of level 5.
            CreateNewPlane(base + StaticDatas::UFOGoldenBoxUpLevel, place, "BoxDown", true,
                           Texts::UFOGoldenBoxIconPath);
            dropped = true;
        }
    } else if (UserData::NormalBoxRemain >= 1) {
        if (place) {
            --UserData::NormalBoxRemain;
            CreateNewPlane(base, place, "BoxDown", true, Texts::BoxAUTOPath);
            dropped = true;
        }
    } else if (SceneNow() - lastAUTOSpawnTime >= StaticDatas::AUTOSpawnSushiInterval && place) {
        // The stamp moves only when a box really drops. On a full board the interval stays
        // expired, so the box falls as soon as a place is free.
        lastAUTOSpawnTime = SceneNow();
        CreateNewPlane(base, place, "BoxDown", true, Texts::BoxAUTOPath);
        dropped = true;
    }
    if (dropped) {
        Events::Send(Texts::EventFindBestCar);
    }
}

// Limits the date lookup to one per checkLastOnlineDayInterval, although Update calls this each
// frame.
void UIManager::CheckNewDay() {
    const double now = SceneNow();
    if (now - lastOnlineDayCheckTime < checkLastOnlineDayInterval) {
        return;
    }
    lastOnlineDayCheckTime = now;
    NoteToday();
}

void UIManager::NoteToday() {
    const DateTime today = tw::Clock::Today();
    // Tests for a different day, not a later one, so a device clock set back also counts as a new
    // day.
    if (UserData::LastOnlineDay != today) {
        // The daily quests compare the day recorded so far with today: recorded after.
        Events::Send(Texts::EventNewDayCome);
        UserData::LastOnlineDay = today;
    }
}

// Clearing the flag makes the closing event go out once per window, on the first Update at or
// after the end.
void UIManager::CheckUFOWindow() {
    if (GameDataManager::IsUFOEarningUp && SceneNow() >= ufoEarningUpEndTime) {
        GameDataManager::IsUFOEarningUp = false;
        Events::Send(Texts::EventShowEarningUpEffect, false);
    }
}

// A further bonus extends a running window instead of restarting it. With a duration of 30 at time
// 90, an end of 100 becomes 130, while an end of 80 has passed and gives 120.
void UIManager::OnUFOEarningUpEnter() {
    ufoEarningUpEndTime =
        float(std::max(double(ufoEarningUpEndTime), SceneNow()) + StaticDatas::UFOManyTimesEarningsDuration);
    GameDataManager::IsUFOEarningUp = true;
    Events::Send(Texts::EventShowEarningUpEffect, true);
}

// SpeedUpTime is an end time on the wall clock, and new seconds go on top of what is left: with
// 100 seconds remaining, a purchase of 250 ends 350 seconds from now. An end already past counts
// as 0 left, so it takes nothing from the purchase.
void UIManager::OnSpeedUpEnter(float seconds) {
    const double now = MathUtils::GetCurrentTimeSecond();
    const float left = std::max(0.0f, float(UserData::SpeedUpTime - now));
    UserData::SpeedUpTime = now + double(left) + double(seconds);
}

}  // namespace game
