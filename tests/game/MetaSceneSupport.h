#pragma once
// What the tests of the meta panels in the running main scene share: a run with the
// scripted video player, taps on a panel's parts where the scene put them, one watched
// video, and whether a panel's window fits on the screen.

#include <memory>
#include <string>

#include "BoardTestSupport.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/Panel.h"
#include "game/services/AdServices.h"
#include "game/services/SimulatedAdNetwork.h"

namespace meta_test {

class MetaSceneTest : public testing::Test {
protected:
    void Start(std::function<void()> prepare = {}, tw::Vector2Int screen = {1080, 1920}) {
        board_test::RunOptions options;
        options.Prepare = std::move(prepare);
        options.Screen = screen;
        run = std::make_unique<board_test::MainRun>(folder.Path(), options);
        game::SimulatedAdNetwork& ads = Ads();
        ads.Setup().LoadDelay = 0.1f;
        ads.Setup().Player = game::SimulatedAdNetwork::Player::Scripted;
        run->H().RunFor(1.2);  // the video the launcher asked for before these settings
    }

    game::SimulatedAdNetwork& Ads() {
        return *run->H().Require(game::AdServices::ObjectName).GetComponent<game::SimulatedAdNetwork>();
    }

    // Taps a part of a panel wherever the scene put it.
    void Tap(const game::Panel& panel, const std::string& path) {
        const tw::Transform* part = panel.GetTransform().Find(path);
        ASSERT_NE(part, nullptr) << path;
        ASSERT_TRUE(part->GetGameObject().ActiveInHierarchy()) << path << " is hidden";
        tw::Canvas::UpdateAllLayouts();
        run->H().TapScreen(tw::RectTransform::Of(part->GetGameObject())->ScreenCenter());
    }

    // Taps a control where the scene put it.
    void TapPart(const tw::Component& part) {
        ASSERT_TRUE(part.GetGameObject().ActiveInHierarchy()) << part.GetGameObject().Name << " is hidden";
        tw::Canvas::UpdateAllLayouts();
        run->H().TapScreen(tw::RectTransform::Of(part.GetGameObject())->ScreenCenter());
    }

    bool Shown(const game::Panel& panel, const std::string& path) {
        const tw::Transform* part = panel.GetTransform().Find(path);
        return part && part->GetGameObject().ActiveInHierarchy();
    }

    // The player watches the video to its end and closes it; the next one loads.
    void WatchVideo() {
        Ads().ReportRewardVerify();
        Ads().ReportRewardClose();
        run->H().Step();
        run->H().RunFor(0.3);
    }

    player_test::TempFolder folder;
    std::unique_ptr<board_test::MainRun> run;
};

}  // namespace meta_test
