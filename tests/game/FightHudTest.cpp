// The fight HUD through the running scene: the layered boss bar and its drain, the
// score line of both modes, the power-up timers, the slow-motion darkening, the two
// hints of the first level (closable only after a second of real time, whatever the
// time scale) and the panel router of the fight scene.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "FightTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/MathUtils.h"
#include "game/data/StaticDatas.h"
#include "game/fight/EnemyController.h"
#include "game/fight/BGScroller.h"
#include "game/fight/FightPanel.h"
#include "game/fight/FightUIManager.h"
#include "game/fight/GameWinPanel.h"
#include "game/meta/MessageBoxPanel.h"
#include "game/data/MessageBoxParameter.h"
#include "game/scenes/UiKit.h"

using namespace game;
using fight_test::FightOptions;
using fight_test::FightRun;

namespace {

// Each test builds its own run with Start, usually calls Quiet, then raises fight events by hand
// or drives the finger, steps frames and reads the panel's public fields through Hud. Start has to
// come first, because Quiet and Hud reach into the scene that the run brings up. The run lives in
// a local of the test, so it ends with its scope, before the fixture's folder goes.
class FightHudTest : public testing::Test {
protected:
    // The caller owns the run. A test that needs two fights puts each in its own block, so that
    // the first is gone before the second comes up.
    std::unique_ptr<FightRun> Start(int fightLevel = 3, bool distance = false) {
        FightOptions options;
        options.FightLevel = fightLevel;
        options.Distance = distance;
        return std::make_unique<FightRun>(folder.Path(), options);
    }
    static FightPanel& Hud(FightRun& run) { return *run.H().Require("Canvas/FightPanel").GetComponent<FightPanel>(); }
    // Nothing comes and the score stays where the test puts it.
    static void Quiet(FightRun& run) {
        BGScroller::Instance->StopMove = true;
        for (EnemySpawnPointInfo& point : run.Fight().EnemySpawnPointInfos) {
            // Far beyond the few seconds a test lasts, so no spawn point comes due.
            point.UsedTimer = 1e9f;
        }
        // The timers only hold back new enemies; whatever is already waiting in this list has to
        // be dropped as well.
        run.Fight().AssignEnemySpawnTempList.clear();
    }
    // Frames of 10 ms until `seconds` of game time have passed; returns the game time
    // at which `done` first held (or -1).
    static double GameSecondsUntil(FightRun& run, double seconds, const std::function<bool()>& done) {
        // Measured in game time, not frames: at full speed half a second takes about 50 steps of
        // 10 ms, while at a time scale of 0.01 the same wait would take about 5000.
        const double start = tw::Time::GameTime();
        double at = -1;
        while (tw::Time::GameTime() - start < seconds) {
            run.H().Step(1, 0.01f);
            // Only the first hit is kept, and the loop still runs out the full span. A caller can
            // therefore rely on `seconds` having passed whether or not `done` held early. The
            // check comes after the step, so a hit is never reported as 0.
            if (at < 0 && done()) {
                at = tw::Time::GameTime() - start;
            }
        }
        return at;
    }
    player_test::TempFolder folder;
};

// ---------------------------------------------------------------- boss bar

TEST_F(FightHudTest, TheBossBarShowsASegmentPerHundredHitPointsInColoursRepeatingEveryFive) {
    auto run = Start();
    Quiet(*run);
    run->FingerDown();
    run->H().Step(80);  // up to full speed
    FightPanel& hud = Hud(*run);
    EXPECT_FALSE(hud.BossHpBar->ActiveSelf());
    ASSERT_EQ(hud.BossHpBarSprites.size(), 5u);
    // The event alone brings up the bar. No boss is spawned, so the hit points stay exactly what
    // the test sends.
    Events::Send(Texts::EventOnBossSpawn, 1061.0);
    EXPECT_TRUE(hud.BossHpBar->ActiveSelf());
    EXPECT_FALSE(hud.TextLevel->GetGameObject().ActiveSelf()) << "the bar takes the place of level and score";
    EXPECT_FALSE(hud.TextScore->GetGameObject().ActiveSelf());

    struct Case {
        double hp;
        const char* segments;
        int front;  // sprite of the draining segment
        int back;   // sprite of the one under it, -1 for the bare track
        float fill;
    };
    // The count n is the hit points over 100, rounded up; the front sprite is n mod 5, the back
    // one (n - 1) mod 5, and the fill is the remainder over 100. So 1061 gives 11 segments, sprite
    // 1 over sprite 0, fill 0.61, and 950 gives 10, sprite 0 over sprite 4, fill 0.5. Only at zero
    // does the bare track show.
    for (const Case& c : {Case{1061, "11", 1, 0, 0.61f}, Case{950, "10", 0, 4, 0.5f}, Case{430, "5", 0, 4, 0.3f},
                          Case{120, "2", 2, 1, 0.2f}, Case{40, "1", 1, 0, 0.4f}, Case{0, "0", 0, -1, 0}}) {
        SCOPED_TRACE(c.hp);
        Events::Send(Texts::EventUpdateBossHp, c.hp);
        // The condition never holds, so this is a plain wait for the drain to finish. The largest
        // drop in the table, 950 to 430, takes 0.52 s at the top rate of 1000 per second.
        GameSecondsUntil(*run, 0.7, [] { return false; });
        // An exact comparison: the shown value has to land on the target, not merely come close to
        // it.
        EXPECT_EQ(hud.ShowingHp(), c.hp);
        EXPECT_EQ(hud.TextRemainBossHpBar->GetText(), c.segments);
        EXPECT_NEAR(hud.BossHpBar2->FillAmount, c.fill, 1e-4);
        EXPECT_EQ(hud.BossHpBar2->Sprite, hud.BossHpBarSprites[c.front]);
        if (c.back >= 0) {
            EXPECT_EQ(hud.BossHpBar1->Sprite, hud.BossHpBarSprites[c.back]);
            EXPECT_EQ(hud.BossHpBar1->Color, tw::Color::White());
        } else {
            EXPECT_EQ(hud.BossHpBar1->Color, hud.BossHpBackColor);
        }
    }
}

// The rate is the drop divided by 0.2 s, up to 1000 per second, so drops above 200 hit points take
// longer than a fifth of a second. The two hits lie on either side of that limit.
TEST_F(FightHudTest, AHitDrainsTheBossBarWithinAFifthOfASecondButNeverFasterThanAThousandAPerSecond) {
    auto run = Start();
    Quiet(*run);
    run->FingerDown();
    run->H().Step(80);  // up to full speed
    FightPanel& hud = Hud(*run);
    Events::Send(Texts::EventOnBossSpawn, 1061.0);

    Events::Send(Texts::EventUpdateBossHp, 911.0);  // 150: 750 per second
    // The tolerance covers one 10 ms frame of delay. The call runs on to 0.5 s, so the bar is at
    // rest on 911 before the next hit is sent.
    EXPECT_NEAR(GameSecondsUntil(*run, 0.5, [&hud] { return hud.ShowingHp() == 911; }), 0.2, 0.015);
    Events::Send(Texts::EventUpdateBossHp, 611.0);  // 300: capped at 1000 per second
    EXPECT_NEAR(GameSecondsUntil(*run, 0.5, [&hud] { return hud.ShowingHp() == 611; }), 0.3, 0.015);
}

TEST_F(FightHudTest, TheRealBossBringsItsBarAndItsHitsAimIt) {
    auto run = Start();
    Quiet(*run);
    run->FingerDown();
    // Reaching the pass score is what brings the boss, so the test sets it instead of driving the
    // whole level.
    UserData::FightScore = StaticDatas::PassLevelScore();
    FightPanel& hud = Hud(*run);
    // Waits at most 400 frames of 0.02 s, 8 s in all, and stops as soon as the bar shows.
    for (int i = 0; i < 400 && !hud.BossHpBar->ActiveSelf(); ++i) {
        run->H().Step(1, 0.02f);
    }
    ASSERT_TRUE(hud.BossHpBar->ActiveSelf());
    // Quiet keeps ordinary enemies away, so the newest child is taken to be the boss. An empty
    // parent gives null, which the assertion below reports instead of the test crashing on back().
    EnemyController* boss = run->Fight().EnemyParent->Children().empty()
                                ? nullptr
                                : run->Fight().EnemyParent->Children().back()->GetGameObject().GetComponent<EnemyController>();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(hud.BossMaxHp(), boss->MaxHp());
    EXPECT_EQ(hud.TextRemainBossHpBar->GetText(), std::to_string(int(std::ceil(boss->MaxHp() / 100))));
    run->RunGameSeconds(1.6);  // past its entry
    boss->OnHurt(50);
    // Read without a step in between: the target follows the hit at once, while the shown value
    // would still be draining towards it.
    EXPECT_EQ(hud.TargetHp(), boss->Hp());

    // One more than what is left, so the hit kills whatever the boss's hit points are.
    boss->OnHurt(boss->Hp() + 1);
    run->RunGameSeconds(3);  // the wreck's pause, then the win
    ASSERT_TRUE(hud.GameWinPanel && hud.GameWinPanel->GetGameObject().ActiveSelf());
    EXPECT_FALSE(hud.BossHpBar->ActiveSelf()) << "no empty boss bar behind the win panel";
    // A picture is written only when this variable names a folder; an ordinary run leaves no file.
    if (const char* shots = std::getenv("TIDEWELL_PANEL_SHOTS")) {
        run->H().Screenshot(std::filesystem::path(shots) / "fight-boss-won.png");
    }
}

// ---------------------------------------------------------------- score line and loot

TEST_F(FightHudTest, TheScoreLineReadsTheDistanceInTheRaceAndCarriedPlusTryOverThePassScoreOnALevel) {
    {
        auto run = Start(3, true);
        Quiet(*run);
        // The road's offset is the distance driven: 2000 units down read as 2.00km, a thousand
        // units to the kilometre with the sign dropped.
        BGScroller::Instance->BGScroll->SetPosition({0, -2000, 0});
        run->H().Step();
        FightPanel& hud = Hud(*run);
        EXPECT_EQ(hud.TextLevel->GetText(), "距离赛");
        EXPECT_EQ(hud.TextScore->GetText(), "2.00km");
        EXPECT_FALSE(hud.TextKillScore->GetGameObject().ActiveSelf()) << "no score parts in the race";
    }
    {
        auto run = Start(3);
        Quiet(*run);
        UserData::FightScore = 1500;  // carried from an earlier try
        GameDataManager::AddFightCoin(12345);
        GameDataManager::FightDiamond = 2;
        // The diamond count is written straight into the field, so the HUD has to be told by hand;
        // the coins above go through AddFightCoin instead.
        Events::Send(Texts::EventUpdateFightDiamond);
        run->H().Step();
        FightPanel& hud = Hud(*run);
        EXPECT_EQ(hud.TextLevel->GetText(), "第3关");
        // The try's own score is read live and not assumed to be zero, since the fight may have
        // earned some points before this frame. With none, the line would read 1500/5000.
        EXPECT_EQ(hud.TextScore->GetText(), std::to_string(1500 + GameDataManager::FightScore) + "/5000");
        EXPECT_TRUE(hud.TextKillScore->GetGameObject().ActiveSelf());
        EXPECT_EQ(hud.TextDistanceScore->GetText(), std::to_string(GameDataManager::FightDistanceScore));
        EXPECT_EQ(hud.TextFightCoinCount->GetText(), MathUtils::GetSpecialUnitNumber(12345));
        EXPECT_EQ(hud.TextFightDiamondCount->GetText(), "2");
        EXPECT_EQ(hud.TextCarLevel->GetText(), "5");
    }
}

// ---------------------------------------------------------------- timers

TEST_F(FightHudTest, APowerUpTimerShowsOnItsPickupFillsOverItsDurationAndGoesWhenItEnds) {
    auto run = Start();
    Quiet(*run);
    run->FingerDown();
    run->H().Step(80);
    FightPanel& hud = Hud(*run);
    EXPECT_FALSE(hud.TimerMagnetism->ActiveSelf());
    Events::Send(Texts::EventOnEnterMagnetism);  // 5 s
    Events::Send(Texts::EventOnEnterSprint);     // 10 s
    run->H().Step();
    EXPECT_TRUE(hud.TimerMagnetism->ActiveSelf());
    EXPECT_TRUE(hud.TimerSprint->ActiveSelf());
    EXPECT_FALSE(hud.TimerAttackUp->ActiveSelf());
    // The fill is elapsed time over duration, so after one frame it has barely left zero.
    EXPECT_LT(hud.ImgMagnetismProgress->FillAmount, 0.05f);
    run->RunGameSeconds(2.5);
    // 2.5 s is half of the magnet's 5 s and a quarter of the sprint's 10 s, which shows that each
    // timer runs on its own duration.
    EXPECT_NEAR(hud.ImgMagnetismProgress->FillAmount, 0.5f, 0.03f);
    EXPECT_NEAR(hud.ImgSprintProgress->FillAmount, 0.25f, 0.03f);
    // 5.2 s in all, just past the magnet's end. The 5 s further down bring it to 10.2 s, past the
    // sprint's.
    run->RunGameSeconds(2.7);
    EXPECT_FALSE(hud.TimerMagnetism->ActiveSelf());
    EXPECT_TRUE(hud.TimerSprint->ActiveSelf());
    run->RunGameSeconds(5);
    EXPECT_FALSE(hud.TimerSprint->ActiveSelf());
}

// ---------------------------------------------------------------- slow motion and hints

TEST_F(FightHudTest, TheDarkeningFollowsTheFingerAndStaysAwayWhileAHintIsUp) {
    auto run = Start(1);
    Quiet(*run);
    FightPanel& hud = Hud(*run);
    tw::GameObject& mask = hud.ImgMask->GetGameObject();
    run->H().Step(10);  // no finger: slow motion, darkening
    EXPECT_TRUE(mask.ActiveSelf());
    EXPECT_GT(hud.ImgMask->Color.a, 0.85f);
    run->FingerDown();
    run->H().Step(2);
    EXPECT_TRUE(mask.ActiveSelf()) << "it lightens first";
    run->H().Step(8);
    EXPECT_FALSE(mask.ActiveSelf());
    run->FingerUp();
    run->H().Step();
    EXPECT_TRUE(mask.ActiveSelf());
    const float lifted = hud.ImgMask->Color.a;
    EXPECT_GT(lifted, 0.5f);
    EXPECT_LT(lifted, 0.7f) << "back on from about half";

    run->FingerDown();
    // Long enough for the darkening to be gone before the hint comes, so the check below is not
    // reading a leftover mask.
    run->H().Step(20);
    Events::Send(Texts::EventGuideTextRoadblock);  // as the level script raises it
    run->H().Step();
    EXPECT_TRUE(hud.IsShowGuiding());
    EXPECT_FALSE(run->Player()->Moving) << "a hint drops the fight into slow motion";
    run->FingerUp();
    // Ten frames without a finger were enough to darken the screen above, so thirty would show it
    // if the hint did not hold it off.
    run->H().Step(30);
    EXPECT_FALSE(mask.ActiveSelf()) << "no darkening over a hint";
    EXPECT_EQ(hud.ImgMask->Color.a, 0);
}

TEST_F(FightHudTest, AHintHoldsTheFingerForOneRealSecondEvenInSlowMotionThenATapClosesItAndPlaysOn) {
    auto run = Start(1);  // no finger yet: the fight waits at a time scale of 0.01
    FightPanel& hud = Hud(*run);
    tw::GameObject& group = hud.GroupGuideGuidedMissile->GetGameObject();
    Events::Send(Texts::EventGuideTextGuidedMissile);
    EXPECT_TRUE(group.ActiveSelf());
    EXPECT_FALSE(hud.TextGuideGuidedMissileCanClick->ActiveSelf());

    // A tap in the first second reaches nothing.
    run->FingerDown();
    run->H().Step();
    EXPECT_TRUE(group.ActiveSelf());
    EXPECT_FALSE(run->Player()->Moving);
    run->FingerUp();
    run->H().Step(1, 0.4f);
    EXPECT_FALSE(hud.TextGuideGuidedMissileCanClick->ActiveSelf());
    EXPECT_NEAR(tw::Time::TimeScale(), 0.01f, 1e-6);
    // Together with the frame before them, 0.4 s and 0.6 s make just over one real second. At a
    // scale of 0.01 that is only about a hundredth of a second of game time, so a wait counted in
    // game time would still be closed here.
    run->H().Step(1, 0.6f);
    EXPECT_TRUE(hud.TextGuideGuidedMissileCanClick->ActiveSelf()) << "a second of real time";
    EXPECT_TRUE(group.ActiveSelf());

    // This has to be a new touch: the finger was lifted after the early tap, and that tap did not
    // count.
    run->FingerDown();
    run->H().Step();
    EXPECT_FALSE(group.ActiveSelf());
    EXPECT_FALSE(hud.IsShowGuiding());
    EXPECT_TRUE(run->Player()->Moving) << "the closing tap also takes the car";
}

// ---------------------------------------------------------------- panel router

TEST_F(FightHudTest, TheRouterKeepsTheLastOpenedPanelOnTopAndUncoversTheOneBelowOnClose) {
    auto run = Start();
    auto* router = run->H().Require("FightUIManager").GetComponent<FightUIManager>();
    tw::GameObject& loading = run->H().Require("Canvas/LoadingMask");
    Events::Send(Texts::EventShowLoading, true);
    EXPECT_TRUE(loading.ActiveSelf());
    Events::Send(Texts::EventShowLoading, false);
    EXPECT_FALSE(loading.ActiveSelf());

    MessageBoxParameter notice;
    notice.Type = MessageBoxType::Message;
    notice.Desc = std::string(Texts::String_NoVideoContent);
    Events::Send(Texts::EventShowMessageBoxPanel, notice);
    MessageBoxPanel* box = router->MessageBoxPanel.Get();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsShown());
    EXPECT_EQ(box->TextMessageDesc->GetText(), Texts::String_NoVideoContent);

    tw::GameObject* other = ui::MakeNode(&run->H().Require("Canvas/FightPanels").GetTransform(), "Other", ui::Fill());
    auto* second = other->AddComponent<Panel>();
    // The bare panel is reported to the router directly, so the stack is tested without depending
    // on what a particular panel does when it opens.
    router->OnPanelOpen(*second);
    EXPECT_FALSE(box->IsShown());
    EXPECT_TRUE(second->IsShown());
    router->OnPanelOpen(*box);  // already on the stack: moved to the top
    EXPECT_TRUE(box->IsShown());
    EXPECT_FALSE(second->IsShown());
    // Reopening moves the panel and does not add it twice; a duplicate would make this 3 and leave
    // a stale entry after the close.
    ASSERT_EQ(router->ActivePanelList.size(), 2u);
    EXPECT_EQ(router->ActivePanelList.back(), box);

    // Closed through the panel's own handler and not the router, so the event between the two is
    // tested as well.
    box->OnClickClose();  // raises "EventOnPanelClose"
    EXPECT_FALSE(box->IsShown());
    EXPECT_TRUE(second->IsShown());
    EXPECT_EQ(router->ActivePanelList.size(), 1u);
}

}  // namespace
