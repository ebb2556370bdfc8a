// The ad bridge, the mediation facade and its event hub over the scripted simulated
// network: loading and availability, showing, the pairing of reward and close, show
// errors, interstitial events, resume, native ads and banners.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/events/EventBus.h"
#include "engine/harness/Harness.h"
#include "game/data/BuildSettings.h"
#include "game/services/AdMediation.h"
#include "game/services/AdServices.h"

using namespace game;

namespace {

using Log = std::vector<std::string>;

// A load ends half a second after its request, so the tests step past it with 0.6 seconds or stop
// short of it with 0.3. With the scripted player a shown video reports nothing by itself; each
// test sends the reports it needs through the network's Report calls.
SimulatedAdNetwork::Settings Scripted() {
    SimulatedAdNetwork::Settings settings;
    settings.LoadDelay = 0.5f;
    settings.Player = SimulatedAdNetwork::Player::Scripted;
    return settings;
}

// The harness is declared first, so it exists before SetUp creates the services and is destroyed
// after them. Reports given to the network reach the log only once the harness steps a frame,
// which is why the tests report, step and then compare. The log is compared whole, so an
// unexpected extra event fails a test just as a lost one does.
class AdMediationTest : public ::testing::Test {
protected:
    void SetUp() override { ads = AdServices::Create(Scripted()); }

    // Subscribes to the rewarded-video events as one request of the rewarded-video flow.
    void Subscribe(const std::string& request) {
        // No handle is kept here, unlike the interstitial subscriptions further down. A later
        // request takes the place of the earlier one: after Subscribe("A") and Subscribe("B") a
        // close logs only "B closed". The request name in each entry shows which of them heard the
        // event.
        AdMediationEvents::SubscribeRewardedVideoOpened(
            [this, request] { log.push_back(request + " opened"); });
        AdMediationEvents::SubscribeRewardedVideoClicked(
            [this, request] { log.push_back(request + " clicked"); });
        AdMediationEvents::SubscribeRewardedVideoEnded(
            [this, request] { log.push_back(request + " ended"); });
        // The reward arrives without a placement, so a handler has to cope with an empty optional.
        AdMediationEvents::SubscribeRewardedVideoRewarded(
            [this, request](const std::optional<AdPlacement>& placement) {
                EXPECT_FALSE(placement.has_value());
                log.push_back(request + " rewarded");
            });
        AdMediationEvents::SubscribeRewardedVideoClosed(
            [this, request] { log.push_back(request + " closed"); });
        AdMediationEvents::SubscribeRewardedVideoShowFailed(
            [this, request](const AdError&) { log.push_back(request + " failed"); });
    }

    // The first query is there for its side effect: with no video held and none loading, it starts
    // a load. If a video is already held the query starts nothing and the wait is harmless. A
    // failed ASSERT_TRUE leaves only this helper, not the calling test, which then runs on.
    void LoadRewardedVideo() {
        AdMediation::IsRewardedVideoAvailable();
        harness.RunFor(0.6);
        ASSERT_TRUE(AdMediation::IsRewardedVideoAvailable());
    }

    // Counts each rewarded request sent since SetUp, including those that failed, so a test sees
    // both a missing load and one too many.
    std::size_t RewardLoads() const { return ads.Network->RewardVideoRequests().size(); }

    tw::Harness harness;
    AdServices ads;
    Log log;
};

TEST_F(AdMediationTest, AVideoLoadsAfterTheDelayOnUnscaledTimeAndOneLoadRunsAtATime) {
    tw::Time::SetTimeScale(0);  // a paused game does not hold up the ad network

    EXPECT_FALSE(AdMediation::IsRewardedVideoAvailable());
    EXPECT_EQ(RewardLoads(), 1u);
    EXPECT_TRUE(ads.Bridge->IsRewardLoading());
    // 0.3 of the 0.5 seconds have passed, so the request is still outstanding when a second load
    // is asked for.
    harness.RunFor(0.3);
    EXPECT_FALSE(AdMediation::IsRewardedVideoAvailable());
    AdMediation::LoadRewardedVideo();
    EXPECT_EQ(RewardLoads(), 1u);  // refused while one is outstanding

    // Now 0.6 seconds have passed in all and the one load has ended. The query that finds the
    // video must not send another request, so the count stays at 1.
    harness.RunFor(0.3);
    EXPECT_TRUE(AdMediation::IsRewardedVideoAvailable());
    EXPECT_FALSE(ads.Bridge->IsRewardLoading());
    EXPECT_EQ(RewardLoads(), 1u);
}

TEST_F(AdMediationTest, EveryRequestCarriesItsSettings) {
    // With nothing loaded, the two queries send the rewarded and the full-screen request
    // themselves. The network records a request when it is made, so no time has to pass before the
    // slots are checked.
    AdMediation::IsRewardedVideoAvailable();
    AdMediation::IsInterstitialReady();
    ads.Bridge->LoadNativeNannerAd();
    ads.Bridge->LoadNativeIntersititialAd();

    const BuildSettings& build = BuildSettings::Current();
    ASSERT_EQ(RewardLoads(), 1u);
    const AdSlot& rewarded = ads.Network->RewardVideoRequests()[0];
    EXPECT_EQ(rewarded.CodeId, build.AdPlacementId);
    EXPECT_TRUE(rewarded.SupportDeepLink);
    EXPECT_EQ(rewarded.ImageAcceptedWidth, 1080);
    EXPECT_EQ(rewarded.ImageAcceptedHeight, 1920);
    EXPECT_EQ(rewarded.RewardName, "金币");
    EXPECT_EQ(rewarded.RewardAmount, 1);
    EXPECT_EQ(rewarded.UserId, build.AdUserId);
    EXPECT_EQ(rewarded.MediaExtra, "media_extra");
    EXPECT_EQ(rewarded.Orientation, AdOrientation::Vertical);

    ASSERT_EQ(ads.Network->FullScreenVideoRequests().size(), 1u);
    const AdSlot& fullScreen = ads.Network->FullScreenVideoRequests()[0];
    EXPECT_EQ(fullScreen.CodeId, build.AdPlacementId);
    EXPECT_TRUE(fullScreen.SupportDeepLink);
    EXPECT_EQ(fullScreen.ImageAcceptedWidth, 1080);
    EXPECT_EQ(fullScreen.ImageAcceptedHeight, 1920);
    // Unlike the rewarded request, the full-screen one carries no reward name and no user.
    EXPECT_EQ(fullScreen.RewardName, "");
    EXPECT_EQ(fullScreen.UserId, "");

    ASSERT_EQ(ads.Network->NativeAdRequests().size(), 2u);
    for (const AdSlot& native : ads.Network->NativeAdRequests()) {
        EXPECT_EQ(native.CodeId, build.AdPlacementId);
        EXPECT_EQ(native.ImageAcceptedWidth, 600);
        EXPECT_EQ(native.ImageAcceptedHeight, 257);
        EXPECT_EQ(native.AdCount, 1);
    }
    // The two native requests share code, size and count and differ only in their type; they are
    // recorded in the order of the calls above.
    EXPECT_EQ(ads.Network->NativeAdRequests()[0].NativeType, NativeAdType::Banner);
    EXPECT_EQ(ads.Network->NativeAdRequests()[1].NativeType, NativeAdType::InteractionAd);
}

// Each pass makes one load fail, waits, then repairs the network and asks again. With a count of 0
// before the first pass, the failed load makes it 1, three idle seconds leave it at 1, and the
// next query makes it 2.
TEST_F(AdMediationTest, AFailedLoadIsRetriedOnlyByTheNextAvailabilityQuery) {
    struct Case {
        const char* what;
        bool fill;
        bool reachable;
    };
    for (const Case& c : {Case{"no fill", false, true}, Case{"no network", true, false}}) {
        harness.RunFor(1);  // the load of the case before has ended
        // Setup() gives access to the settings the running network uses, so a change here applies
        // to the loads that follow.
        ads.Network->Setup().RewardedFill = c.fill;
        ads.Network->Setup().NetworkReachable = c.reachable;
        EXPECT_EQ(AdMediation::IsNetworkReachable(), c.reachable) << c.what;
        // Read afresh in each pass, because the count runs on from one case to the next.
        const std::size_t before = RewardLoads();

        EXPECT_FALSE(AdMediation::IsRewardedVideoAvailable()) << c.what;
        harness.RunFor(3);
        EXPECT_FALSE(ads.Bridge->IsRewardLoading()) << c.what;
        EXPECT_EQ(RewardLoads(), before + 1) << c.what << ": nothing retries by itself";

        ads.Network->Setup().RewardedFill = true;
        ads.Network->Setup().NetworkReachable = true;
        // The answer is still false, since this query only starts the new load; the video is there
        // 0.6 seconds later.
        EXPECT_FALSE(AdMediation::IsRewardedVideoAvailable()) << c.what;
        EXPECT_EQ(RewardLoads(), before + 2) << c.what;
        harness.RunFor(0.6);
        EXPECT_TRUE(AdMediation::IsRewardedVideoAvailable()) << c.what;
        // Gives up the video just loaded. Otherwise the next case would find it available at its
        // first query and never reach its failing load.
        ads.Bridge->DisposeAds();
    }
}

TEST_F(AdMediationTest, AShownVideoReportsInTheFrameLoopAndItsCloseLoadsTheNext) {
    LoadRewardedVideo();
    Subscribe("A");

    AdMediation::ShowRewardedVideo();
    EXPECT_TRUE(ads.Bridge->IsRewardPlaying());
    EXPECT_EQ(ads.Network->RewardVideoShows(), 1);
    ads.Network->ReportRewardShow();
    ads.Network->ReportRewardBarClick();
    EXPECT_TRUE(log.empty()) << "nothing is heard inside the calls";
    harness.Step();
    EXPECT_EQ(log, (Log{"A opened", "A clicked"}));
    EXPECT_TRUE(AdMediation::IsRewardedVideoAvailable()) << "the playing video is still held";

    // The close drops the played video and sends the second request in the same frame, without
    // waiting for an availability query.
    ads.Network->ReportRewardClose();
    harness.Step();
    EXPECT_EQ(log, (Log{"A opened", "A clicked", "A closed"}));
    EXPECT_FALSE(ads.Bridge->IsRewardPlaying());
    EXPECT_FALSE(ads.Bridge->HasRewardAd());
    EXPECT_TRUE(ads.Bridge->IsRewardLoading());
    EXPECT_EQ(RewardLoads(), 2u);
    EXPECT_FALSE(AdMediation::IsRewardedVideoAvailable());
    harness.RunFor(0.6);
    EXPECT_TRUE(AdMediation::IsRewardedVideoAvailable());
}

// Verification and close may come in either order or in the same frame. The reward is held back
// until both have arrived, and "closed" is heard before "rewarded" in each case.
TEST_F(AdMediationTest, TheRewardIsHandedOverAfterTheCloseExactlyOnceInEveryOrder) {
    struct Step {
        std::vector<std::string> reports;  // reported in one frame
        // The whole log expected after the step's frame, not only what that frame added. In
        // "reward after close" the second step therefore lists "closed" again before "rewarded".
        Log heardAfter;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"reward while open", {{{"verify"}, {}}, {{"close"}, {"closed", "rewarded"}}}},
        {"reward after close", {{{"close"}, {"closed"}}, {{"verify"}, {"closed", "rewarded"}}}},
        {"both in one frame, reward first", {{{"verify", "close"}, {"closed", "rewarded"}}}},
        {"both in one frame, close first", {{{"close", "verify"}, {"closed", "rewarded"}}}},
        {"the usual order",
         {{{"complete", "verify"}, {"ended"}}, {{"close"}, {"ended", "closed", "rewarded"}}}},
    };
    for (const Case& c : cases) {
        // The cases share one network, and the close of the case before has started the next load;
        // this lets it end.
        harness.RunFor(0.6);
        LoadRewardedVideo();
        log.clear();
        // The request name is empty, so the entries read " closed" and " rewarded" with a leading
        // space. The expected texts get the same space below.
        Subscribe("");
        AdMediation::ShowRewardedVideo();
        for (const Step& step : c.steps) {
            for (const std::string& report : step.reports) {
                if (report == "verify") {
                    ads.Network->ReportRewardVerify();
                } else if (report == "close") {
                    ads.Network->ReportRewardClose();
                } else {
                    // The remaining word in the table is "complete", the end of the video, which
                    // is heard as "ended" and does not release the reward.
                    ads.Network->ReportRewardVideoComplete();
                }
            }
            harness.Step();
            Log expected;
            for (const std::string& heard : step.heardAfter) {
                expected.push_back(" " + heard);
            }
            EXPECT_EQ(log, expected) << c.what;
        }
        // Five more frames would bring out a reward handed over a second time.
        harness.Step(5);
        EXPECT_EQ(std::count(log.begin(), log.end(), " rewarded"), 1) << c.what;
    }
}

// What is remembered about one request must not leak into the next. If A's close still counted,
// B's verification alone would complete the pair and the reward would come while B's video is
// open.
TEST_F(AdMediationTest, ACloseWithoutRewardEndsTheRequestAndTheNextSubscriptionStartsFresh) {
    LoadRewardedVideo();
    Subscribe("A");
    AdMediation::ShowRewardedVideo();
    ads.Network->ReportRewardClose();
    harness.Step();
    EXPECT_EQ(log, (Log{"A closed"}));

    harness.RunFor(0.6);
    ASSERT_TRUE(AdMediation::IsRewardedVideoAvailable());
    Subscribe("B");
    AdMediation::ShowRewardedVideo();
    ads.Network->ReportRewardVerify();
    harness.Step();
    EXPECT_EQ(log, (Log{"A closed"})) << "the reward waits for B's own close";
    ads.Network->ReportRewardClose();
    harness.Step();
    EXPECT_EQ(log, (Log{"A closed", "B closed", "B rewarded"}));
}

// Both requests are made before anything is reported. The single verification and close belong to
// the request that subscribed last, and A hears nothing at all.
TEST_F(AdMediationTest, OnlyTheLatestOfTwoRequestsInARowIsRewarded) {
    LoadRewardedVideo();
    Subscribe("A");
    AdMediation::ShowRewardedVideo();
    Subscribe("B");
    AdMediation::ShowRewardedVideo();
    ads.Network->ReportRewardVerify();
    ads.Network->ReportRewardClose();
    harness.Step(3);
    EXPECT_EQ(log, (Log{"B closed", "B rewarded"}));
}

// The error count goes from 0 to 1 at the first error, and the same video stays available with no
// new request. The second error sets the count back to 0, drops the video and sends request number
// 2.
TEST_F(AdMediationTest, OneShowErrorKeepsTheVideoAndTheSecondInARowLoadsANewOne) {
    AdMediation::ShowRewardedVideo();
    EXPECT_EQ(ads.Network->RewardVideoShows(), 0) << "nothing loaded: the show is refused";
    EXPECT_FALSE(ads.Bridge->IsRewardPlaying());

    LoadRewardedVideo();
    Subscribe("A");
    AdMediation::ShowRewardedVideo();
    ads.Network->ReportRewardVideoError();
    harness.Step();
    EXPECT_EQ(log, (Log{"A failed"}));
    EXPECT_EQ(ads.Bridge->RewardAdErrorCount(), 1);
    EXPECT_FALSE(ads.Bridge->IsRewardPlaying());
    EXPECT_TRUE(AdMediation::IsRewardedVideoAvailable());
    EXPECT_EQ(RewardLoads(), 1u);

    // There is no new Subscribe before this show, so the second "A failed" also proves that a
    // failure leaves the handlers in place.
    AdMediation::ShowRewardedVideo();
    ads.Network->ReportRewardVideoError();
    harness.Step();
    EXPECT_EQ(log, (Log{"A failed", "A failed"}));
    EXPECT_EQ(ads.Bridge->RewardAdErrorCount(), 0);
    EXPECT_FALSE(ads.Bridge->HasRewardAd());
    EXPECT_EQ(RewardLoads(), 2u);
    harness.RunFor(0.6);
    EXPECT_TRUE(AdMediation::IsRewardedVideoAvailable());
}

TEST_F(AdMediationTest, InterstitialEventsReachEverySubscriberWhileItListens) {
    // An interstitial handler listens only as long as its Subscription is held; the vector keeps
    // these until the test ends.
    std::vector<tw::Subscription> subscriptions;
    const auto listen = [&](const std::string& name) { return [this, name] { log.push_back(name); }; };
    subscriptions.push_back(AdMediationEvents::OnInterstitialReady(listen("ready")));
    subscriptions.push_back(AdMediationEvents::OnInterstitialOpened(listen("opened")));
    subscriptions.push_back(AdMediationEvents::OnInterstitialShowSucceeded(listen("show succeeded")));
    subscriptions.push_back(AdMediationEvents::OnInterstitialClicked(listen("clicked")));
    subscriptions.push_back(AdMediationEvents::OnInterstitialClosed(listen("closed")));
    // Held outside the vector so that it can be ended alone further down, while the first close
    // handler goes on listening.
    tw::Subscription second = AdMediationEvents::OnInterstitialClosed(listen("closed too"));
    subscriptions.push_back(AdMediationEvents::OnInterstitialShowFailed(
        [this](const AdError&) { log.push_back("show failed"); }));
    subscriptions.push_back(AdMediationEvents::OnInterstitialLoadFailed(
        [this](const AdError& error) { log.push_back("load failed " + std::to_string(error.Code)); }));

    AdMediation::LoadInterstitial();
    harness.RunFor(0.6);
    EXPECT_EQ(log, (Log{"ready"}));
    ASSERT_TRUE(AdMediation::IsInterstitialReady());

    AdMediation::ShowInterstitial();
    EXPECT_TRUE(ads.Bridge->IsFSVideoPlaying());
    ads.Network->ReportFullScreenShow();
    ads.Network->ReportFullScreenBarClick();
    ads.Network->ReportFullScreenVideoComplete();
    ads.Network->ReportFullScreenClose();
    harness.Step();
    // The show report is heard as both "opened" and "show succeeded". The completion report adds
    // no entry, and the close reaches both of its subscribers.
    EXPECT_EQ(log, (Log{"ready", "opened", "show succeeded", "clicked", "closed", "closed too"}));
    EXPECT_FALSE(ads.Bridge->IsFSVideoPlaying());
    EXPECT_TRUE(AdMediation::IsInterstitialReady()) << "a closed interstitial stays until a new load";
    EXPECT_EQ(ads.Network->FullScreenVideoRequests().size(), 1u);

    log.clear();
    second.Reset();
    // Shows the same interstitial a second time without a load in between. The subscription reset
    // above no longer hears the close.
    AdMediation::ShowInterstitial();
    ads.Network->ReportFullScreenVideoError();
    ads.Network->ReportFullScreenClose();
    harness.Step();
    EXPECT_EQ(log, (Log{"show failed", "closed"}));

    log.clear();
    ads.Network->Setup().FullScreenFill = false;
    // This load fails, yet the interstitial held until now is gone afterwards: asking for a new
    // one gives up the old one. The request count of 2 is the load at the start plus one of these
    // two calls.
    AdMediation::LoadInterstitial();
    AdMediation::LoadInterstitial();  // refused: one is loading
    harness.RunFor(0.6);
    EXPECT_EQ(log, (Log{"load failed " + std::to_string(SimulatedAdNetwork::ErrorNoFill)}));
    EXPECT_EQ(ads.Network->FullScreenVideoRequests().size(), 2u);
    EXPECT_FALSE(ads.Bridge->HasFullScreenVideoAd());
}

TEST_F(AdMediationTest, ComingBackReleasesOnlyAVideoTheNetworkThrewAway) {
    LoadRewardedVideo();
    AdMediation::LoadInterstitial();
    // The interstitial was requested only after the rewarded video had loaded, so it needs a wait
    // of its own.
    harness.RunFor(0.6);
    Subscribe("A");
    tw::Subscription closed =
        AdMediationEvents::OnInterstitialClosed([this] { log.push_back("interstitial closed"); });
    AdMediation::ShowRewardedVideo();
    AdMediation::ShowInterstitial();

    harness.App().SendPause(true);
    harness.App().SendPause(false);
    EXPECT_TRUE(log.empty()) << "the videos are still there";
    EXPECT_TRUE(ads.Bridge->IsRewardPlaying());

    // From here the network no longer has the two shown videos, though the bridge still takes them
    // for playing. It finds out at the next resume.
    ads.Network->DestroyShownAds();
    harness.App().SendPause(true);
    EXPECT_TRUE(log.empty()) << "going away does nothing";
    harness.App().SendPause(false);
    // No frame is stepped before this check: the resume itself delivers the closes, unlike the
    // network's reports, which wait for the frame loop.
    EXPECT_EQ(log, (Log{"A closed", "interstitial closed"}));
    EXPECT_FALSE(ads.Bridge->IsRewardPlaying());
    EXPECT_FALSE(ads.Bridge->IsFSVideoPlaying());
    EXPECT_FALSE(ads.Bridge->HasRewardAd()) << "the thrown-away video is never offered again";
    EXPECT_EQ(RewardLoads(), 2u);

    // With nothing playing any more, another resume must not report the closes again, neither at
    // once nor in the following frames.
    harness.App().SendPause(false);
    harness.Step(3);
    EXPECT_EQ(log, (Log{"A closed", "interstitial closed"}));
}

TEST_F(AdMediationTest, NativeAdsFillBothSlotsAndGoToTheNativeAdManager) {
    // With nothing loaded, the show must not reach the native ad manager.
    ads.Bridge->ShowNativeNannerAd();
    EXPECT_TRUE(ads.Network->NativeAdShows().empty());

    ads.Bridge->LoadNativeNannerAd();
    // One banner request fills the banner and the interstitial slot alike, which is why the second
    // show below works without a load of its own.
    harness.RunFor(0.6);
    EXPECT_TRUE(ads.Bridge->HasNativeBannerAd());
    EXPECT_TRUE(ads.Bridge->HasNativeIntersititialAd());
    ads.Bridge->LoadNativeNannerAd();
    EXPECT_EQ(ads.Network->NativeAdRequests().size(), 1u) << "a loaded banner is not loaded again";

    ads.Bridge->ShowNativeNannerAd();
    ads.Bridge->ShowNativeIntersititialAd();
    EXPECT_EQ(ads.Network->NativeAdShows(), (std::vector<std::string>{"banner", "interstitial"}));
}

TEST_F(AdMediationTest, BannersLoadThenShowAndHide) {
    tw::Subscription loaded = AdMediationEvents::OnBannerLoaded([this] { log.push_back("banner loaded"); });
    // Before a load there is no banner to show, so this leaves the screen without one.
    AdMediation::DisplayBanner();
    EXPECT_FALSE(ads.Network->IsBannerShown());
    AdMediation::LoadBanner(AdBannerSize::Standard, AdBannerPosition::Bottom);
    harness.RunFor(0.6);
    EXPECT_EQ(log, (Log{"banner loaded"}));
    AdMediation::DisplayBanner();
    EXPECT_TRUE(ads.Network->IsBannerShown());
    AdMediation::HideBanner();
    EXPECT_FALSE(ads.Network->IsBannerShown());
}

TEST_F(AdMediationTest, TheAdServicesAndAPendingLoadOutliveASceneLoad) {
    // The scene is registered with a builder that makes one object; finding "Road" later proves
    // that the scene change really took place.
    tw::SceneManager::Register("Fight", [] { tw::GameObject::Create("Road"); });
    AdMediation::IsRewardedVideoAvailable();
    tw::SceneManager::LoadScene("Fight");
    // The request was sent before the scene change and ends after it, so its answer has to find
    // the same bridge still alive.
    harness.RunFor(0.6);
    EXPECT_NE(harness.Find("Road"), nullptr);
    // These compare pointers with those from SetUp: the hub and the bridge must be the same
    // objects, not new ones made for the new scene.
    EXPECT_EQ(AdMediationEvents::Instance(), ads.Events);
    EXPECT_EQ(TavrinAD::self, ads.Bridge);
    EXPECT_TRUE(AdMediation::IsRewardedVideoAvailable());
    tw::SceneManager::Clear();
}

// Only a harness is set up and no services are created, so each call meets a missing bridge or
// hub. Queries answer false, the other calls return without effect, and the close handler fails
// the test if it is ever called.
TEST(AdMediationWithoutBridgeTest, EveryOperationIsRefusedQuietly) {
    tw::Harness harness;
    EXPECT_FALSE(AdMediation::IsRewardedVideoAvailable());
    EXPECT_FALSE(AdMediation::IsInterstitialReady());
    EXPECT_FALSE(AdMediation::IsNetworkReachable());
    AdMediation::ShowRewardedVideo();
    AdMediation::OnApplicationPause(false);
    AdMediationEvents::SubscribeRewardedVideoClosed([] { FAIL(); });
    harness.Step();
}

TEST(SimulatedAdNetworkSettingsTest, TheEnvironmentChangesTheSettingsForTryingByHand) {
    ::setenv("TIDEWELL_AD_OFFLINE", "1", 1);
    ::setenv("TIDEWELL_AD_NO_FILL", "0", 1);
    ::setenv("TIDEWELL_AD_LOAD_DELAY", "2.5", 1);
    ::setenv("TIDEWELL_AD_VIDEO_SECONDS", "soon", 1);
    // The variables are read during this call and the result is a copy, so they can be unset
    // before the checks. "1" switches offline on, "0" leaves no-fill off, and "2.5" replaces the
    // load delay.
    const SimulatedAdNetwork::Settings settings = SimulatedAdNetwork::Settings{}.WithEnvironment();
    ::unsetenv("TIDEWELL_AD_OFFLINE");
    ::unsetenv("TIDEWELL_AD_NO_FILL");
    ::unsetenv("TIDEWELL_AD_LOAD_DELAY");
    ::unsetenv("TIDEWELL_AD_VIDEO_SECONDS");

    EXPECT_FALSE(settings.NetworkReachable);
    EXPECT_TRUE(settings.RewardedFill);
    EXPECT_FLOAT_EQ(settings.LoadDelay, 2.5f);
    EXPECT_FLOAT_EQ(settings.VideoSeconds, 5.0f) << "a value that is not a number is ignored";
    // With the variables gone, the same call gives the default again.
    EXPECT_TRUE(SimulatedAdNetwork::Settings{}.WithEnvironment().NetworkReachable);
}

}  // namespace
