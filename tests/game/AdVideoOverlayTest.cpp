// The desktop player of the simulated ad network: a shown video is a countdown overlay
// with a close button; closing after the countdown earns the reward, closing early
// does not.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/harness/Harness.h"
#include "engine/render/Camera.h"
#include "game/services/AdMediation.h"
#include "game/services/AdServices.h"
#include "game/services/AdVideoOverlay.h"

using namespace game;

namespace {

using Log = std::vector<std::string>;

// The log takes the four rewarded-video events in the order they arrive. The tests compare the
// whole list, so a missing, extra or misplaced event fails them, not just a wrong total.
class AdVideoOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        tw::GameObject* camera = tw::GameObject::Create("Main Camera");
        camera->Tag = "MainCamera";
        camera->AddComponent<tw::Camera>()->OrthographicSize = 9.6f;
        SimulatedAdNetwork::Settings settings;
        // Both times shape the tests: the 0.2 s load must fit into the wait at the end of SetUp,
        // and the 5 s video is the source of the countdown texts and of how long each test runs.
        settings.LoadDelay = 0.2f;
        settings.VideoSeconds = 5;
        ads = AdServices::Create(settings);
        AdMediationEvents::SubscribeRewardedVideoOpened([this] { log.push_back("opened"); });
        AdMediationEvents::SubscribeRewardedVideoEnded([this] { log.push_back("ended"); });
        AdMediationEvents::SubscribeRewardedVideoClosed([this] { log.push_back("closed"); });
        AdMediationEvents::SubscribeRewardedVideoRewarded(
            [this](const std::optional<AdPlacement>&) { log.push_back("rewarded"); });
        // The answer is not used here. The 0.3 s that follow outlast the 0.2 s LoadDelay, so
        // ShowRewardedVideo can expect a loaded video at the start of a test.
        AdMediation::IsRewardedVideoAvailable();
        harness.RunFor(0.3);
    }

    // Shows the rewarded video and steps the frame that opens its overlay.
    AdVideoOverlay& ShowRewardedVideo() {
        EXPECT_TRUE(AdMediation::IsRewardedVideoAvailable());
        AdMediation::ShowRewardedVideo();
        EXPECT_EQ(ads.Network->Overlay(), nullptr) << "the overlay opens in the frame loop";
        harness.Step();
        AdVideoOverlay* overlay = ads.Network->Overlay();
        EXPECT_NE(overlay, nullptr);
        return *overlay;
    }

    // Members are built in this order and destroyed in reverse: the harness exists before SetUp
    // creates objects in it, and it outlives ads and log.
    tw::Harness harness;
    AdServices ads;
    Log log;
};

TEST_F(AdVideoOverlayTest, ClosingAfterTheCountdownEarnsTheRewardAfterTheClose) {
    tw::Time::SetTimeScale(0);  // the countdown does not follow the game's time
    AdVideoOverlay& overlay = ShowRewardedVideo();
    EXPECT_EQ(log, (Log{"opened"}));
    EXPECT_NE(harness.Find("AdVideoOverlay/BtnClose/Text"), nullptr);
    EXPECT_EQ(overlay.CountdownText(), "5 秒后可获得奖励");

    // After 2.5 of 5 seconds 2.5 remain and the text says 3, so the countdown rounds up. The next
    // 2.6 s bring the total to 5.1 s, just past the end.
    harness.RunFor(2.5);
    EXPECT_EQ(overlay.CountdownText(), "3 秒后可获得奖励");
    harness.RunFor(2.6);
    EXPECT_TRUE(overlay.Finished());
    EXPECT_EQ(overlay.CountdownText(), "奖励已获得，可以关闭");
    EXPECT_EQ(log, (Log{"opened", "ended"})) << "the reward waits for the close";

    harness.Tap("AdVideoOverlay/BtnClose");
    EXPECT_EQ(log, (Log{"opened", "ended", "closed", "rewarded"}));
    EXPECT_EQ(ads.Network->Overlay(), nullptr);
    EXPECT_EQ(harness.Find("AdVideoOverlay"), nullptr);
}

TEST_F(AdVideoOverlayTest, ClosingEarlyEarnsNothing) {
    AdVideoOverlay& overlay = ShowRewardedVideo();
    harness.RunFor(2);
    // Tap returns the object that took the touch. Aimed at the title it yields the backdrop, so
    // nothing below the overlay gets the tap.
    EXPECT_EQ(harness.Tap("AdVideoOverlay/Title"), harness.Find("AdVideoOverlay/Backdrop"))
        << "the cover takes every other touch";
    overlay.OnClickClose();
    // Six seconds outlast the whole 5 s countdown, so a closed video that kept counting would show
    // up in the log as "ended" or "rewarded".
    harness.RunFor(6);
    EXPECT_EQ(log, (Log{"opened", "closed"}));
    EXPECT_FALSE(ads.Bridge->IsRewardPlaying());
    EXPECT_TRUE(AdMediation::IsRewardedVideoAvailable()) << "the next video has loaded meanwhile";
}

TEST_F(AdVideoOverlayTest, AVideoThrownAwayTakesItsOverlayAlongAndComingBackReleasesTheWaiter) {
    ShowRewardedVideo();
    // Past the 5 s countdown the video has ended but is not closed, so the reward is still owed
    // when the ad is destroyed.
    harness.RunFor(5.5);
    ads.Network->DestroyShownAds();
    harness.Step();
    EXPECT_EQ(harness.Find("AdVideoOverlay"), nullptr);
    EXPECT_EQ(log, (Log{"opened", "ended"}));

    // Destroying the ad sent no "closed". It comes after the application resumes, with the reward
    // behind it in the same order as after a normal close.
    harness.App().SendPause(false);
    harness.RunFor(1);
    EXPECT_EQ(log, (Log{"opened", "ended", "closed", "rewarded"}))
        << "the reward the network verified before it threw the video away is still paid after the close";

    ShowRewardedVideo();  // left open: the overlay goes down with the application
}

TEST_F(AdVideoOverlayTest, AFullScreenVideoClosesWhenAskedAndAnotherCannotShowMeanwhile) {
    Log interstitial;
    // Both subscriptions are declared after the list their callbacks capture by reference, so they
    // are destroyed before it.
    tw::Subscription closed =
        AdMediationEvents::OnInterstitialClosed([&] { interstitial.push_back("closed"); });
    tw::Subscription failed = AdMediationEvents::OnInterstitialShowFailed(
        [&](const AdError&) { interstitial.push_back("failed"); });
    AdMediation::LoadInterstitial();
    harness.RunFor(0.3);
    ASSERT_TRUE(AdMediation::IsInterstitialReady());

    AdVideoOverlay& rewarded = ShowRewardedVideo();
    // The interstitial is loaded, so the failure comes from the rewarded video still on screen.
    // Once that is closed the same call succeeds.
    AdMediation::ShowInterstitial();
    harness.Step(2);
    EXPECT_EQ(interstitial, (Log{"failed"})) << "one video on screen at a time";
    rewarded.OnClickClose();
    harness.Step(2);

    AdMediation::ShowInterstitial();
    harness.Step();
    AdVideoOverlay* overlay = ads.Network->Overlay();
    ASSERT_NE(overlay, nullptr);
    // The text has no reward part, and closing after one of the five seconds still reports
    // "closed": this kind of video need not run to its end.
    EXPECT_EQ(overlay->CountdownText(), "5 秒");
    harness.RunFor(1);
    overlay->OnClickClose();
    harness.Step(2);
    EXPECT_EQ(interstitial, (Log{"failed", "closed"}));
    EXPECT_FALSE(ads.Bridge->IsFSVideoPlaying());
}

}  // namespace
