// The diamond shop in the running main scene with the built-in packs (1 to 6 videos)
// and the cycle reward (every 20 videos): the rows after a claim, a shop video, the
// cycle claimed with its carry-over, and two panels asked for at once.

#include "MetaSceneSupport.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/board/UIManager.h"
#include "game/meta/DiamondShopPanel.h"
#include "game/meta/MessageBoxPanel.h"
#include "game/meta/VIPPanel.h"

using namespace game;

namespace {

// Each test sets its counters through Start, reaches the shop through the main panel's button as a
// player would, and then checks the rows, the purse and the stored settings. The panel references
// belong to the running scene's controller and are valid only while it runs.
class DiamondShopTest : public meta_test::MetaSceneTest {
protected:
    DiamondShopPanel& Open() {
        run->H().Tap("Canvas/MainPanel/Features/BtnDiamondShop");
        DiamondShopPanel& shop = *run->Controller().DiamondShopPanel;
        EXPECT_TRUE(shop.IsShown());
        // The panel gets a moment to run its frames before the rows are counted and tapped.
        run->H().RunFor(0.3);
        EXPECT_EQ(shop.Items().size(), 6u);
        return shop;
    }
    // Reduces the rows to one flag each, so that a test can compare the whole shop at once. On the
    // way it checks that a row shows either its claim button or its video button, not both and not
    // neither. EXPECT is used because a fatal assertion cannot stand in a function that returns a
    // value.
    static std::vector<bool> ClaimsShown(const DiamondShopPanel& shop) {
        std::vector<bool> shown;
        for (const DiamondShopItem* item : shop.Items()) {
            shown.push_back(item->BtnGet->GetGameObject().ActiveSelf());
            EXPECT_NE(item->BtnVideo->GetGameObject().ActiveSelf(), shown.back());
        }
        return shown;
    }
};

TEST_F(DiamondShopTest, AClaimedPackSpendsItsVideosAndEveryRowFollows) {
    Start([] {
        UserData::DiamondShopVideoSeenCount = 4;
        UserData::CurrentDiamond = 0;
    });
    DiamondShopPanel& shop = Open();
    // Pack n costs n videos, so a count of 4 makes the first four rows claimable.
    EXPECT_EQ(ClaimsShown(shop), (std::vector<bool>{true, true, true, true, false, false}));
    DiamondShopItem& threeVideos = *shop.Items()[2];
    EXPECT_EQ(threeVideos.TextDiamondCount->Content, "X75");
    EXPECT_EQ(threeVideos.TextDesc->Content, "观看3个广告获得奖励");

    TapPart(*threeVideos.BtnGet);
    // Calling the handler directly goes round the button's state, so the handler itself has to
    // refuse: 4 - 3 leaves 1 video and the pack costs 3.
    threeVideos.OnClickGet();  // a second tap: one video left, nothing more
    EXPECT_EQ(UserData::DiamondShopVideoSeenCount, 1);
    // The rows share one count, so claiming the third pack also takes the claims of the second and
    // fourth away.
    EXPECT_EQ(ClaimsShown(shop), (std::vector<bool>{true, false, false, false, false, false}));
    EXPECT_EQ(shop.Items()[0]->TextAlready->Content, "已观看<color=#FFF000FF>1</color>次");
    EXPECT_EQ(UserData::CurrentDiamond, 0) << "the diamonds fly first";
    // The videos are spent at once, but the diamonds are credited only after the flight, which
    // ends within this time.
    run->H().RunFor(1.6);
    EXPECT_EQ(UserData::CurrentDiamond, 75);
}

TEST_F(DiamondShopTest, AShopVideoCountsForTheShopAndTheCycleAndIsSaved) {
    Start([] {
        UserData::DiamondShopVideoSeenCount = 0;
        UserData::CycleRewardVideoSeenCount = 0;
    });
    DiamondShopPanel& shop = Open();
    TapPart(*shop.Items()[0]->BtnVideo);
    WatchVideo();
    EXPECT_EQ(UserData::DiamondShopVideoSeenCount, 1);
    EXPECT_EQ(UserData::CycleRewardVideoSeenCount, 1);
    // The stored value is read as well as the live one, since a count kept only in memory would be
    // lost on leaving the game.
    EXPECT_EQ(tw::Settings::GetInt(Texts::PPKey_DiamondShopVideoSeenCount), 1);
    EXPECT_TRUE(shop.Items()[0]->BtnGet->GetGameObject().ActiveSelf());
    EXPECT_EQ(shop.TextTimes->Content, "1/20");
}

TEST_F(DiamondShopTest, TheCycleRewardPaysEveryTwentyVideosAndKeepsTheRest) {
    Start([] {
        UserData::CycleRewardVideoSeenCount = 23;
        UserData::CurrentDiamond = 0;
    });
    DiamondShopPanel& shop = Open();
    // 23 of 20 videos would be a fill of 1.15; the bar stops at full.
    EXPECT_FLOAT_EQ(shop.ImgProgress->FillAmount, 1.0f);
    EXPECT_TRUE(shop.BtnGet->Interactable);
    EXPECT_EQ(shop.BtnGet->GetGameObject().GetComponent<tw::Image>()->Effects.Tint, tw::TintMode::None);
    EXPECT_EQ(shop.TextDiamond->Content, "X400");
    EXPECT_EQ(shop.TextEarningTime->Content, "X3 天额外收入");
    // Coins and earning rate are read before the claim, because the reward is worked out from the
    // state at that moment.
    const double coins = UserData::CurrentCoin;
    const double rate = UserData::GetTotalEarningPerSec();
    Tap(shop, "Window/CycleReward/BtnGet");
    EXPECT_EQ(UserData::CycleRewardVideoSeenCount, 3);
    EXPECT_EQ(UserData::CurrentDiamond, 400);
    // 259200 seconds are the 3 days promised in the label, paid at the current rate per second.
    EXPECT_DOUBLE_EQ(UserData::CurrentCoin, coins + 259200 * rate);
    EXPECT_EQ(shop.TextTimes->Content, "3/20");
    EXPECT_FALSE(shop.BtnGet->Interactable);
    EXPECT_EQ(shop.BtnGet->GetGameObject().GetComponent<tw::Image>()->Effects.Tint, tw::TintMode::Grey);
    EXPECT_EQ(tw::Settings::GetInt(Texts::PPKey_CycleRewardVideoSeenCount), 3);
    ASSERT_TRUE(run->Controller().MessageBoxPanel->IsShown());
    EXPECT_EQ(run->Controller().MessageBoxPanel->TextRewardDesc->Content, "X400");
    // The 3 videos carried over from 23 - 20 are short of the next 20, so a direct call must pay
    // nothing.
    shop.OnClickGetCycleReward();  // not yet due again
    EXPECT_EQ(UserData::CurrentDiamond, 400);
}

TEST_F(DiamondShopTest, TwoPanelsAskedForAtOnceStackInOrderAndUncoverEachOther) {
    Start();
    UIManager& controller = run->Controller();
    Events::Send(Texts::EventShowVIPPanel);
    Events::Send(Texts::EventOnDiamondNotEnough);
    run->H().Step();
    // Both requests are kept in the order they came, but only the latest panel is visible; the VIP
    // panel waits underneath.
    ASSERT_EQ(controller.ActivePanelList.size(), 2u);
    EXPECT_FALSE(controller.VIPPanel->IsShown());
    EXPECT_TRUE(controller.DiamondShopPanel->IsShown());
    // A second entry for the same panel would have to be closed twice before the VIP panel came
    // back.
    Events::Send(Texts::EventOnDiamondNotEnough);  // asked again: still one entry
    EXPECT_EQ(controller.ActivePanelList.size(), 2u);
    Tap(*controller.DiamondShopPanel, "Window/BtnClose");
    EXPECT_TRUE(controller.VIPPanel->IsShown());
    Tap(*controller.VIPPanel, "Window/BtnClose");
    EXPECT_TRUE(controller.ActivePanelList.empty());
    EXPECT_FALSE(controller.VIPPanel->IsShown());
}

}  // namespace
