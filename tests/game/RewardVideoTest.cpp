// The rewarded-video flow over the real ad services with a scripted network: why nothing
// could be shown, the reward handed over after the close whatever order the network
// reports, the video counters and their save, the analytics reports, two requests in a
// row, show failures; the interstitial flow on the launcher's listeners; banners.

#include "PanelTestSupport.h"
#include "engine/storage/Settings.h"
#include "game/data/StaticDatas.h"
#include "game/player/GameDataManager.h"
#include "game/player/GameLauncher.h"
#include "game/services/AdMediation.h"
#include "game/services/RewardVideo.h"

using namespace game;
using panel_test::GameRun;
using player_test::EventsOf;
using player_test::LoggedEvent;

namespace {

// What a caller's callbacks saw, with the state of the game at that moment.
struct Outcome {
    // The counts are tallies rather than flags, so a callback that runs twice shows up as 2 and
    // fails a check for 1.
    int Rewards = 0;
    int Ends = 0;
    std::vector<AdError> Failures;
    // At the reward: whether the game was already back (cover down, music back,
    // no ad on screen) and the counters raised.
    bool CoverDownAtReward = false;
    // Stores the opposite of UserData::IsPlayAd, so true means that the ad had already been marked
    // as over.
    bool AdOffAtReward = false;
    // This -1 and the ones below are values the checks don't expect, so a reward callback that
    // never ran can't pass as a real volume or count.
    float MusicAtReward = -1;
    int CycleCountAtReward = -1;
    int VipCountAtReward = -1;
    int VideoCountEventsAtReward = -1;
};

// Each test gets its own fixture, and with it a new GameRun and an event tally starting at zero.
// The callbacks made by Request hold references to the test's Outcome, so that object has to live
// until the last report that may reach them.
class RewardVideoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The listener captures this and writes to videoCountEvents. The subscription is stored in
        // the member declared last, so it is destroyed before the counter and the run.
        countChanges = Events::Listen(Texts::EventOnVideoCountChange, [this] { ++videoCountEvents; });
    }

    // A request from a feature, as the features make it (reward only), or with an end
    // and a failure callback.
    void Request(Outcome& outcome, std::string_view tag = Texts::VideoParameterSpeedUp,
                 bool withEndAndFail = false) {
        // Both stay default-constructed for the plain form of the request, which also covers
        // callers that pass no end or failure callback.
        GameHelper::VideoEnd end;
        GameHelper::VideoFailed fail;
        if (withEndAndFail) {
            end = [&outcome] { ++outcome.Ends; };
            fail = [&outcome](const AdError& error) { outcome.Failures.push_back(error); };
        }
        GameHelper::PlayRewardVideo(
            [this, &outcome] {
                // The state is sampled inside the callback because the order is what matters:
                // after the call returns, a test could no longer tell whether the cover, the music
                // and the counters changed before or after the reward.
                ++outcome.Rewards;
                // Loading holds the sequence of cover changes, true for up and false for down. An
                // empty list counts as not down, since the request should have raised the cover
                // first; the check also keeps back() off an empty vector.
                outcome.CoverDownAtReward = !run.Loading.empty() && !run.Loading.back();
                outcome.AdOffAtReward = !UserData::IsPlayAd;
                outcome.MusicAtReward = run.LastMusicVolume();
                outcome.CycleCountAtReward = UserData::CycleRewardVideoSeenCount;
                outcome.VipCountAtReward = UserData::VIPVideoSeenCount;
                outcome.VideoCountEventsAtReward = videoCountEvents;
            },
            std::move(end), std::move(fail), tag);
    }

    // The network reports one callback of the video on screen; it arrives in the next frame.
    template <class Callback>
    void Network(Callback callback) {
        // The report is made first and the frame stepped after it, so by the time this returns the
        // game has handled the report and a test can check the result at once.
        callback(run.AdNetwork());
        run.Harness().Step();
    }
    void Rewarded() {
        Network([](SimulatedAdNetwork& n) { n.ReportRewardVerify(); });
    }
    void Closed() {
        Network([](SimulatedAdNetwork& n) { n.ReportRewardClose(); });
    }

    // The name must match in full: asking for "RewardedVideo" leaves out "RewardedVideoOldUser"
    // and "RewardedVideoSucceed".
    std::vector<LoggedEvent> EventsNamed(const std::string& name) {
        std::vector<LoggedEvent> found;
        for (LoggedEvent& event : EventsOf(run.Analytics())) {
            if (event.Name == name) {
                found.push_back(std::move(event));
            }
        }
        return found;
    }

    // Builds the flat list of alternating keys and values that an event carries, so index 1 is the
    // tag. The levels are read at the time of the call; call it before anything that may raise
    // them.
    std::vector<std::string> LevelsReport(const std::string& tag) {
        return {"tag",        tag,
                "level",      std::to_string(UserData::UnlockedPlaneLevel),
                "fightLevel", std::to_string(UserData::CurrentFightLevel),
                "vipLevel",   std::to_string(UserData::VIPLevel)};
    }

    GameRun run;
    int videoCountEvents = 0;
    tw::Subscription countChanges;
};

TEST_F(RewardVideoTest, WithoutNetworkThePlayerIsToldToCheckItAndNothingRuns) {
    run.AdNetwork().Setup().NetworkReachable = false;
    UserData::IsPlayAd = false;
    Outcome outcome;
    Request(outcome);
    // Half a second of frames gives a late message, reward or cover change the chance to appear
    // before the checks.
    run.Harness().RunFor(0.5);

    ASSERT_EQ(run.Messages.size(), 1u);
    EXPECT_EQ(run.Messages[0].Type, MessageBoxType::Message);
    EXPECT_EQ(run.Messages[0].Title, Texts::String_MESSAGE);
    EXPECT_EQ(run.Messages[0].Desc, Texts::String_CheckNetwork);
    // The cover goes up and comes down again even though no video was shown; a missing false here
    // would mean a player stuck behind it.
    EXPECT_EQ(run.Loading, (std::vector<bool>{true, false}));
    EXPECT_EQ(run.LastMusicVolume(), 1.0f);  // back, music being on
    EXPECT_EQ(outcome.Rewards, 0);
    EXPECT_FALSE(UserData::IsPlayAd);
    EXPECT_TRUE(EventsNamed("RewardedVideo").empty());
}

TEST_F(RewardVideoTest, WithNothingLoadedThePlayerIsToldAndALoadStartsAtThatMoment) {
    // The launcher's preload comes back empty; the bridge then holds nothing.
    run.AdNetwork().Setup().RewardedFill = false;
    // The fill has to be off before these frames run, otherwise the preload would bring a video
    // and the request below would find one.
    run.Harness().RunFor(0.3);
    // Filling works again before the request, so the load that the request starts can succeed
    // while the request itself still finds nothing to show.
    run.AdNetwork().Setup().RewardedFill = true;
    const std::size_t loadsBefore = run.AdNetwork().RewardVideoRequests().size();

    Outcome outcome;
    Request(outcome);

    // No frame is stepped between the request and these checks, so the message, the new load and
    // the lowered cover must all come from within the call itself.
    ASSERT_EQ(run.Messages.size(), 1u);
    EXPECT_EQ(run.Messages[0].Desc, Texts::String_NoVideoContent);
    EXPECT_EQ(run.Messages[0].Title, Texts::String_MESSAGE);
    EXPECT_EQ(run.AdNetwork().RewardVideoRequests().size(), loadsBefore + 1);
    EXPECT_EQ(run.Loading, (std::vector<bool>{true, false}));
    EXPECT_EQ(run.AdNetwork().RewardVideoShows(), 0);
    run.Harness().RunFor(0.3);
    EXPECT_TRUE(AdMediation::IsRewardedVideoAvailable()) << "the load started by the request arrived";
    EXPECT_EQ(outcome.Rewards, 0);
}

TEST_F(RewardVideoTest, TheRewardIsHandedOverAfterTheCloseWhicheverComesFirst) {
    struct Order {
        const char* Name;
        bool RewardFirst;
    };
    for (const Order order : {Order{"reward, then close", true}, Order{"close, then reward", false}}) {
        SCOPED_TRACE(order.Name);
        run.LoadVideo();
        // The counters carry over from one round to the next, so the checks use differences: the
        // second round starts with the video of the first already counted.
        const int cycleBefore = UserData::CycleRewardVideoSeenCount;
        const int vipBefore = UserData::VIPVideoSeenCount;
        const int eventsBefore = videoCountEvents;
        // Drops the cover changes of earlier steps, so the exact {true, false} at the end
        // describes this request alone.
        run.Loading.clear();
        Outcome outcome;
        Request(outcome, Texts::VideoParameterMoreOfflineEarnings, true);
        EXPECT_TRUE(UserData::IsPlayAd);
        EXPECT_EQ(run.LastMusicVolume(), 0.0f);
        EXPECT_EQ(run.Loading, std::vector<bool>{true});

        // The first report alone must not pay, whichever it is; the second one completes the pair
        // and triggers the reward.
        order.RewardFirst ? Rewarded() : Closed();
        EXPECT_EQ(outcome.Rewards, 0)
            << "nothing is handed over while the video is open or before the reward";
        order.RewardFirst ? Closed() : Rewarded();

        EXPECT_EQ(outcome.Rewards, 1);
        EXPECT_EQ(outcome.Ends, 1);
        EXPECT_TRUE(outcome.CoverDownAtReward);
        EXPECT_TRUE(outcome.AdOffAtReward);
        EXPECT_EQ(outcome.MusicAtReward, 1.0f);
        // Read inside the reward callback, so this shows that the counter is raised before the
        // reward is handed over, not merely by the end of the flow.
        EXPECT_EQ(outcome.CycleCountAtReward, cycleBefore + 1);
        EXPECT_EQ(outcome.VipCountAtReward, vipBefore + 1);
        EXPECT_EQ(outcome.VideoCountEventsAtReward, eventsBefore + 1);
        EXPECT_EQ(run.Loading, (std::vector<bool>{true, false}));
    }
}

TEST_F(RewardVideoTest, ReportsThatArriveTwiceCountAndPayTheVideoOnce) {
    struct Order {
        const char* Name;
        std::string Reports;  // r: reward, c: close
    };
    // In "rccr" the first close completes the pair and pays, and the second close and second
    // reward must change nothing. In "ccrr" payment comes at the third report, the first reward,
    // and the fourth is ignored.
    for (const Order& order : {Order{"reward, close, close, reward", "rccr"}, Order{"close twice, reward twice", "ccrr"},
                               Order{"reward, close twice", "rcc"}}) {
        SCOPED_TRACE(order.Name);
        run.LoadVideo();
        const int cycleBefore = UserData::CycleRewardVideoSeenCount;
        Outcome outcome;
        Request(outcome, Texts::VideoParameterStartSpin, true);
        for (const char report : order.Reports) {
            report == 'r' ? Rewarded() : Closed();
        }
        EXPECT_EQ(outcome.Rewards, 1);
        EXPECT_EQ(outcome.Ends, 1);
        EXPECT_EQ(UserData::CycleRewardVideoSeenCount, cycleBefore + 1);
    }
}

TEST_F(RewardVideoTest, EachSuccessRaisesTheCountersOnceAndSavesThem) {
    // The daily "watch videos" quest, whatever feature asked for the video.
    const QuestsDynamicInfo* watch = nullptr;
    for (const auto& [id, quest] : UserData::QuestsDynamicInfoDic) {
        if (quest.StaticData.CompleteType == CompleteType::WatchVideoTimes &&
            quest.QuestsState == QuestsState::Doing) {
            // Points into the dictionary itself rather than to a copy, so the progress read after
            // the videos is the live value.
            watch = &quest;
        }
    }
    ASSERT_NE(watch, nullptr);
    const int progress = watch->Progress;
    // Two videos with different tags: the counters and the quest must move for both, so neither
    // may depend on which feature asked.
    for (int video = 1; video <= 2; ++video) {
        run.LoadVideo();
        Outcome outcome;
        Request(outcome, video == 1 ? Texts::VideoParameterSpeedUp : Texts::VideoParameterBuyVIP);
        Rewarded();
        Closed();
        ASSERT_EQ(outcome.Rewards, 1);
    }
    EXPECT_EQ(UserData::CycleRewardVideoSeenCount, 2);
    EXPECT_EQ(UserData::VIPVideoSeenCount, 2);
    EXPECT_EQ(watch->Progress, progress + 2);
    EXPECT_EQ(videoCountEvents, 2);
    // The test never saves anything itself, so the stored values have to come from the game's own
    // handling of the videos.
    EXPECT_EQ(tw::Settings::GetInt(Texts::PPKey_CycleRewardVideoSeenCount), 2);
    EXPECT_EQ(tw::Settings::GetInt(Texts::PPKey_VIPVideoSeenCount), 2);
}

TEST_F(RewardVideoTest, ReportsCarryTheTagAndTheLevelsFromBeforeTheVideoCounted) {
    // An old user gets a second event, ending in OldUser, beside each plain one; the list of names
    // below relies on this.
    UserData::IsNewUser = false;
    UserData::VIPLevel = 2;
    UserData::CurrentFightLevel = 4;
    // This video completes the count of the next VIP level (its message box shows).
    UserData::VIPVideoSeenCount = StaticDatas::VIPDatas.at(2).VideoCost - 1;
    run.LoadVideo();
    Outcome outcome;
    Request(outcome, Texts::VideoParameterUFO);
    // Taken while the video is still open, with the VIP level at 2. The success events are
    // compared with the same list, so they must carry the level from before this video counts.
    const std::vector<std::string> before = LevelsReport("VideoUFO");
    Network([](SimulatedAdNetwork& n) { n.ReportRewardBarClick(); });
    Rewarded();
    Closed();

    ASSERT_EQ(outcome.Rewards, 1);
    std::vector<std::string> names;
    for (const LoggedEvent& event : EventsOf(run.Analytics())) {
        // rfind with position 0 tests for a prefix, which keeps the shown, clicked and succeeded
        // events with their OldUser twins, in the order they were logged.
        if (event.Name.rfind("RewardedVideo", 0) == 0) {
            names.push_back(event.Name);
            EXPECT_EQ(event.Kvs, before) << event.Name;
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"RewardedVideo", "RewardedVideoOldUser",
                                               "RewardedVideoClicked", "RewardedVideoClickedOldUser",
                                               "RewardedVideoSucceed", "RewardedVideoSucceedOldUser"}));
    EXPECT_TRUE(UserData::CheckNewVIPLevel());
    ASSERT_EQ(run.Messages.size(), 1u);
    EXPECT_EQ(run.Messages[0].Title, Texts::String_VIPCONGRATULATIONS);
}

TEST_F(RewardVideoTest, OfTwoRequestsInARowOnlyTheSecondCanBeRewarded) {
    run.LoadVideo();
    Outcome first, second;
    Request(first, Texts::VideoParameterSpeedUp, true);
    Request(second, Texts::VideoParameterFreeUpSushi);
    // One reward and one close arrive for two requests, so a single success may be counted and it
    // goes to the later request.
    Rewarded();
    Closed();

    EXPECT_EQ(first.Rewards, 0);
    EXPECT_EQ(first.Ends, 0) << "the first request's end callback belongs to a video that was replaced";
    EXPECT_EQ(second.Rewards, 1);
    EXPECT_EQ(UserData::CycleRewardVideoSeenCount, 1);
    EXPECT_FALSE(UserData::IsPlayAd);
    EXPECT_EQ(EventsNamed("RewardedVideoSucceed").size(), 1u);
    // Kvs alternates keys and values starting with "tag", so index 1 is the tag, here that of the
    // second request.
    EXPECT_EQ(EventsNamed("RewardedVideoSucceed")[0].Kvs[1], "VideoFreeUpSushi");
}

TEST_F(RewardVideoTest, AVideoClosedEarlyEndsWithoutAReward) {
    run.LoadVideo();
    Outcome outcome;
    Request(outcome, Texts::VideoParameterSpeedUp, true);
    Closed();
    run.Harness().RunFor(0.5);

    EXPECT_EQ(outcome.Rewards, 0);
    EXPECT_EQ(outcome.Ends, 1);
    EXPECT_EQ(UserData::CycleRewardVideoSeenCount, 0);
    EXPECT_FALSE(UserData::IsPlayAd);
    EXPECT_EQ(run.Loading.back(), false);
    // Closing early is the player's choice and not a failure, so no message box follows.
    EXPECT_TRUE(run.Messages.empty());
}

TEST_F(RewardVideoTest, AVideoThatCannotPlayGivesTheGameBackAndTellsThePlayer) {
    run.LoadVideo();
    Outcome outcome;
    Request(outcome, Texts::VideoParameterSpeedUp, true);
    // Goes through the failure callback instead of the end callback; Ends is still open until the
    // close further down.
    Network([](SimulatedAdNetwork& n) { n.ReportRewardVideoError(); });

    ASSERT_EQ(outcome.Failures.size(), 1u);
    EXPECT_EQ(outcome.Rewards, 0);
    EXPECT_FALSE(UserData::IsPlayAd);
    EXPECT_EQ(run.Loading.back(), false);
    EXPECT_EQ(run.LastMusicVolume(), 1.0f);
    ASSERT_EQ(run.Messages.size(), 1u);
    EXPECT_EQ(run.Messages[0].Desc, Texts::String_CheckNetwork);

    EXPECT_TRUE(AdMediation::IsRewardedVideoAvailable()) << "one show error keeps the video for another try";

    // A close the network may still report takes nothing more down; the end callback runs.
    Closed();
    // The exact list matters: a second false would mean that the late close lowered a cover which
    // the error had already taken down.
    EXPECT_EQ(run.Loading, (std::vector<bool>{true, false}));
    EXPECT_EQ(outcome.Ends, 1);
    EXPECT_EQ(run.Messages.size(), 1u);
}

TEST_F(RewardVideoTest, TheMusicComesBackAsTheSettingsHaveIt) {
    for (const bool musicOn : {true, false}) {
        SCOPED_TRACE(musicOn ? "music on" : "music off");
        // The setting is changed before the request; the volume after the close must follow it, so
        // with music off it stays at 0 rather than jumping to 1. No reward is reported, as the
        // close alone brings the music back.
        UserData::MusicOn = musicOn;
        run.LoadVideo();
        Outcome outcome;
        Request(outcome);
        EXPECT_EQ(run.LastMusicVolume(), 0.0f);
        Closed();
        EXPECT_EQ(run.LastMusicVolume(), musicOn ? 1.0f : 0.0f);
    }
}

TEST_F(RewardVideoTest, AnInterstitialRunsItsListenerWhenItCloses) {
    // The answer is ignored on purpose, since asking is what starts the load; the second call
    // after the frames finds it ready.
    AdMediation::IsInterstitialReady();  // starts the load
    run.Harness().RunFor(0.3);
    ASSERT_TRUE(AdMediation::IsInterstitialReady());
    run.Loading.clear();
    int overs = 0;
    GameHelper::PlayInterstitialAd([&overs] { ++overs; }, "EndOfLevel", 3);

    EXPECT_TRUE(UserData::IsPlayAd);
    EXPECT_EQ(run.AdNetwork().FullScreenVideoShows(), 1);
    EXPECT_EQ(run.LastMusicVolume(), -1.0f) << "interstitials leave the music alone";
    Network([](SimulatedAdNetwork& n) { n.ReportFullScreenShow(); });
    Network([](SimulatedAdNetwork& n) { n.ReportFullScreenBarClick(); });
    // Showing and clicking must leave the listener waiting, because it is tied to the close.
    EXPECT_EQ(overs, 0);
    Network([](SimulatedAdNetwork& n) { n.ReportFullScreenClose(); });

    EXPECT_EQ(overs, 1);
    EXPECT_FALSE(UserData::IsPlayAd);
    EXPECT_EQ(run.Loading, (std::vector<bool>{true, false}));
    const std::string level = std::to_string(UserData::UnlockedPlaneLevel);
    // Comparing the whole list checks that the event was logged exactly once as well as what it
    // carries; unlike the two below, it also reports the level.
    EXPECT_EQ(EventsNamed("Interstitial"),
              (std::vector<LoggedEvent>{{"Interstitial", {"tag", "EndOfLevel", "level", level}}}));
    EXPECT_EQ(EventsNamed("InterstitialClicked"),
              (std::vector<LoggedEvent>{{"InterstitialClicked", {"tag", "EndOfLevel"}}}));
    // The bridge reports the opened event with the shown one, so the launcher's show listener ran.
    EXPECT_EQ(EventsNamed("InterstitialSucceed"),
              (std::vector<LoggedEvent>{{"InterstitialSucceed", {"tag", "EndOfLevel"}}}));
}

TEST_F(RewardVideoTest, WithoutAnInterstitialTheListenerRunsAtOnce) {
    int overs = 0;
    GameHelper::PlayInterstitialAd([&overs] { ++overs; }, "EndOfLevel", 3);
    // Nothing was loaded and no frame is stepped, so the listener has to run inside the call; a
    // caller that continues the game from it is not left waiting.
    EXPECT_EQ(overs, 1);
    EXPECT_EQ(run.Loading, (std::vector<bool>{true, false}));
    EXPECT_FALSE(UserData::IsPlayAd);
    EXPECT_TRUE(EventsNamed("Interstitial").empty());
}

TEST_F(RewardVideoTest, ABannerAskedForBeforeItLoadedShowsWhenItArrivesUnlessHiddenFirst) {
    GameHelper::ShowBanner();
    EXPECT_FALSE(run.AdNetwork().IsBannerShown());
    // The banner is not asked for again here: the earlier request must be remembered until the
    // load arrives.
    run.Harness().RunFor(0.3);
    EXPECT_TRUE(run.AdNetwork().IsBannerShown());
    EXPECT_TRUE(GameLauncher::Instance()->IsBannerLoaded);

    GameHelper::HideBanner();
    EXPECT_FALSE(run.AdNetwork().IsBannerShown());
    GameHelper::ShowBanner();  // loaded now: shown at once
    EXPECT_TRUE(run.AdNetwork().IsBannerShown());
}

TEST_F(RewardVideoTest, TheNetworkCheckIsTheDevicesReachability) {
    EXPECT_TRUE(GameHelper::IsConnectingNetwork());
    // Nothing else changes between the two calls, so the answer has to be read anew each time and
    // not kept from the first.
    run.AdNetwork().Setup().NetworkReachable = false;
    EXPECT_FALSE(GameHelper::IsConnectingNetwork());
}

}  // namespace
