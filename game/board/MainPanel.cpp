/*
 * Keeps the main scene's display in step with UserData and turns button presses into purchases,
 * panel events and fights. Awake subscribes to the events that refresh single parts, Start draws
 * everything once, and Update polls what changes with time alone: the speed-up countdown and the
 * daily tickets. The buy button works from a cached level, record and price: FindBestCar picks the
 * car, UpdateBtnCreate prices it, and OnClickCreatePlane buys exactly what was cached, then asks
 * for a new choice.
 */
#include "game/board/MainPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/BoardText.h"
#include "game/board/FightEntry.h"
#include "game/board/ParkingManager.h"
#include "game/board/UIManager.h"
#include "game/data/MathUtils.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/meta/GuideManager.h"
#include "game/meta/QuestsManager.h"
#include "game/player/GameDataManager.h"
#include "game/player/SoundEffects.h"
#include "game/player/UserData.h"
#include "game/services/Analytics.h"
#include "game/services/RewardVideo.h"

namespace game {
namespace {

void Click() {
    ui::PlayClickSound();
}

void Guide(GuideEvent guideEvent) {
    GuideManager::Instance().OnGuideEvent(guideEvent);
}

void SetShown(tw::GameObject* object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

// A GameObject pointer fits both overloads and the plain function wins, so this one serves
// components. The null checks let a scene leave out parts of the display.
template <class T>
void SetShown(T* component, bool shown) {
    if (component) {
        component->GetGameObject().SetActive(shown);
    }
}

void LoadFightScene() {
    tw::SceneManager::LoadScene(Texts::SceneNameFight);
}

// A level missing from the table costs infinity, so it can never win the cost comparison in
// ChooseSmartBuyLevel.
double PriceOfLevel(int level) {
    const PlaneStaticData* car = StaticDatas::PlaneStaticDataDicByLevel.Find(level);
    return car ? UserData::GetCurrentPriceById(car->Id) : INFINITY;
}

int CarsOnBoard(int level) {
    int count = 0;
    for (const auto& [id, place] : UserData::ParkingPlaceInfoDic) {
        count += place.PlaneLevel == level ? 1 : 0;
    }
    return count;
}

}  // namespace

int ChooseSmartBuyLevel(int top, const std::function<double(int)>& priceOf,
                        const std::function<int(int)>& countOnBoard) {
    constexpr float g = StaticDatas::PlanePriceIndexGrow;
    // The top level itself is the starting offer, at the price of one car. With top at 1 the loop
    // does not run and level 1 is returned.
    int chosen = top;
    for (int level = top - 1; level >= 1; --level) {
        if (top - level > 30) {
            break;  // 2^31 cars and more: never the cheaper way
        }
        // The level-L cars still to buy to make one car of the top level by merging.
        const long long m = (1LL << (top - level)) - (countOnBoard(level) % 2);
        // Each purchase raises the next price by g: the prices of the next m cars add up
        // to price * (g + g^2 + ... + g^m).
        const float sum = (std::pow(g, float(m + 1)) - 1.0f) / (g - 1.0f) - 1.0f;
        // The closed form adds up 1 + g + ... + g^m and takes the leading 1 off again: with g = 2
        // and m = 2 it gives 7 - 1 = 6 = 2 + 4. It needs g to differ from 1. For g above 1 and a
        // very large m the float power overflows to infinity, and that level just loses the
        // comparison.
        const double cost = priceOf(level) * double(sum);
        // The comparison is strict and the loop runs downwards, so on a tie the higher level stays
        // chosen.
        if (cost < priceOf(chosen)) {
            chosen = level;
        }
    }
    return chosen;
}

// The handlers capture this, so their subscriptions are kept in listeners and released in
// OnDestroy; one kept longer could call into a destroyed panel.
void MainPanel::Awake() {
    listeners.push_back(Events::Listen(Texts::EventUpdateCoin, [this] { UpdateBtnCreate(); }));
    listeners.push_back(Events::Listen(Texts::EventFindBestCar, [this] { FindBestCar(); }));
    listeners.push_back(Events::Listen(Texts::EventUpdateQuestsHasFinished,
                                       [this](const bool& finished) { SetShown(QuestsTip, finished); }));
    listeners.push_back(Events::Listen(Texts::EventOnBoughtVIP, [this](const int&) {
        SetShown(BtnVIP, true);
        UpdateBtnVIPShake();
    }));
    listeners.push_back(
        Events::Listen(Texts::EventOnSelectedDrone, [this](const std::string&) { UpdateCurrentDroneImg(); }));
    listeners.push_back(Events::Listen(Texts::EventUpdateMainDroneNew, [this] { UpdateMainDroneNew(); }));
    listeners.push_back(Events::Listen(Texts::EventOnVacancyNotEnough, [this] { OnVacancyNotEnough(); }));
    listeners.push_back(Events::Listen(Texts::EventUpdateMainPanelVIPTip,
                                       [this] { SetShown(VIPTip, UserData::CheckNewVIPLevel()); }));
}

void MainPanel::OnDestroy() {
    listeners.clear();
}

void MainPanel::Start() {
    if (TextFightLevel) {
        TextFightLevel->SetText(
            board_text::Format(Texts::String_LEVEL, {std::to_string(UserData::CurrentFightLevel)}));
    }
    if (TextFightLevelProgress) {
        TextFightLevelProgress->SetText(
            board_text::Format(Texts::String_CompletedProgress, {FightLevelProgressText()}));
    }
    CheckInfinityTicketRecover();
    // Counts as the first check, so Update waits a full interval before it repeats it.
    lastCheckInfinityTicketTime = tw::Time::GameTime();
    FindBestCar();
    UpdateCurrentDroneImg();
    QuestsManager::Instance().UpdateHasFinished();
    SetShown(BtnVIP, true);
    UpdateMainDroneNew();
    if (ImgSmartBuyCarToggle) {
        ImgSmartBuyCarToggle->SetSprite(SpriteSmartBuyCarToggle[UserData::OpenSmartBuyCar ? 0 : 1]);
    }
    UpdateBtnVIPShake();
    if (TextInfinityFightUnlockDesc) {
        TextInfinityFightUnlockDesc->SetText(board_text::Format(
            Texts::String_InfinityFightLockDesc, {std::to_string(StaticDatas::UnlockInfinityFightLevel)}));
    }
    // Decided once per scene start with the same threshold that OnClickInfinityFight tests, so
    // exactly one of the two groups is shown.
    const bool infinityUnlocked = UserData::CurrentFightLevel >= StaticDatas::UnlockInfinityFightLevel;
    SetShown(GroupUnlockInfinityFight, infinityUnlocked);
    SetShown(GroupLockInfinityFight, !infinityUnlocked);
    SetShown(VIPTip, UserData::CheckNewVIPLevel());
}

void MainPanel::Update() {
    UpdateSpeedUpTimer();
    const double now = tw::Time::GameTime();
    // Repeating the check during play lets a day that changes while the scene is open refill the
    // tickets without a reload.
    if (now - lastCheckInfinityTicketTime >= checkInfinityTicketInterval) {
        lastCheckInfinityTicketTime = now;
        CheckInfinityTicketRecover();
    }
}

void MainPanel::UpdateSpeedUpTimer() {
    const bool speedUp = UserData::IsSpeedUp();
    // The label is switched only when the state flips, not every frame. hasSpeedUp starts false,
    // so the scene should start with the label hidden.
    if (speedUp != hasSpeedUp) {
        hasSpeedUp = speedUp;
        SetShown(TextSpeedUpTimer, speedUp);
    }
    if (!speedUp || !TextSpeedUpTimer) {
        return;
    }
    // Whole seconds left, held at 0 in case the end passes between the IsSpeedUp test and this
    // line. 3725 seconds read "01:02:05".
    const long long left =
        std::max(0LL, (long long)std::floor(UserData::SpeedUpTime - MathUtils::GetCurrentTimeSecond()));
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", (left / 3600) % 24, (left / 60) % 60, left % 60);
    TextSpeedUpTimer->SetText(text);
}

// With the smart buy off, the offer is the level bought last. With it on, the offer is worked out
// anew from the highest buyable level, current prices and the cars on the board, so it has to run
// again after any of these change.
void MainPanel::FindBestCar() {
    int chosen = UserData::LastBuyCarLevel;
    if (UserData::OpenSmartBuyCar) {
        // The table maps the unlocked car level to the highest level coins can buy; an unlocked
        // level without an entry falls back to 1.
        const int* top = StaticDatas::CarCanBoughtLevelDic.Find(UserData::UnlockedPlaneLevel);
        chosen = ChooseSmartBuyLevel(top ? *top : 1, PriceOfLevel, CarsOnBoard);
    }
    const PlaneStaticData* record = StaticDatas::PlaneStaticDataDicByLevel.Find(chosen);
    if (!record) {
        // A stored level the table does not know: offer the first car.
        chosen = 1;
        record = StaticDatas::PlaneStaticDataDicByLevel.Find(1);
        if (!record) {
            return;
        }
    }
    // Level and record are replaced together and the price follows in UpdateBtnCreate, so the
    // three describe the same car when the button is pressed.
    cacheLastCreatePlaneLevel = chosen;
    cacheLastCreatePlaneStaticData = *record;
    if (ImgCreate) {
        ImgCreate->SetSprite(
            tw::Resources::LoadSprite(std::string(Texts::CarSpriteRootPath) + record->ResourcesId));
    }
    UpdateBtnCreate();
}

void MainPanel::UpdateBtnCreate() {
    // No car has been chosen yet, which can happen when a coin event arrives before the first
    // FindBestCar.
    if (cacheLastCreatePlaneStaticData.Id.empty()) {
        return;
    }
    // The price is read again on every coin change rather than kept, because purchases raise it.
    cacheLastCreatePlanePrice = UserData::GetCurrentPriceById(cacheLastCreatePlaneStaticData.Id);
    if (TextCreatePrice) {
        TextCreatePrice->SetText(MathUtils::GetSpecialUnitNumber(cacheLastCreatePlanePrice));
    }
    if (BtnCreateSushiGroup) {
        // This only dims the button; whether the coins suffice is decided in OnClickCreatePlane.
        BtnCreateSushiGroup->Alpha = cacheLastCreatePlanePrice <= UserData::CurrentCoin ? 1.0f : 0.5f;
    }
}

void MainPanel::OnClickCreatePlane() {
    // Coins are tested before space, so a player who lacks both is told about the coins. A missing
    // UIManager or ParkingManager counts as a full board.
    if (!cacheLastCreatePlaneStaticData.Id.empty() && cacheLastCreatePlanePrice <= UserData::CurrentCoin) {
        ParkingPlace* place = UIManager::Instance && UIManager::Instance->ParkingManager
                                  ? UIManager::Instance->ParkingManager->GetEmptyPlace()
                                  : nullptr;
        if (place) {
            // Copied first because raising the purchase index changes the car's price, and a
            // refresh through UpdateBtnCreate during these calls would overwrite the cached one.
            // The player pays the price that was shown.
            const double price = cacheLastCreatePlanePrice;
            UIManager::Instance->CreateNewPlane(cacheLastCreatePlaneLevel, place, {}, false, {});
            UserData::AddPlaneIndex(cacheLastCreatePlaneStaticData.Id);
            GameDataManager::AddCoin(-price);
            // Must be stored before EventFindBestCar goes out below, since FindBestCar offers this
            // level again when the smart buy is off.
            UserData::LastBuyCarLevel = cacheLastCreatePlaneLevel;
        } else {
            Events::Send(Texts::EventOnVacancyNotEnough);
        }
    } else {
        Events::Send(Texts::EventOnCoinNotEnough);
    }
    // Sent after a refused purchase too. After a successful one, both the board count and the
    // price have moved, so the best offer may be a different level.
    Events::Send(Texts::EventFindBestCar);
    Guide(GuideEvent::CreateSushi);
    Click();
}

void MainPanel::OnClickSmartBuyCarToggle() {
    UserData::OpenSmartBuyCar = !UserData::OpenSmartBuyCar;
    if (ImgSmartBuyCarToggle) {
        ImgSmartBuyCarToggle->SetSprite(SpriteSmartBuyCarToggle[UserData::OpenSmartBuyCar ? 0 : 1]);
    }
    // The offer follows the new mode at once: turning the smart buy off brings back
    // LastBuyCarLevel.
    FindBestCar();
}

// Reached through EventOnVacancyNotEnough, so every sender of that event, OnClickCreatePlane among
// them, gets the same message and guide step.
void MainPanel::OnVacancyNotEnough() {
    Guide(GuideEvent::OnVacancyNotEnough);
    Events::Send(Texts::EventShowTipMessage, Texts::String_NoMoreVacancy);
}

// The panel buttons know nothing of the panels they open: each sends an event and leaves the
// opening to its listener.
void MainPanel::OnClickPlaneShop() {
    Events::Send(Texts::EventShowPlaneShop);
    Guide(GuideEvent::OpenShop);
    Click();
}
void MainPanel::OnClickSpeedUp() {
    Events::Send(Texts::EventShowSpeedUpPanel);
    Click();
}
void MainPanel::OnClickSetting() {
    Events::Send(Texts::EventShowSettingPanel);
    Click();
}
void MainPanel::OnClickQuests() {
    Events::Send(Texts::EventShowQuestsPanel);
    Click();
}
void MainPanel::OnClickDrone() {
    Events::Send(Texts::EventShowDronePanel);
    Click();
}
void MainPanel::OnClickSpinWheel() {
    Events::Send(Texts::EventShowSpinWheelPanel);
    Click();
}
void MainPanel::OnClickBoostsShop() {
    Events::Send(Texts::EventShowBoostsShopPanel);
    Click();
}
void MainPanel::OnClickVIP() {
    Events::Send(Texts::EventShowVIPPanel);
    Click();
}
void MainPanel::OnClickCarLibrary() {
    Events::Send(Texts::EventShowCarLibraryPanel);
    Click();
}

void MainPanel::OnClickLevelMap() {
    Events::Send(Texts::EventShowLevelPanel);
    Click();
}

void MainPanel::OnClickFight() {
    Guide(GuideEvent::ClickFightBtn);
    Click();
    EnterLevelFight();
}

// A press has three outcomes: below the unlock level it shows a hint, with a ticket it spends one
// and starts the fight, and without tickets it starts nothing. UpdateInfinityTicketUI hides this
// button in the last case.
void MainPanel::OnClickInfinityFight() {
    if (UserData::CurrentFightLevel < StaticDatas::UnlockInfinityFightLevel) {
        Events::Send(Texts::EventShowTipMessage,
                     board_text::Format(Texts::String_InfinityFightLockDesc,
                                        {std::to_string(StaticDatas::UnlockInfinityFightLevel)}));
    } else if (UserData::CurrentInfinityTicket > 0) {
        Click();
        // The fight mode and start time are set before the scene is loaded, so the fight scene
        // finds them in place.
        GameDataManager::IsInfinityFighting = true;
        --UserData::CurrentInfinityTicket;
        GameDataManager::EnterFightTime = float(tw::Time::GameTime());
        LoadFightScene();
        GameHelper::LogEvent(UserData::IsNewUser ? Texts::StatisticsEventEnterInfinityFightNewUser
                                                 : Texts::StatisticsEventEnterInfinityFightOldUser,
                             FightStartKvs());
        UpdateInfinityTicketUI();
    }
    // Comes after the ticket is taken, so the saved data holds the reduced count.
    GameDataManager::SaveUserDatas();
}

void MainPanel::OnClickVideoInfinityFight() {
    Click();
    // The fight starts only from the reward callback and costs no ticket. The callback captures
    // nothing, so it does not depend on this panel still existing when the video ends.
    GameHelper::PlayRewardVideo(
        [] {
            GameDataManager::IsInfinityFighting = true;
            GameDataManager::EnterFightTime = float(tw::Time::GameTime());
            LoadFightScene();
            GameHelper::LogEvent(UserData::IsNewUser ? Texts::StatisticsEventEnterVideoInfinityFightNewUser
                                                     : Texts::StatisticsEventEnterVideoInfinityFightOldUser,
                                 FightStartKvs());
        },
        {}, {}, Texts::VideoParameterStartInfinityFight);
    GameDataManager::SaveUserDatas();
}

void MainPanel::CheckInfinityTicketRecover() {
    const DateTime today = tw::Clock::Today();
    // The stored date makes the refill happen once a day, however often this is called: with 1
    // ticket left yesterday the count becomes the maximum, not the maximum plus 1.
    if (UserData::LastRecoverInfinityTicketDate != today) {
        // A new day fills the tickets up to the maximum; yesterday's are not added.
        UserData::CurrentInfinityTicket = StaticDatas::MaxInfinityFightTicket;
        UserData::LastRecoverInfinityTicketDate = today;
    }
    UpdateInfinityTicketUI();
}

void MainPanel::UpdateInfinityTicketUI() {
    if (TextInfinityFightTicket) {
        TextInfinityFightTicket->SetText(std::to_string(UserData::CurrentInfinityTicket) + "/" +
                                         std::to_string(StaticDatas::MaxInfinityFightTicket));
    }
    // The ticket button and the video button stand in for each other, so one of them is visible at
    // any count.
    SetShown(BtnInfinityFight, UserData::CurrentInfinityTicket > 0);
    SetShown(BtnVideoInfinityFight, UserData::CurrentInfinityTicket <= 0);
}

void MainPanel::UpdateCurrentDroneImg() {
    if (!ImgCurrentDrone) {
        return;
    }
    ImgCurrentDrone->SetSprite(
        tw::Resources::LoadSprite(std::string(Texts::DroneSpritePath) + UserData::CurrentDroneId));
    // Each drone level turns the hue by a tenth and the cycle repeats after ten: level 1 gives 0,
    // level 4 gives 0.3, level 11 gives 0 again.
    ImgCurrentDrone->Effects.HueShift =
        float((UserData::GetDroneLevel(UserData::CurrentDroneId) - 1) % 10) / 10.0f;
}

void MainPanel::UpdateMainDroneNew() {
    // Unlocking comes before the badge test, so a drone that joins the owned list here counts at
    // once. UnlockDrone is also called for drones unlocked earlier and has to tolerate that.
    for (const auto& [id, drone] : StaticDatas::DroneStaticDataDic) {
        if (drone.UnlockLevel <= UserData::CurrentFightLevel) {
            UserData::UnlockDrone(id);
        }
    }
    const auto& shown = UserData::ShownNewDroneIds;
    // The badge stays on while at least one owned drone is missing from the list of those already
    // shown as new.
    const bool anyNew = std::any_of(
        UserData::OwnedDroneIdList.begin(), UserData::OwnedDroneIdList.end(),
        [&](const std::string& id) { return std::find(shown.begin(), shown.end(), id) == shown.end(); });
    SetShown(DroneTip, anyNew);
}

void MainPanel::UpdateBtnVIPShake() {
    if (!BtnVIPShake) {
        return;
    }
    // The button shakes while a higher VIP level remains: with 3 entries it shakes at levels 0 to
    // 2 and stops at 3. The IsPlaying test keeps a refresh from restarting a running shake.
    if (UserData::VIPLevel < int(StaticDatas::VIPLevelDataDic.size())) {
        if (!BtnVIPShake->IsPlaying()) {
            BtnVIPShake->Play();
        }
    } else {
        BtnVIPShake->Stop();
    }
}

}  // namespace game
