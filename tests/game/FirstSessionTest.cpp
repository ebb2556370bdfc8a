// The first session of a new player, played through the window's own input: from a
// fresh install every tutorial step is done by tapping or dragging what its overlay
// points at (where its hand goes), the new-car panels are closed as they open, and the
// tutorial runs without a dead end up to the first fight button.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuideTestSupport.h"
#include "game/board/NewUnlockPanel.h"
#include "game/board/PlaneShopPanel.h"
#include "game/meta/Panel.h"
#include "game/data/GuidePrefabs.h"
#include "game/data/Texts.h"
#include "game/scenes/panels/GuideRules.h"

using namespace game;
using board_test::MainRun;
using guide_test::ControlPoint;
using guide_test::Overlay;
using guide_test::StateOf;

namespace {

// Phone screens: the reference shape, a tall one and a wide one.
class FirstSessionTest : public testing::TestWithParam<tw::Vector2Int> {
protected:
    void SetUp() override {
        board_test::RunOptions options;
        options.SkipTutorial = false;
        options.Screen = GetParam();
        run = std::make_unique<MainRun>(folder.Path(), options);
    }

    // Does what the step on screen asks, the way its hand shows it.
    void Play(const GuideInfo& info) {
        tw::Harness& h = run->H();
        const GuideStaticData& step = info.StaticData;
        tw::GameObject* control = GuideManager::Instance().FindGuideObject(step.GuideObject);
        ASSERT_NE(control, nullptr) << "step " << info.Id;
        const Plane* piece = control->GetComponent<Plane>();
        if (step.PassEventType == GuideObjectEventType::Click || (piece && piece->IsBoxing)) {
            h.TapScreen(ControlPoint(step.GuideObject));
            return;
        }
        tw::GameObject* destination = GuideDragDestination(info, control);
        ASSERT_NE(destination, nullptr) << "step " << info.Id << " shows no drag";
        h.DragScreen(ControlPoint(step.GuideObject), tw::RectTransform::Of(*destination)->ScreenCenter());
    }

    // The car shop is open while the step on screen points at something outside it: the
    // player closes the shop.
    static bool ShopIsInTheWay(const GuideInfo& info) {
        const Panel* shop = UIManager::Instance->PlaneShopPanel.Get();
        if (!shop || !shop->IsShown()) {
            return false;
        }
        const tw::GameObject* control = GuideManager::Instance().FindGuideObject(info.StaticData.GuideObject);
        for (const tw::Transform* up = control ? &control->GetTransform() : nullptr; up; up = up->Parent()) {
            if (up == &shop->GetTransform()) {
                return false;
            }
        }
        return true;
    }

    player_test::TempFolder folder;
    std::unique_ptr<MainRun> run;
};

TEST_P(FirstSessionTest, ANewPlayerIsGuidedFromTheFirstCarToTheFirstFight) {
    tw::Harness& h = run->H();
    std::vector<int> shown;
    std::vector<std::string> hints;
    double played = 0;
    while (StateOf(9) != GuideState::Finished) {
        ASSERT_LT(played, 120.0) << "the tutorial stopped at " << guide_test::States();
        h.RunFor(0.25);
        played += 0.25;
        NewUnlockPanel* unlocked = UIManager::Instance->NewUnlockPanel.Get();
        if (unlocked && unlocked->IsShown()) {
            h.RunFor(1.0);  // the reveal plays, then the player closes it
            h.Tap("Canvas/Panels/NewUnlockPanel/Window/BtnClose");
            continue;
        }
        GuideOverlay* overlay = Overlay();
        if (!overlay) {
            continue;  // between steps, or a step being passed
        }
        const GuideInfo& info = UserData::GuideInfoDic.at(overlay->StepId());
        if (ShopIsInTheWay(info)) {
            h.Tap("Canvas/Panels/PlaneShopPanel/Window/BtnClose");
            continue;
        }
        if (overlay->CurrentState() != GuideOverlay::State::Ready) {
            continue;
        }
        if (shown.empty() || shown.back() != info.Id) {
            shown.push_back(info.Id);
            hints.push_back(overlay->HintText->GetText());
        }
        Play(info);
    }

    // Buy, merge, open the gift, merge again, the show stand, the shop, its upgrade tab,
    // the first upgrade; then the fight.
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(UserData::UnlockedBarCounterLevel, 1);
    EXPECT_EQ(hints.front(), FindGuidePrefab("UIAssets/GuidePrefabs/GuideBuyCar")->Hint);
    EXPECT_EQ(hints.back(), FindGuidePrefab("UIAssets/GuidePrefabs/GuideFight")->Hint);
    for (int id = 1; id <= 9; ++id) {
        EXPECT_EQ(StateOf(id), GuideState::Finished) << id;
    }
    EXPECT_EQ(StateOf(10), GuideState::Active);  // the hangar waits for fight level 3
    EXPECT_FALSE(GuideManager::Instance().IsGuiding);
    EXPECT_EQ(UserData::UnlockedPlaneLevel, 3);
    EXPECT_EQ(UserData::ShowingCarLevel, 3);
    EXPECT_LT(played, 60.0);
    std::vector<std::string> finished;
    bool fightEntered = false;
    for (const player_test::LoggedEvent& event : player_test::EventsOf(*run->Analytics())) {
        if (event.Name == Texts::StatisticsEventGuideFinish) {
            finished.push_back(event.Kvs.at(1));
        }
        fightEntered = fightEntered || event.Name == Texts::StatisticsEventEnterFightNewUser;
    }
    EXPECT_EQ(finished, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    EXPECT_TRUE(fightEntered);  // the fight button itself took the last tap
}

INSTANTIATE_TEST_SUITE_P(Screens, FirstSessionTest,
                         testing::Values(tw::Vector2Int{1080, 1920}, tw::Vector2Int{1080, 2340},
                                         tw::Vector2Int{1536, 2048}),
                         [](const testing::TestParamInfo<tw::Vector2Int>& screen) {
                             return std::to_string(screen.param.x) + "x" + std::to_string(screen.param.y);
                         });

}  // namespace
