/*
 * Keeps the fight's display in step with the game. Awake subscribes to events and hides what shows
 * only on demand; Start fills the texts once. After that events set the counters, the player's hit
 * points, the timers' visibility and the boss bar's target, while LateUpdate polls the scores,
 * fades the mask, advances timers and hints and drains the boss bar. isShowGuiding ties the hints
 * to the mask, which stays off while a hint is up. The boss bar has a target written by
 * UpdateBossHp and a shown value that chases it; DrawBossBar draws the shown one.
 */
#include "game/fight/FightPanel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/EventNames.h"
#include "game/data/MathUtils.h"
#include "game/data/NumberText.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/fight/BGScroller.h"
#include "game/fight/FightController.h"
#include "game/fight/FireTouchPanel.h"
#include "game/fight/GameOverPanel.h"
#include "game/fight/GameWinPanel.h"
#include "game/fight/PlayerController.h"
#include "game/meta/PanelParts.h"
#include "game/player/GameDataManager.h"
#include "game/player/UserData.h"

namespace game {
namespace {

// One power-up timer: its events, its parts on the panel and its state on the fight
// controller.
struct PowerUpTimer {
    EventName<> Enter;
    EventName<> Exit;
    // Pointers to members rather than to objects, so the table can be constant while each use
    // picks the field of a given panel or fight controller.
    tw::GameObject* FightPanel::*Timer;
    tw::Image* FightPanel::*Progress;
    bool FightController::*Active;
    double FightController::*StartTime;
    float Duration;
};

// Awake, AddEventHandlers and UpdateTimers all walk this table, so a new row (with the array size
// raised) gets its hiding, events and progress without more code.
const std::array<PowerUpTimer, 5> powerUpTimers{{
    {Texts::EventOnEnterMagnetism, Texts::EventOnExitMagnetism, &FightPanel::TimerMagnetism,
     &FightPanel::ImgMagnetismProgress, &FightController::IsMagnetism, &FightController::MagnetismStartTime,
     StaticDatas::DefaultMagnetismDuration},
    {Texts::EventOnEnterAttackUp, Texts::EventOnExitAttackUp, &FightPanel::TimerAttackUp,
     &FightPanel::ImgAttackUpProgress, &FightController::IsAttackUp, &FightController::AttackUpStartTime,
     StaticDatas::DefaultAttackUpDuration},
    {Texts::EventOnEnterSprint, Texts::EventOnExitSprint, &FightPanel::TimerSprint, &FightPanel::ImgSprintProgress,
     &FightController::IsSprint, &FightController::SprintStartTime, StaticDatas::DefaultSprintDuration},
    {Texts::EventOnEnterRemoveRoadblock, Texts::EventOnExitRemoveRoadblock, &FightPanel::TimerRemoveRoadblock,
     &FightPanel::ImgRemoveRoadblockProgress, &FightController::IsRemoveRoadblock,
     &FightController::RemoveRoadblockStartTime, StaticDatas::DefaultRemoveRoadblockDuration},
    {Texts::EventOnEnterEnemyDisarm, Texts::EventOnExitEnemyDisarm, &FightPanel::TimerEnemyDisarm,
     &FightPanel::ImgEnemyDisarmProgress, &FightController::IsEnemyDisarm, &FightController::EnemyDisarmStartTime,
     StaticDatas::DefaultEnemyDisarmDuration},
}};

// Parts left unset in the scene are skipped, and SetActive is called only on a real change, which
// lets UpdateMask ask for the same state every frame.
void SetShown(tw::GameObject* object, bool shown) {
    if (object && object->ActiveSelf() != shown) {
        object->SetActive(shown);
    }
}

void SetShown(tw::Text* text, bool shown) {
    if (text) {
        SetShown(&text->GetGameObject(), shown);
    }
}

// True also means Instance is set: UpdateMask relies on that when it reads the player without a
// check of its own.
bool Fighting() {
    return FightController::Instance && FightController::Instance->CurrentState == FightState::Fighting;
}

}  // namespace

std::string FightPanel::DistanceText(float distance) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2fkm", double(distance) / 1000);
    return text;
}

void FightPanel::SetTextIfChanged(tw::Text* text, const std::string& content) {
    // UpdateScores comes here every frame of a fight, often with the same text, so comparing first
    // spares the label needless updates.
    if (text && text->GetText() != content) {
        text->SetText(content);
    }
}

void FightPanel::Awake() {
    AddEventHandlers();
    SetShown(BossHpBar, false);
    for (const PowerUpTimer& timer : powerUpTimers) {
        SetShown(this->*timer.Timer, false);
    }
    UpdatePlayerHp(1);
    // The hints copy the scene's pointers, so these must be set before Awake; a later change to
    // the public fields would not reach them.
    guideRoadblock = {GroupGuideRoadblock, TextGuideRoadblockCanClick};
    guideGuidedMissile = {GroupGuideGuidedMissile, TextGuideGuidedMissileCanClick};
    for (Hint* hint : {&guideRoadblock, &guideGuidedMissile}) {
        if (hint->Group) {
            SetShown(&hint->Group->GetGameObject(), false);
        }
    }
}

void FightPanel::OnDestroy() {
    listeners.clear();
}

void FightPanel::AddEventHandlers() {
    auto add = [this](tw::Subscription subscription) { listeners.push_back(std::move(subscription)); };
    add(Events::Listen(Texts::EventOnGameOver, [this] { ShowGameOverPanel(); }));
    add(Events::Listen(Texts::EventOnWin, [this] { ShowGameWinPanel(); }));
    add(Events::Listen(Texts::EventUpdateFightLevelText, [this] { UpdateLevelText(); }));
    for (const PowerUpTimer& timer : powerUpTimers) {
        tw::GameObject* FightPanel::*group = timer.Timer;
        add(Events::Listen(timer.Enter, [this, group] { SetShown(this->*group, true); }));
        add(Events::Listen(timer.Exit, [this, group] { SetShown(this->*group, false); }));
    }
    add(Events::Listen(Texts::EventOnBossSpawn, [this](const double& hp) { OnBossSpawn(hp); }));
    add(Events::Listen(Texts::EventUpdateBossHp, [this](const double& hp) { UpdateBossHp(hp); }));
    add(Events::Listen(Texts::EventUpdatePlayerHp, [this](const float& fraction) { UpdatePlayerHp(fraction); }));
    add(Events::Listen(Texts::EventUpdateFightCoin, [this] { UpdateFightCoinCount(); }));
    add(Events::Listen(Texts::EventUpdateFightDiamond, [this] { UpdateFightDiamondCount(); }));
    add(Events::Listen(Texts::EventUpdateNormalBoxCount, [this] { UpdateNormalBoxCount(); }));
    add(Events::Listen(Texts::EventUpdateGoldBoxCount, [this] { UpdateGoldBoxCount(); }));
    add(Events::Listen(Texts::EventGuideTextRoadblock, [this] { GuideTextRoadblock(); }));
    add(Events::Listen(Texts::EventGuideTextGuidedMissile, [this] { GuideTextGuidedMissile(); }));
}

void FightPanel::Start() {
    const bool levelFight = !GameDataManager::IsInfinityFighting;
    for (tw::Text* subScore : {TextKillScore, TextDistanceScore, TextPropScore}) {
        SetShown(subScore, levelFight);
    }
    SetTextIfChanged(TextCarLevel, std::to_string(UserData::UnlockedPlaneLevel));
    // These texts are otherwise written only when their events arrive, so without this first fill
    // they would keep whatever the scene gave them.
    UpdateLevelText();
    UpdateFightCoinCount();
    UpdateFightDiamondCount();
    UpdateNormalBoxCount();
    UpdateGoldBoxCount();
}

// ---------------------------------------------------------------- endings

void FightPanel::ShowGameOverPanel() {
    if (GameOverPanel) {
        GameOverPanel->GetGameObject().SetActive(true);
        GameOverPanel->Init();
    }
}

void FightPanel::ShowGameWinPanel() {
    SetShown(BossHpBar, false);  // the boss is beaten: its empty bar has nothing left to say
    if (GameWinPanel) {
        GameWinPanel->GetGameObject().SetActive(true);
        GameWinPanel->Init();
    }
}

// ---------------------------------------------------------------- texts and counters

void FightPanel::UpdateLevelText() {
    SetTextIfChanged(TextLevel, GameDataManager::IsInfinityFighting
                                    ? std::string(Texts::String_DistanceMatch)
                                    : FormatText(Texts::String_LEVEL, std::to_string(UserData::CurrentFightLevel)));
}

void FightPanel::UpdateFightCoinCount() {
    SetTextIfChanged(TextFightCoinCount, MathUtils::GetSpecialUnitNumber(GameDataManager::FightCoin));
}

void FightPanel::UpdateFightDiamondCount() {
    SetTextIfChanged(TextFightDiamondCount, NumberText::General(GameDataManager::FightDiamond));
}

void FightPanel::UpdateNormalBoxCount() {
    SetTextIfChanged(TextNormalBoxCount, std::to_string(GameDataManager::FightNormalBoxCount));
}

void FightPanel::UpdateGoldBoxCount() {
    SetTextIfChanged(TextGoldBoxCount, std::to_string(GameDataManager::FightGoldBoxCount));
}

void FightPanel::UpdatePlayerHp(float fraction) {
    if (PlayerHpBar) {
        PlayerHpBar->FillAmount = std::clamp(fraction, 0.0f, 1.0f);  // a killing hit may take it below 0
    }
}

// ---------------------------------------------------------------- each frame

void FightPanel::LateUpdate() {
    // Outside the fighting state the score texts keep their last values, while the mask, timers,
    // hints and boss bar still get their update.
    if (Fighting()) {
        UpdateScores();
    }
    UpdateMask();
    UpdateTimers();
    UpdateHints();
    UpdateBossBar();
}

void FightPanel::UpdateScores() {
    SetTextIfChanged(TextDistanceScore, std::to_string(GameDataManager::FightDistanceScore));
    SetTextIfChanged(TextKillScore, std::to_string(GameDataManager::FightKillScore));
    SetTextIfChanged(TextPropScore, std::to_string(GameDataManager::FightPropScore));
    if (GameDataManager::IsInfinityFighting) {
        SetTextIfChanged(TextScore, DistanceText(BGScroller::Instance ? BGScroller::Instance->Distance() : 0.0f));
    } else {
        // The total adds this fight's score to the one in UserData: 300 there and 50 here against
        // a pass score of 1000 read "350/1000".
        SetTextIfChanged(TextScore, std::to_string(UserData::FightScore + GameDataManager::FightScore) + "/" +
                                        std::to_string(StaticDatas::PassLevelScore()));
    }
}

// Darkens the road while the finger is off (the fight runs in slow motion then): it
// comes on at once and deepens; a touch lightens it and takes it away before it has
// faded far, so playing never looks dimmed.
void FightPanel::UpdateMask() {
    if (!ImgMask) {
        return;
    }
    tw::GameObject& mask = ImgMask->GetGameObject();
    if (!Fighting()) {
        SetShown(&mask, false);
        return;
    }
    float& opacity = ImgMask->Color.a;
    if (isShowGuiding) {
        // If the finger is still off when the hint closes, the darkening builds up from clear
        // again: 0.2, then 0.36.
        opacity = 0;
        SetShown(&mask, false);
        return;
    }
    const PlayerController* player = FightController::Instance->PlayerController.Get();
    if (player && player->Moving) {
        // Each call covers a fifth of the way to 0.5: from 1 it goes 0.9, 0.82, 0.756 and on to
        // 0.584 at the eighth, where it is below 0.6 and the mask is hidden. It then nears 0.5
        // unseen, and the next release deepens from there.
        opacity += (0.5f - opacity) * 0.2f;
        if (opacity <= 0.6f) {
            SetShown(&mask, false);
        }
    } else {
        SetShown(&mask, true);
        opacity += (1 - opacity) * 0.2f;
    }
}

void FightPanel::UpdateTimers() {
    const FightController* fight = FightController::Instance;
    if (!fight) {
        return;
    }
    const double now = tw::Time::GameTime();
    for (const PowerUpTimer& timer : powerUpTimers) {
        tw::Image* progress = this->*timer.Progress;
        if (progress && fight->*timer.Active) {
            // Fills up as time runs out: a quarter of the way through the duration the bar shows
            // 0.25. The clamp holds it full if the effect outlasts its duration.
            progress->FillAmount = std::clamp(float((now - fight->*timer.StartTime) / timer.Duration), 0.0f, 1.0f);
        }
    }
}

// ---------------------------------------------------------------- hints

void FightPanel::GuideTextRoadblock() {
    ShowHint(guideRoadblock);
}

void FightPanel::GuideTextGuidedMissile() {
    ShowHint(guideGuidedMissile);
}

void FightPanel::OnClickGuideRoadblock() {
    // The touch area calls both click methods on every press, so each must ignore a press meant
    // for the other hint or made during the wait.
    if (guideRoadblock.Showing && guideRoadblock.CanClick) {
        CloseHint(guideRoadblock);
    }
}

void FightPanel::OnClickGuideGuidedMissile() {
    if (guideGuidedMissile.Showing && guideGuidedMissile.CanClick) {
        CloseHint(guideGuidedMissile);
    }
}

void FightPanel::ShowHint(Hint& hint) {
    if (!hint.Group) {
        return;
    }
    SetShown(&hint.Group->GetGameObject(), true);
    hint.Group->BlocksRaycasts = true;
    SetShown(hint.CanClickText, false);
    hint.Showing = true;
    hint.CanClick = false;
    hint.ShownTime = tw::Time::RealTime();
    isShowGuiding = true;
    // The car stops as if the finger had lifted: the fight waits in slow motion while
    // the player reads.
    if (game::FireTouchPanel* touch = FireTouchPanel.Get()) {
        touch->ReleaseFire();
    }
}

void FightPanel::CloseHint(Hint& hint) {
    // Group needs no check: Showing is set only by ShowHint, after it has found the group.
    SetShown(&hint.Group->GetGameObject(), false);
    hint.Showing = false;
    hint.CanClick = false;
    // Both hints may be up at once, so closing one must not clear the flag for the other.
    isShowGuiding = guideRoadblock.Showing || guideGuidedMissile.Showing;
}

// A hint first holds every touch for a second of real time (the fight is nearly
// stopped, so game time would make it wait for ever), so a finger still on the screen
// cannot close it unread; then a tap on the road closes it and plays on.
void FightPanel::UpdateHints() {
    const double now = tw::Time::RealTime();
    for (Hint* hint : {&guideRoadblock, &guideGuidedMissile}) {
        if (hint->Showing && !hint->CanClick && now - hint->ShownTime >= guideClickDelay) {
            hint->CanClick = true;
            // From here presses fall through to the touch area, which reports them to the click
            // methods and so closes the hint.
            hint->Group->BlocksRaycasts = false;
            SetShown(hint->CanClickText, true);
        }
    }
}

// ---------------------------------------------------------------- boss bar

void FightPanel::OnBossSpawn(double hp) {
    SetShown(BossHpBar, true);
    SetShown(TextLevel, false);
    SetShown(TextScore, false);
    // Shown and target values start equal, so UpdateBossBar has nothing to drain until the first
    // hit.
    bossMaxHp = targetHp = showingHp = std::max(0.0, hp);
    currentHpChangePerSecond = 0;
    if (BossHpBar1) {
        BossHpBar1->FillAmount = 1;
    }
    DrawBossBar();
}

void FightPanel::UpdateBossHp(double hp) {
    targetHp = std::max(0.0, hp);  // the killing hit may take it below 0; the bar stops empty
    // The rate is fixed at the hit, from what is still shown: 100 hit points behind gives 500 a
    // second and takes 0.2 s; 300 behind would need 1500, is held to 1000 and takes 0.3 s. A hit
    // during a drain sets a new rate for the whole remaining gap.
    currentHpChangePerSecond = std::min((showingHp - targetHp) / changeDuration, maxHpChangePerSecond);
}

void FightPanel::UpdateBossBar() {
    if (showingHp == targetHp) {
        return;
    }
    // max() stops the drain exactly on the target, so the equality test above ends the redraws.
    showingHp = std::max(showingHp - double(tw::Time::DeltaTime()) * currentHpChangePerSecond, targetHp);
    DrawBossBar();
}

// n segments left: the front bar is the part of the top segment left, in the colour of
// segment n; the back bar is the whole segment under it, or the bare track under the last.
void FightPanel::DrawBossBar() {
    constexpr double storage = StaticDatas::OneBossHpBarStorage;
    // With 100 hit points to a segment, 250 gives 3 segments: the front bar is half full in colour
    // 3 and the back bar takes colour 2. Rounding up counts a part-used segment as one still left.
    const int segments = std::max(0, int(std::ceil(showingHp / storage)));
    SetTextIfChanged(TextRemainBossHpBar, std::to_string(segments));
    const int colours = int(BossHpBarSprites.size());
    // Colours repeat by index % 5, so segment 7 uses entry 2; the clamp keeps to the last sprite
    // if fewer are set. With none set the clamp's bounds would cross, hence the colours > 0 tests
    // at the calls.
    auto sprite = [this, colours](int index) { return BossHpBarSprites[std::clamp(index % 5, 0, colours - 1)]; };
    if (BossHpBar2) {
        BossHpBar2->FillAmount = float(std::fmod(showingHp, storage) / storage);
        if (colours > 0) {
            BossHpBar2->SetSprite(sprite(segments));
        }
    }
    if (BossHpBar1) {
        if (segments == 0) {
            BossHpBar1->Color = BossHpBackColor;
        } else {
            BossHpBar1->Color = tw::Color::White();
            if (colours > 0) {
                BossHpBar1->SetSprite(sprite(segments - 1));
            }
        }
    }
}

}  // namespace game
