// The shared small panels through their built layouts: the message box, the tip line,
// the settings and the rating prompt.

#include "PanelTestSupport.h"
#include "engine/ui/CanvasGroup.h"
#include "game/data/EasyDiamondParameter.h"
#include "game/data/StaticDatas.h"
#include "game/meta/CommentPanel.h"
#include "game/meta/MessageBoxPanel.h"
#include "game/meta/SettingPanel.h"
#include "game/meta/TipMessagePanel.h"
#include "game/scenes/MainScenePanels.h"

using namespace game;
using panel_test::Click;
using panel_test::CountOf;
using player_test::EventNamesOf;

namespace {

using PanelMetaTest = panel_test::PanelTest;

// --- message box ---

TEST_F(PanelMetaTest, AMessageHidesTheRewardGroupEvenWithAPicture) {
    // Open has already shown the box and run a frame, so Init works on a panel that is awake.
    auto& box = Open(BuildMessageBoxPanel);
    MessageBoxParameter notice;
    notice.Type = MessageBoxType::Message;
    notice.Title = std::string(Texts::String_MESSAGE);
    // The picture is there on purpose: Type alone must choose the layout, whether or not a sprite
    // comes with the request.
    notice.Sprite = ui::LoadSprite(Texts::CoinMorePath);
    notice.Desc = std::string(Texts::String_NoVideoContent);
    box.Init(notice);

    EXPECT_FALSE(box.RewardGroup->ActiveSelf());
    EXPECT_TRUE(box.TextMessageDesc->GetGameObject().ActiveSelf());
    // Comparing with the literal text, not the constant, also pins what the constant resolves to.
    EXPECT_EQ(box.TextMessageDesc->Content, "当前暂无广告");
    EXPECT_EQ(box.TextTitle->Content, "提示");
    // The request sets no BtnText, so this is the default label; the next test overrides it.
    EXPECT_EQ(box.TextBtn->Content, "确定");

    MessageBoxParameter reward;  // the defaults: a reward
    reward.Sprite = ui::LoadSprite(Texts::Diamond4Path);
    reward.Desc = "X20";
    reward.ReplenishDesc = std::string(Texts::String_Reward);
    // The same box takes the second request without being closed, so Init has to undo the message
    // layout as well as set up the reward one.
    box.Init(reward);
    EXPECT_TRUE(box.RewardGroup->ActiveSelf());
    EXPECT_FALSE(box.TextMessageDesc->GetGameObject().ActiveSelf());
    EXPECT_EQ(box.ImgRewardIcon->Sprite, reward.Sprite);
    EXPECT_EQ(box.TextRewardDesc->Content, "X20");
    // The reward gives no title, so the default for its type must replace the one left by the
    // notice.
    EXPECT_EQ(box.TextTitle->Content, "获得奖励");
    EXPECT_EQ(box.TextReplenishDesc->Content, "奖励");
}

TEST_F(PanelMetaTest, ClosingRunsTheLastRequestsActionOnceThenClosesThenClicks) {
    auto& box = Open(BuildMessageBoxPanel);
    std::vector<std::string> order;
    // The subscription has to be kept in a variable for the listener to last through the test. It
    // is declared after the list it writes to, so it is gone before the list is. The stage hears
    // the same event and does the hiding.
    auto closes =
        Events::Listen(Texts::EventOnPanelClose, [&](tw::GameObject* const&) { order.push_back("close"); });
    MessageBoxParameter first;
    // This action must never run: the second Init replaces the request before the button is
    // tapped.
    first.OnClose = [&] { order.push_back("first"); };
    box.Init(first);
    MessageBoxParameter second;
    second.OnClose = [&] {
        order.push_back("second");
        // Open cleared the earlier sounds, so zero here shows that the action runs before the
        // click of the tap that caused it. The count of 1 after the tap shows that the click did
        // follow.
        EXPECT_EQ(CountOf(run.Sounds(), Click), 0);
    };
    second.BtnText = std::string(Texts::String_GoToGet);
    box.Init(second);
    EXPECT_EQ(box.TextBtn->Content, "前往领取");

    run.Harness().Tap(PathOf(box, "BtnOk"));
    EXPECT_EQ(order, (std::vector<std::string>{"second", "close"}));
    EXPECT_EQ(stage.Closed, std::vector<std::string>{"MessageBoxPanel"});
    EXPECT_EQ(CountOf(run.Sounds(), Click), 1);

    box.Show();  // opened again without a new request: no action is left over
    run.Harness().Step();
    run.Harness().Tap(PathOf(box, "BtnOk"));
    // Only a further "close" is added. The action was dropped when it ran, so a reopened box can't
    // repeat it.
    EXPECT_EQ(order, (std::vector<std::string>{"second", "close", "close"}));
}

// --- tip ---

TEST_F(PanelMetaTest, ATipDuringTheLastOneRestartsItWithTheNewText) {
    // Assemble is enough here, without Open: the tip layer stays active and waits for its event,
    // and only its group's alpha hides it.
    TipMessagePanel* tip = stage.Assemble(BuildTipMessagePanel);
    run.Harness().Step();
    auto* group = tip->TextContent->GetGameObject().GetComponentInParent<tw::CanvasGroup>();
    ASSERT_TRUE(group);
    EXPECT_EQ(group->Alpha, 0);

    Events::Send(Texts::EventShowTipMessage, std::string(Texts::String_NoMoreVacancy));
    // Timeline from the first Send: the second tip goes out at 1.0 s, the check at 2.2 s finds it
    // 1.2 s old and playing, and at 3.2 s it is 2.2 s old and over. Changing the clip's length
    // means moving these times, since the length must stay between 1.2 and 2.2 s.
    run.Harness().RunFor(1.0);
    EXPECT_EQ(tip->TextContent->Content, "车位已满");
    EXPECT_FLOAT_EQ(group->Alpha, 1);

    Events::Send(Texts::EventShowTipMessage, std::string(Texts::String_DroneLevelTip));
    // No frame runs between the Send and this check, so the text has to change inside the event
    // handler.
    EXPECT_EQ(tip->TextContent->Content, "无人机等级不可超过车辆等级");
    run.Harness().RunFor(1.2);  // past the end of the first tip, within the second
    EXPECT_TRUE(tip->tipAnimation->IsPlaying());
    EXPECT_FLOAT_EQ(group->Alpha, 1);
    run.Harness().RunFor(1.0);
    EXPECT_FALSE(tip->tipAnimation->IsPlaying());
    EXPECT_FLOAT_EQ(group->Alpha, 0);
}

// --- settings ---

TEST_F(PanelMetaTest, TheSettingsShowTheStoredChoicesAndSwitchThem) {
    // Set before Open, because the panel takes its first look from the stored state. Music and
    // effects get opposite values, so swapped rows would show up.
    UserData::MusicOn = true;
    UserData::SoundOn = false;
    UserData::PlayerCtrlDragSpeed = 2.2f;
    auto& settings = Open(BuildSettingPanel);

    EXPECT_EQ(settings.BtnMusic->Sprite, settings.SpriteOn);
    EXPECT_EQ(settings.TextMusic->Content, "开");
    // The extra parentheses keep the commas inside the braces from being read as further macro
    // arguments.
    EXPECT_EQ(settings.TextMusic->Color, (tw::Color{1, 1, 1, 1}));
    EXPECT_EQ(settings.BtnSoundFX->Sprite, settings.SpriteOff);
    EXPECT_EQ(settings.TextSoundFX->Content, "关");
    EXPECT_EQ(settings.TextSoundFX->Color, settings.ColorOff);
    EXPECT_FLOAT_EQ(settings.SliderPlayerCtrlDragSpeed->Value(), 2.2f);

    run.Harness().Tap(PathOf(settings, "MusicRow/BtnMusic"));
    EXPECT_FALSE(UserData::MusicOn);
    // Open forgot the earlier audio calls and LastMusicVolume gives -1 when none is left, so 0 can
    // only come from this tap.
    EXPECT_EQ(run.LastMusicVolume(), 0.0f) << "silenced at once";
    EXPECT_EQ(settings.TextMusic->Content, "关");
    EXPECT_EQ(settings.BtnMusic->Sprite, settings.SpriteOff);
    run.Harness().Tap(PathOf(settings, "MusicRow/BtnMusic"));
    EXPECT_EQ(run.LastMusicVolume(), 1.0f);
    EXPECT_EQ(CountOf(run.Sounds(), Click), 0) << "effects are off: the clicks are silent too";

    run.Harness().Tap(PathOf(settings, "SoundFXRow/BtnSoundFX"));
    EXPECT_TRUE(UserData::SoundOn);
    EXPECT_EQ(settings.TextSoundFX->Content, "开");
    // The stored flag has to change before the click is played, otherwise this tap would be silent
    // like the two before it.
    EXPECT_EQ(CountOf(run.Sounds(), Click), 1) << "the switch that turned them on is heard";

    settings.SliderPlayerCtrlDragSpeed->SetValue(1.1f);
    // The slider writes the stored value as it changes, with no frame in between and without
    // waiting for the panel to close.
    EXPECT_FLOAT_EQ(UserData::PlayerCtrlDragSpeed, 1.1f);

    run.Harness().Tap(PathOf(settings, "BtnClose"));
    EXPECT_FALSE(settings.IsShown());
    EXPECT_TRUE(stage.Closed.empty()) << "the settings hide themselves, off the stack";
    // One click from the effects switch and one from the close button; the two music taps added
    // none.
    EXPECT_EQ(CountOf(run.Sounds(), Click), 2);
}

// --- comment prompt ---

class CommentPanelTest : public PanelMetaTest {
protected:
    // Runs after the game and the stage are up but before the prompt is built, so each test starts
    // from a player who has never seen it.
    void SetUp() override {
        UserData::CommentShowTimes = 0;
        UserData::IsCommentShown = false;
        flights = Events::Listen(Texts::EventSpawnUIDiamonds,
                                 [this](const EasyDiamondParameter& p) { Flights.push_back(p); });
    }

    // Builds the panel on the first call only. A further call shows and initialises the same one,
    // which counts as another showing even if it was never closed.
    CommentPanel& Prompt() {
        if (!prompt) {
            prompt = stage.Assemble(BuildCommentPanel);
        }
        prompt->Show();
        prompt->Init();
        run.Harness().RunFor(0.3);  // the window has popped open
        return *prompt;
    }

    const std::vector<std::string>& OpenedUrls() { return run.Harness().FrontEnd().OpenedUrls(); }

    CommentPanel* prompt = nullptr;
    // Flights holds the recorded requests and flights the subscription that fills it. The
    // subscription is declared later, so it ends first.
    std::vector<EasyDiamondParameter> Flights;
    tw::Subscription flights;
};

TEST_F(CommentPanelTest, TheFirstStepAsksAndCountsTheShowing) {
    CommentPanel& panel = Prompt();
    EXPECT_TRUE(panel.GroupOne->ActiveSelf());
    EXPECT_FALSE(panel.GroupTwo->ActiveSelf());
    EXPECT_EQ(panel.TextDiamondCount->Content, "50");
    EXPECT_EQ(panel.State(), CommentPanelState::One);
    EXPECT_EQ(UserData::CommentShowTimes, 1);
    EXPECT_FALSE(UserData::IsCommentShown);

    run.Harness().Tap(PathOf(panel, "BtnClose"));  // in the first step: "no"
    EXPECT_EQ(stage.Closed, std::vector<std::string>{"CommentPanel"});
    EXPECT_TRUE(OpenedUrls().empty());
    EXPECT_TRUE(Flights.empty());
    const std::vector<std::string> names = EventNamesOf(run.Analytics());
    // Only presence is checked, not position, so events logged earlier in the launch don't matter.
    EXPECT_NE(std::find(names.begin(), names.end(), "EventShowCommentPanel1"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "EventCommentNo1"), names.end());
}

TEST_F(CommentPanelTest, ClosingTheSecondStepRatesAndPaysTheGiftWhenTheDiamondsLand) {
    CommentPanel& panel = Prompt();
    run.Harness().Tap(PathOf(panel, "GroupOne/BtnYes"));
    EXPECT_FALSE(panel.GroupOne->ActiveSelf());
    EXPECT_TRUE(panel.GroupTwo->ActiveSelf());
    // Read before the close, so the later checks measure the gift alone, whatever the player
    // started with.
    const double diamonds = UserData::CurrentDiamond;

    // Drops the sounds up to the step change, so the single click below belongs to the close
    // button.
    run.ForgetAudio();
    // The same button that means "no" in the first step now opens the review page, marks the
    // prompt as done and sends the diamonds off.
    run.Harness().Tap(PathOf(panel, "BtnClose"));
    ASSERT_EQ(OpenedUrls().size(), 1u);
    EXPECT_EQ(OpenedUrls()[0],
              "itms-apps://itunes.apple.com/cn/app/id" + StaticDatas::APP_ID() + "?mt=8&action=write-review");
    EXPECT_TRUE(UserData::IsCommentShown);
    ASSERT_EQ(Flights.size(), 1u);
    EXPECT_EQ(Flights[0].Type, DiamondSpawnerType::Diamond);
    EXPECT_EQ(Flights[0].SpawnPosition, panel.ImgDiamond->GetTransform().Position());
    EXPECT_EQ(stage.Closed, std::vector<std::string>{"CommentPanel"});
    EXPECT_EQ(CountOf(run.Sounds(), Click), 1);

    EXPECT_EQ(UserData::CurrentDiamond, diamonds) << "paid when the flying diamonds arrive";
    // The stage has hidden the prompt by now and this test builds no fly-in layer, so the payment
    // has to arrive with the panel inactive and nothing on the stage drawing the flight.
    run.Harness().RunFor(1.6);
    EXPECT_EQ(UserData::CurrentDiamond, diamonds + 50);
    const std::vector<std::string> names = EventNamesOf(run.Analytics());
    EXPECT_NE(std::find(names.begin(), names.end(), "EventCommentYesStepOne1"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "EventCommentYesStepTwo1"), names.end());
}

TEST_F(CommentPanelTest, TheSecondShowingIsTheLast) {
    Prompt();
    EXPECT_FALSE(UserData::IsCommentShown);
    Prompt();
    // Two calls have to equal CommentMaxTimes, so a change of that limit needs a matching number
    // of Prompt calls here.
    EXPECT_EQ(UserData::CommentShowTimes, StaticDatas::CommentMaxTimes);
    EXPECT_TRUE(UserData::IsCommentShown) << "never offered a third time";
}

TEST_F(CommentPanelTest, TheReviewLinkTakesOnlyANumericStoreIdOnAPlainHost) {
    EXPECT_EQ(CommentPanel::ReviewUrl("itunes.apple.com", "1028668432"),
              "itms-apps://itunes.apple.com/cn/app/id1028668432?mt=8&action=write-review");
    // A hyphen inside a label is accepted; the list below refuses it at either end of one.
    EXPECT_EQ(CommentPanel::ReviewUrl("apps.example-store.cn", "1028668432"),
              "itms-apps://apps.example-store.cn/cn/app/id1028668432?mt=8&action=write-review");
    // A refused id gives an empty string, not a partial link. The last entry uses full-width
    // digits, which look numeric but are not the ASCII digits 0 to 9.
    for (const char* bad : {"", "12ab", "1/../x", "1?x=2", "１２"}) {
        EXPECT_EQ(CommentPanel::ReviewUrl("itunes.apple.com", bad), "") << bad;
    }
    // Each host breaks one rule: empty, a path, a user part, a port, an empty label in the middle,
    // at the start or at the end, a hyphen at a label's edge, a space, a letter outside ASCII, a
    // query.
    for (const char* badHost : {"", "evil.com/x", "a@b.com", "host:8080", "a..b", ".a", "a.", "-a.b", "a-.b",
                                "a b", "é.com", "a.com?x=1"}) {
        EXPECT_EQ(CommentPanel::ReviewUrl(badHost, "1028668432"), "") << badHost;
    }
}

}  // namespace
