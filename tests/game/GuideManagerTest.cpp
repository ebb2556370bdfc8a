// The tutorial guide's records and events, without a main scene: which steps a fresh
// player has open, triggers and complete events, steps that start or finish at once,
// groups closed by their last step, and what a restart makes of a group left halfway.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayerTestSupport.h"
#include "engine/storage/Settings.h"
#include "game/data/DataDocuments.h"
#include "game/data/DataSource.h"
#include "game/data/Texts.h"
#include "game/meta/GuideManager.h"
#include "game/player/GameDataManager.h"
#include "game/player/UserData.h"

using namespace game;
using player_test::Launch;
using player_test::LaunchOptions;

namespace {

// A group of three steps (buy, merge, then one that finishes at once and closes the
// group) and a step of its own that waits for the shop.
constexpr std::string_view steps = R"([
  {"Id": 1, "PreId": 0, "TriggerEvent": [1], "CompleteEvent": [2], "GuidePrefabPath": "",
   "GuideObject": 1, "PassEventType": 1, "SpecialAction": 0, "CloseIds": []},
  {"Id": 2, "PreId": 1, "TriggerEvent": [0], "CompleteEvent": [3], "GuidePrefabPath": "",
   "GuideObject": 3, "PassEventType": 2, "SpecialAction": 1, "CloseIds": []},
  {"Id": 3, "PreId": 2, "TriggerEvent": [4], "CompleteEvent": [0], "GuidePrefabPath": "",
   "GuideObject": 0, "PassEventType": 0, "SpecialAction": 0, "CloseIds": [1, 2, 3]},
  {"Id": 4, "PreId": 0, "TriggerEvent": [12], "CompleteEvent": [7], "GuidePrefabPath": "",
   "GuideObject": 0, "PassEventType": 0, "SpecialAction": 0, "CloseIds": [4]},
  {"Id": 5, "PreId": 4, "TriggerEvent": [24], "CompleteEvent": [25], "GuidePrefabPath": "",
   "GuideObject": 0, "PassEventType": 0, "SpecialAction": 3, "CloseIds": [5]}
])";

class GuideManagerTest : public testing::Test {
protected:
    // A launch of the game (launcher, no main scene) on the steps above.
    void LaunchAt(int fightLevel = 0) {
        launch.reset();
        LaunchOptions options;
        options.Prepare = [fightLevel] {
            GameHelper::SetDataTextSource([](std::string_view name) -> std::optional<std::string> {
                if (name == DataDocuments::GuideData) {
                    return std::string(steps);
                }
                return FolderTextSource(std::filesystem::path(TIDEWELL_TEST_DATA_DIR) / "small")(name);
            });
            if (fightLevel > 0) {
                tw::Settings::SetInt(Texts::PPKey_CurrentFightLevel, fightLevel);
            }
        };
        launch = std::make_unique<Launch>(folder.Path(), options);
        Harness().Step();
        ASSERT_EQ(UserData::GuideInfoDic.size(), 5u);
    }

    tw::Harness& Harness() { return launch->Harness(); }
    static GuideManager& Guide() { return GuideManager::Instance(); }
    static std::vector<GuideState> States() {
        std::vector<GuideState> states;
        for (const auto& [id, info] : UserData::GuideInfoDic) {
            states.push_back(info.GuideState);
        }
        return states;
    }
    // The steps whose finish was logged.
    std::vector<std::string> Finished() {
        std::vector<std::string> ids;
        for (const player_test::LoggedEvent& event : player_test::EventsOf(*launch->Analytics())) {
            if (event.Name == Texts::StatisticsEventGuideFinish) {
                EXPECT_EQ(event.Kvs.size(), 2u);
                ids.push_back(event.Kvs.at(1));
            }
        }
        return ids;
    }

    player_test::TempFolder folder;
    std::unique_ptr<Launch> launch;
};

using S = GuideState;

TEST_F(GuideManagerTest, AFreshPlayerHasEveryFirstStepActiveAndItsEventsDriveThem) {
    LaunchAt();
    EXPECT_EQ(States(), (std::vector{S::Active, S::Deactive, S::Deactive, S::Active, S::Deactive}));
    Guide().OnGuideEvent(GuideEvent::CreateSushi);  // not what starts step 1
    Guide().OnGuideEvent(GuideEvent::FlySushi);     // no step lists it
    EXPECT_EQ(States()[0], S::Active);
    EXPECT_FALSE(Guide().IsGuiding);

    Guide().OnGuideEvent(GuideEvent::GameInit);
    EXPECT_EQ(States()[0], S::Guiding);
    EXPECT_TRUE(Guide().IsGuiding);
    EXPECT_EQ(Guide().CurrentGuideId(), 1);

    Guide().OnGuideEvent(GuideEvent::CreateSushi);
    EXPECT_EQ(States()[0], S::WaitFinished);
    EXPECT_FALSE(Guide().IsGuiding);
    EXPECT_EQ(Finished(), (std::vector<std::string>{"1"}));
    // The step that follows at once waits for the end of the frame.
    EXPECT_EQ(States()[1], S::Active);
    Harness().Step();
    EXPECT_EQ(States()[1], S::Guiding);
    EXPECT_EQ(Guide().CurrentSpecialAction, GuideSpecialAction::MustMerge);
}

TEST_F(GuideManagerTest, AStepThatFinishesAtOnceClosesItsGroupAndLeavesTheStepOnScreenAlone) {
    LaunchAt();
    Guide().OnGuideEvent(GuideEvent::GameInit);
    Guide().OnGuideEvent(GuideEvent::CreateSushi);
    Harness().Step();
    Guide().OnGuideEvent(GuideEvent::MergeSushi);
    ASSERT_EQ(States()[2], S::Active);

    Guide().OnGuideEvent(GuideEvent::OpenShop);  // step 4 takes the screen
    ASSERT_EQ(Guide().CurrentGuideId(), 4);
    Guide().OnGuideEvent(GuideEvent::CloseNewUnlock);
    EXPECT_EQ(States(), (std::vector{S::Finished, S::Finished, S::Finished, S::Guiding, S::Deactive}));
    EXPECT_EQ(Finished(), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_TRUE(Guide().IsGuiding);
    EXPECT_EQ(Guide().CurrentGuideId(), 4);
}

TEST_F(GuideManagerTest, AGroupLeftHalfwayStartsOverAtTheNextLaunchAndAClosedOneStaysDone) {
    LaunchAt(2);
    Guide().OnGuideEvent(GuideEvent::OpenShop);
    Guide().OnGuideEvent(GuideEvent::OpenBox);  // step 4 closes itself
    Guide().OnGuideEvent(GuideEvent::GameInit);
    Guide().OnGuideEvent(GuideEvent::CreateSushi);
    Harness().Step();  // step 2 on screen, its group not closed
    ASSERT_EQ(States(), (std::vector{S::WaitFinished, S::Guiding, S::Deactive, S::Finished, S::Active}));
    ASSERT_TRUE(GameDataManager::SaveUserDatas());

    LaunchAt();  // the stored fight level 2 stays
    EXPECT_EQ(States(), (std::vector{S::Active, S::Deactive, S::Deactive, S::Finished, S::Active}));
    EXPECT_FALSE(Guide().IsGuiding);
}

TEST_F(GuideManagerTest, BeforeTheFirstFightIsWonTheTutorialStartsOverAtEveryLaunch) {
    LaunchAt(1);
    Guide().OnGuideEvent(GuideEvent::OpenShop);
    Guide().OnGuideEvent(GuideEvent::OpenBox);
    ASSERT_EQ(States()[3], S::Finished);
    ASSERT_TRUE(GameDataManager::SaveUserDatas());

    LaunchAt();
    EXPECT_EQ(States(), (std::vector{S::Active, S::Deactive, S::Deactive, S::Active, S::Deactive}));
}

TEST_F(GuideManagerTest, AGiveBoxStepWithoutABoardIsPassed) {
    LaunchAt();
    Guide().OnGuideEvent(GuideEvent::OpenShop);
    Guide().OnGuideEvent(GuideEvent::OpenBox);
    Guide().OnGuideEvent(GuideEvent::OnVacancyNotEnough);  // step 5: a box to give, but no board
    EXPECT_EQ(States()[4], S::Finished);                   // it closes itself
    EXPECT_FALSE(Guide().IsGuiding);
    EXPECT_EQ(Guide().CurrentSpecialAction, GuideSpecialAction::None);
    EXPECT_EQ(Finished(), (std::vector<std::string>{"4", "5"}));
}

}  // namespace
