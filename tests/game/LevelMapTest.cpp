// The fight level map in the running main scene, opened from the main panel as a player
// does: the page that holds the current level, the looks and texts of the levels at the
// page's edges, its fight button, and the map after a real win in the fight.

#include <cmath>

#include "MetaSceneSupport.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/LevelPanel.h"
#include "game/board/UIManager.h"
#include "game/data/StaticDatas.h"
#include "game/fight/BGScroller.h"
#include "game/fight/EnemyController.h"
#include "game/fight/FightController.h"
#include "game/player/GameDataManager.h"
#include "game/player/UserData.h"

using namespace game;

namespace {

using State = LevelItem::State;

// Opens the level map through its button in the running scene and compares the slots of the page
// with the player's records. Most tests prepare UserData through Start, then call Open and read
// the slots. To see changed records they close the map and open it again, since the page is
// checked only after a fresh opening. The page arithmetic is tested separately without a scene,
// and the last test leaves for the fight and comes back to a newly loaded board.
class LevelMapTest : public meta_test::MetaSceneTest {
protected:
    // Looks the panel up on every call, so it also works after the main scene has been loaded
    // again. The check is an EXPECT because a function that returns a value cannot use ASSERT.
    LevelPanel& Open() {
        run->H().Tap("Canvas/MainPanel/BtnLevelMap");
        LevelPanel& map = *run->Controller().LevelPanel;
        EXPECT_TRUE(map.IsShown());
        return map;
    }

    // Slots count from 0, and at() throws on an index beyond the page.
    static const LevelItem& Slot(const LevelPanel& map, int index) { return *map.Items().at(std::size_t(index)); }
    static std::string LevelText(const LevelItem& item) { return item.TextLevel->Content; }
    static std::string ProgressText(const LevelItem& item) { return item.TextProgress->Content; }
};

TEST(LevelMapPages, APageStartsAtTheFirstLevelOfItsBlock) {
    struct Case {
        int level, perPage, start;
    };
    // The start is (level - 1) / perPage x perPage + 1 in whole numbers: level 30 by 15 gives 29 /
    // 15 = 1, so 16. Level 0 and a page size of 0 must both give 1, the latter without dividing by
    // zero.
    for (const Case& c : {Case{1, 15, 1}, Case{15, 15, 1}, Case{16, 15, 16}, Case{30, 15, 16}, Case{31, 15, 31},
                          Case{7, 1, 7}, Case{0, 15, 1}, Case{5, 0, 1}}) {
        EXPECT_EQ(LevelPanel::PageStart(c.level, c.perPage), c.start) << c.level << " by " << c.perPage;
    }
}

TEST_F(LevelMapTest, ThePageOfTheCurrentLevelOpensWithPassedCurrentAndLockedLevelsAroundIt) {
    struct Case {
        int current;
        int firstLevel;       // of the page that opens
        int currentSlot;      // where the current level stands on it
    };
    Start([] { UserData::CurrentFightLevel = 1; });
    LevelPanel& map = Open();
    const int perPage = map.LevelCountPerPage();
    // The cases below are worked out for 15 levels a page, so another page size stops the test
    // here.
    ASSERT_EQ(perPage, 15);
    // The cases stand on both sides of a page's edge. Level 45 is the last of the third page: 44 /
    // 15 = 2, so the page starts at 31 and the level stands in slot 14.
    for (const Case& c : {Case{1, 1, 0}, Case{15, 1, 14}, Case{16, 16, 0}, Case{17, 16, 1}, Case{45, 31, 14}}) {
        SCOPED_TRACE(c.current);
        UserData::CurrentFightLevel = c.current;
        // Closing first makes the next Open build the page from the changed level.
        map.OnClickClose();
        Open();
        for (int slot = 0; slot < perPage; ++slot) {
            const LevelItem& item = Slot(map, slot);
            const int level = c.firstLevel + slot;
            EXPECT_EQ(item.Level(), level);
            EXPECT_EQ(LevelText(item), "第" + std::to_string(level) + "关");
            if (slot < c.currentSlot) {
                EXPECT_EQ(item.Shown(), State::Passed) << level;
                EXPECT_EQ(ProgressText(item), "完成");
                EXPECT_EQ(item.ImgBG->Sprite, item.SpritePassBG);
            } else if (slot == c.currentSlot) {
                // The progress text of the current level depends on the kills and has its own test
                // below.
                EXPECT_EQ(item.Shown(), State::Current) << level;
                EXPECT_EQ(item.ImgBG->Sprite, item.SpriteCurrentBG);
                EXPECT_EQ(item.ImgPoint->Sprite, item.SpriteCurrentPoint);
            } else {
                EXPECT_EQ(item.Shown(), State::Locked) << level;
                EXPECT_EQ(ProgressText(item), "0%");
                EXPECT_EQ(item.ImgBG->Sprite, item.SpriteUnpassBG);
                EXPECT_EQ(item.ImgPoint->Sprite, item.SpriteUnpassPoint);
            }
        }
    }
}

TEST_F(LevelMapTest, TheCurrentLevelShowsItsKillProgressWithTwoDecimals) {
    Start([] {
        UserData::CurrentFightLevel = 4;
        UserData::FightKillEnemyCount = 0;
    });
    const int needed = StaticDatas::PassLevelKillEnemyNumber();
    ASSERT_EQ(needed, 45) << "the shipped data: the cases below are written for 45 kills a level";
    LevelPanel& map = Open();
    struct Case {
        int kills;
        std::string shown;
    };
    // 15 of 45 is 33.333 and 44 of 45 is 97.777, so the last case shows rounding and not cutting
    // off. Zero reads "0.00%" here, unlike the "0%" of a locked level.
    for (const Case& c : {Case{0, "0.00%"}, Case{15, "33.33%"}, Case{44, "97.78%"}}) {
        UserData::FightKillEnemyCount = c.kills;
        map.OnClickClose();
        Open();
        // Slot 3 holds level 4, the current one.
        EXPECT_EQ(ProgressText(Slot(map, 3)), c.shown) << c.kills;
    }
}

TEST_F(LevelMapTest, TheBackKeyAndTheCloseCrossHideItWithTheClick) {
    Start();
    for (bool back : {true, false}) {
        LevelPanel& map = Open();
        // Throws away the click of the opening tap, so that only the closing sound is compared.
        run->TakeSounds();
        if (back) {
            run->H().PressBack();
        } else {
            Tap(map, "Window/BtnClose");
        }
        EXPECT_FALSE(map.IsShown()) << (back ? "back key" : "close cross");
        EXPECT_EQ(run->TakeSounds(), std::vector<std::string>{std::string(Texts::SoundPath_BtnClick)});
    }
}

// The map's fight button starts the fight as the main panel's does; won, the next visit
// to the map shows the next page with the new level current and the won one passed.
TEST_F(LevelMapTest, AfterTheLastLevelOfAPageIsWonTheMapOpensOnTheNextPage) {
    Start([] {
        // The last level of the first page, so a single win has to turn the page.
        UserData::CurrentFightLevel = 15;
        UserData::UnlockedPlaneLevel = 12;
    });
    LevelPanel& map = Open();
    EXPECT_EQ(Slot(map, 14).Shown(), State::Current);
    run->H().AdvanceClock(60);
    Tap(map, "Window/BtnFight");
    run->H().Step(2);
    ASSERT_NE(FightController::Instance, nullptr) << "the fight scene";
    FightController& fight = *FightController::Instance;
    EXPECT_NEAR(GameDataManager::EnterFightTime, float(tw::Time::GameTime()), 1.0f)
        << "the time away from the board is counted from this fight's start";

    // Won: the pass score, then the boss.
    BGScroller::Instance->StopMove = true;
    for (EnemySpawnPointInfo& point : fight.EnemySpawnPointInfos) {
        point.UsedTimer = 1e9f;
    }
    fight.AssignEnemySpawnTempList.clear();
    // Sets the score straight to the pass mark in place of playing for it; the next Step lets the
    // fight react.
    UserData::FightScore = StaticDatas::PassLevelScore();
    run->H().Step();
    // Counts game time and not frames, in steps of 1/50 second. It would not return if game time
    // stood still.
    const auto runFor = [this](double seconds) {
        const double end = tw::Time::GameTime() + seconds;
        while (tw::Time::GameTime() < end) {
            run->H().Step(1, 1.0f / 50);
        }
    };
    runFor(4);
    EnemyController* boss = nullptr;
    for (tw::Transform* child : fight.EnemyParent->Children()) {
        auto* enemy = child->GetGameObject().GetComponent<EnemyController>();
        // Children without an EnemyController are skipped, and so is a boss that is already dead.
        if (enemy && enemy->StaticData.Type == EnemyType::BossCar && !enemy->IsDead) {
            boss = enemy;
        }
    }
    ASSERT_NE(boss, nullptr);
    // Damage equal to all the health it has left, so one hit is enough.
    boss->OnHurt(boss->Hp());
    runFor(2.5);
    // The win must have been counted before the scene is changed.
    ASSERT_EQ(UserData::CurrentFightLevel, 16);

    tw::SceneManager::LoadScene(Texts::SceneNameMain);
    run->H().Step(3);
    ASSERT_NE(UIManager::Instance, nullptr) << "back on the board";
    // A new reference is needed: the earlier one belongs to the main scene that was left for the
    // fight.
    LevelPanel& next = Open();
    EXPECT_EQ(Slot(next, 0).Level(), 16);
    EXPECT_EQ(Slot(next, 0).Shown(), State::Current);
    // The kills of the won level are not carried over to the new one.
    EXPECT_EQ(ProgressText(Slot(next, 0)), "0.00%");
    EXPECT_EQ(Slot(next, 1).Shown(), State::Locked);
}

}  // namespace
