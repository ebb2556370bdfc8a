// The quests panel: groups in their order with the spacer row between them, headers on
// the first row of a group, progress, reward icons, claim buttons, rows that follow
// their quest, claims by tap, and the close request.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PlayerTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/Texts.h"
#include "game/meta/QuestsItem.h"
#include "game/meta/QuestsManager.h"
#include "game/meta/QuestsPanel.h"
#include "game/player/GameDataManager.h"
#include "game/player/UserData.h"
#include "game/scenes/MainScenePanels.h"
#include "game/scenes/UiKit.h"

using namespace game;
using player_test::Launch;
using player_test::LaunchOptions;

namespace {

// Runs the quests panel as a player meets it, on a fresh player state with a camera and canvas
// made by the fixture. A test brings quests into a state through QuestsManager, UserData or the
// records themselves, opens the panel, and reads the rows back by quest id. State set before Open
// checks how the list is built; reports sent after it check that rows follow their quest. Taps go
// through the harness, so they also cover the button and the event behind it.
class QuestsPanelTest : public testing::Test {
protected:
    // The boot scene is off, so the fixture loads the player state and makes the camera and
    // canvas. The panel is built but not opened, which lets a test arrange quests first.
    void SetUp() override {
        LaunchOptions options;
        options.BootScene = false;
        launch = std::make_unique<Launch>(folder.Path(), options);
        GameDataManager::InitDatas();
        tw::GameObject* camera = tw::GameObject::Create("Main Camera");
        camera->Tag = "MainCamera";
        camera->AddComponent<tw::Camera>()->OrthographicSize = 9.6f;
        tw::GameObject* canvas = tw::GameObject::Create("Canvas");
        canvas->AddComponent<tw::Canvas>();
        panel = BuildQuestsPanel(&canvas->GetTransform());
    }

    // Init fills the list from the quest states of that moment; the steps then run before a test
    // reads rows or taps.
    void Open() {
        panel->Show();
        panel->Init();
        Harness().Step(20);
    }

    tw::Harness& Harness() { return launch->Harness(); }
    static QuestsDynamicInfo& Quest(int id) { return UserData::QuestsDynamicInfoDic.at(id); }

    // The list as shown: quest ids, 0 for the spacer row.
    std::vector<int> Rows() const {
        std::vector<int> rows;
        for (tw::Transform* child : panel->Content->Children()) {
            tw::GameObject& row = child->GetGameObject();
            // A row being replaced can still be a child until its pending destruction is carried
            // out. Counting it, or a hidden row, would report quests the player no longer sees.
            if (!row.ActiveSelf() || row.IsDestroyPending()) {
                continue;
            }
            const auto* item = row.GetComponent<QuestsItem>();
            rows.push_back(item ? item->CurrentId() : 0);
        }
        return rows;
    }
    QuestsItem& Row(int id) const {
        for (QuestsItem* item : panel->Items()) {
            if (item->CurrentId() == id) {
                return *item;
            }
        }
        // Throwing with the id makes a missing row a readable test failure instead of a null
        // access.
        throw std::runtime_error("no row for quest " + std::to_string(id));
    }
    static void Merge(int times) {
        for (int i = 0; i < times; ++i) {
            QuestsManager::Instance().Check(CompleteType::MergeTimes, 0, 0);
        }
    }

    // Members are destroyed in reverse order, so the run ends before its data folder object goes.
    // The panel pointer owns nothing and is valid only during that run.
    player_test::TempFolder folder;
    std::unique_ptr<Launch> launch;
    QuestsPanel* panel = nullptr;
};

TEST_F(QuestsPanelTest, FinishedQuestsComeFirstInEachGroupWithTheSpacerBetweenTheGroups) {
    // Five merges finish 1001, and five level-7 cars finish 2021 but not 2011. So 2021 moves ahead
    // of 2011, while the unfinished quests keep their table order.
    Merge(5);
    for (int i = 0; i < 5; ++i) {
        UserData::OnCreateNewSushi(7);
    }
    Open();
    const std::vector<int> expected = {1001, 1002, 0,    2021, 2011, 2031, 2041,
                                       2051, 2061, 2071, 2081, 2091, 3000};
    EXPECT_EQ(Rows(), expected);
    for (QuestsItem* item : panel->Items()) {
        const int id = item->CurrentId();
        EXPECT_EQ(item->ImgTitle->ActiveSelf(), id == 1001 || id == 2021) << id;
    }
    EXPECT_EQ(Row(1001).TextTitle->GetText(), "日常任务");
    EXPECT_EQ(Row(2021).TextTitle->GetText(), "成就");
}

TEST_F(QuestsPanelTest, TheSpacerRowIsThereOnlyWithDailyRows) {
    // Writing the state directly takes both daily quests out of the list without paying a reward
    // or sending a message.
    for (int id : {1001, 1002}) {
        Quest(id).QuestsState = QuestsState::Rewarded;
    }
    Open();
    EXPECT_FALSE(panel->HasBlankRow());
    EXPECT_EQ(Rows().front(), 2011);
    EXPECT_TRUE(Row(2011).ImgTitle->ActiveSelf());
    EXPECT_EQ(Row(2011).TextTitle->GetText(), "成就");
}

TEST_F(QuestsPanelTest, ARowShowsProgressRewardAndTheClaimButtonOnlyWhenFinished) {
    Merge(6);
    Open();
    const QuestsItem& merges = Row(1001);
    EXPECT_EQ(merges.TextProgress->GetText(), "6/5");
    // Progress is not capped at the target: 6 merges of 5 give a fill of 6 / 5 = 1.2.
    EXPECT_FLOAT_EQ(merges.ImgProgress->FillAmount, 1.2f);
    EXPECT_EQ(merges.TextDesc->GetText(), "完成5次合成");
    EXPECT_EQ(merges.ImgIocn->Sprite, merges.CoinSprite);
    EXPECT_EQ(merges.TextRewardCount->GetText(), QuestRewardCountText(Quest(1001)));
    EXPECT_TRUE(merges.BtnGet->GetGameObject().ActiveSelf());
    EXPECT_FALSE(merges.GroupLock->ActiveSelf());

    const QuestsItem& videos = Row(1002);
    EXPECT_EQ(videos.TextProgress->GetText(), "0/3");
    EXPECT_EQ(videos.ImgIocn->Sprite, videos.DiamondSprite);
    EXPECT_EQ(videos.TextRewardCount->GetText(), "X5");
    EXPECT_FALSE(videos.BtnGet->GetGameObject().ActiveSelf());
    EXPECT_TRUE(videos.GroupLock->ActiveSelf());
}

TEST_F(QuestsPanelTest, ARowFollowsItsQuestWhileThePanelIsOpen) {
    Open();
    // No step runs between the report and the checks, so the row has to change during the report
    // itself, not on a later frame.
    Merge(4);
    EXPECT_EQ(Row(1001).TextProgress->GetText(), "4/5");
    EXPECT_FALSE(Row(1001).BtnGet->GetGameObject().ActiveSelf());
    Merge(1);
    EXPECT_EQ(Row(1001).TextProgress->GetText(), "5/5");
    EXPECT_TRUE(Row(1001).BtnGet->GetGameObject().ActiveSelf());
}

TEST_F(QuestsPanelTest, TappingClaimPaysAndTheChainMovesOnInTheList) {
    for (int i = 0; i < 12; ++i) {
        UserData::OnCreateNewSushi(4);
    }
    Open();
    tw::GameObject& button = Row(2011).BtnGet->GetGameObject();
    ASSERT_TRUE(button.ActiveInHierarchy());
    // TapScreen returns the object that was hit; comparing it with the button proves that nothing
    // lies over it.
    EXPECT_EQ(Harness().TapScreen(tw::RectTransform::Of(button)->ScreenCenter()), &button);
    // The steps let the list take in the claim. Rows 0 to 2 are 1001, 1002 and the spacer, so
    // index 3 is the first achievement.
    Harness().Step(2);
    EXPECT_EQ(Quest(2011).QuestsState, QuestsState::Rewarded);
    EXPECT_EQ(UserData::CurrentDiamond, 2);
    // 12 level-4 cars were made: the next quest of the chain can be claimed at once.
    EXPECT_EQ(Rows()[3], 2012);
    EXPECT_TRUE(Row(2012).BtnGet->GetGameObject().ActiveSelf());
    const auto& calls = Harness().Audio().calls;
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(),
                            [](const auto& call) { return call.path == "Audio/BtnClick"; }));
}

TEST_F(QuestsPanelTest, TheCloseButtonAsksTheSceneToCloseThePanel) {
    Open();
    tw::GameObject* closed = nullptr;
    // The subscription is held in a variable so that it is still listening when the tap comes. The
    // event carries the panel's own object, which tells the receiver what to close.
    tw::Subscription close =
        Events::Listen(Texts::EventOnPanelClose, [&](tw::GameObject* const& object) { closed = object; });
    Harness().Tap("Canvas/QuestsPanel/Window/BtnClose");
    EXPECT_EQ(closed, &panel->GetGameObject());
}

}  // namespace
