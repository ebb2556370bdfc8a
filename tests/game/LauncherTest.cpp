// The launcher and the application lifecycle, driven through the boot scene as the game
// starts: the daily login report, the screen fit, what happens before the first frame,
// the offline timestamp, the saves and reports on pause, focus loss and quit, the
// interstitial callbacks, and a launch stopped by broken static data.

#include <gtest/gtest.h>

#include <map>

#include "PlayerTestSupport.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Templates.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Canvas.h"
#include "game/data/MathUtils.h"
#include "game/data/NumberText.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/player/Camera2DScaler.h"
#include "game/player/GameConfigUpdate.h"
#include "game/player/GameDataManager.h"
#include "game/player/GameLauncher.h"
#include "game/player/Initialize.h"
#include "game/player/UIScaler.h"
#include "game/player/UserData.h"
#include "game/services/AdMediationEvents.h"
#include "game/services/GameHelperFiles.h"

using namespace game;
using player_test::EventNamesOf;
using player_test::EventsOf;
using player_test::Launch;
using player_test::LaunchOptions;
using player_test::LoggedEvent;
using tw::DateTime;

namespace {

// Exercises one launch after another against a real save folder and reads the outcome from
// process-wide state, the stored settings and recorders for analytics and ads. Start builds a
// Launch over the fixture's folder, so a second Start in the same test finds what the first one
// stored there. Boot work is visible as soon as Start returns, while first-frame work needs a Step
// of the harness. Later events, such as pause, focus or ad callbacks, are sent by hand. The
// broken-data test builds its harness directly, so that it can replace a single data document.
const DateTime firstDay = DateTime::FromCivil(2026, 6, 1, 9, 0, 0);

class LauncherTest : public testing::Test {
protected:
    // Returned by pointer so that a test can end one run by closing a scope and start the next on
    // the same folder. The defaults give the design screen, 1080 x 1920, and 09:00 on the first
    // day.
    std::unique_ptr<Launch> Start(DateTime time = firstDay, tw::Vector2Int screen = {1080, 1920}) {
        LaunchOptions options;
        options.Time = time;
        options.Screen = screen;
        return std::make_unique<Launch>(folder.Path(), options);
    }

    // Belongs to the fixture, so it is new for each test and outlives the launches held in a test
    // body.
    player_test::TempFolder folder;
};

// Three launches share the folder: 09:00, 10:00 the same day, and 08:00 the next day. The last
// comes only 23 hours after the first yet is reported, so the calendar date decides and not the
// time elapsed.
TEST_F(LauncherTest, TheLoginIsReportedOncePerDay) {
    {
        auto first = Start(firstDay);
        // Kvs is a flat list in which keys and values alternate, with numbers written as text.
        EXPECT_EQ(
            EventsOf(*first->Analytics()),
            (std::vector<LoggedEvent>{{"LoginNewUser", {"level", "1", "fightLevel", "1", "vipLevel", "0"}}}));
        EXPECT_EQ(UserData::LastLoginDate, firstDay.Date());
        // Quitting stores the login date, which the next launch needs to see that this day is
        // already reported.
        first->Quit();
    }
    {
        auto sameDay = Start(firstDay.AddSeconds(3600));
        EXPECT_TRUE(EventsOf(*sameDay->Analytics()).empty());
        sameDay->Quit();
    }
    auto nextDay = Start(DateTime::FromCivil(2026, 6, 2, 8, 0, 0));
    EXPECT_EQ(EventNamesOf(*nextDay->Analytics()), std::vector<std::string>{"LoginOldUser"});
}

TEST_F(LauncherTest, AtCreationTheDataIsLoadedAndAnalyticsAStarts) {
    auto launch = Start();
    GameLauncher* launcher = GameLauncher::Instance();
    ASSERT_NE(launcher, nullptr);
    EXPECT_TRUE(launcher->GetGameObject().IsPersistent());
    EXPECT_TRUE(UserData::IsLoaded());
    EXPECT_FALSE(StaticDatas::PlaneStaticDatas.empty());
    EXPECT_TRUE(tw::Screen::NeverSleep());
    EXPECT_FALSE(tw::Screen::MultiTouchEnabled());
    // The expected flag depends on the build, so the test holds in development and release builds
    // alike.
    const std::string logging = tw::Screen::IsDevelopmentBuild() ? "True" : "False";
    // The order counts: service A is started and given its log flag and the user's level before
    // the login event reaches it.
    EXPECT_EQ(
        player_test::CallsOf(*launch->Analytics(), "A"),
        (std::vector<std::string>{"start ", "logEnabled " + logging, "userLevel 1", "event LoginNewUser"}));
    // Service B starts before the first frame, after the login report.
    EXPECT_EQ(player_test::CallsOf(*launch->Analytics(), "B"),
              std::vector<std::string>{"event LoginNewUser"});
}

TEST_F(LauncherTest, BeforeTheFirstFrameServiceBStartsAndTheVideosArePreloaded) {
    auto launch = Start();
    SimulatedAdNetwork& network = launch->AdNetwork();
    // Checked before any frame has run: the frame rate is still -1 and no video is requested, so
    // the changes below come from the Step.
    EXPECT_EQ(tw::Screen::TargetFrameRate(), -1);
    EXPECT_TRUE(network.RewardVideoRequests().empty());
    launch->Harness().Step();
    EXPECT_EQ(tw::Screen::TargetFrameRate(), 60);
    EXPECT_EQ(player_test::CallsOf(*launch->Analytics(), "B"),
              (std::vector<std::string>{"event LoginNewUser", "start ", "account "}));
    EXPECT_TRUE(GameLauncher::Instance()->account.Exists());
    EXPECT_EQ(GameLauncher::Instance()->account.Level, 1);
    // Interstitials are off by default: only the rewarded video is asked for.
    EXPECT_EQ(network.RewardVideoRequests().size(), 1u);
    EXPECT_TRUE(network.FullScreenVideoRequests().empty());
    // Ten more frames would show an interstitial request that merely comes late.
    launch->Harness().Step(10);
    EXPECT_TRUE(network.FullScreenVideoRequests().empty());
}

TEST_F(LauncherTest, TheLocalConfigurationDecidesAboutInterstitialsInTheSameRun) {
    {
        // This launch only provides the data folder for the file. Its own boot is over by then, so
        // it is the second launch that reads the setting.
        auto setup = Start();
        GameHelper::WriteUserDataText(GameConfigUpdate::ConfigFileName, R"({"IsInsterstitial":true})");
    }
    auto launch = Start();
    // One frame is enough: the setting is read early enough for the preload in this Step to ask
    // for both kinds of video.
    launch->Harness().Step();
    EXPECT_TRUE(GameDataManager::IsInsterstitial);
    EXPECT_EQ(launch->AdNetwork().FullScreenVideoRequests().size(), 1u);
    EXPECT_EQ(launch->AdNetwork().RewardVideoRequests().size(), 1u);
}

TEST_F(LauncherTest, TheScreenFitFollowsTheAspectOfTheScreen) {
    struct Case {
        tw::Vector2Int screen;
        Camera2DScalerType fit;
    };
    // Width over height decides, with 1080 / 1920 = 0.5625 as the border. 1200 / 1920 = 0.625 is
    // wider and fits the height; 1080 / 2340 = 0.46 is narrower and fits the width. The border
    // itself counts as FixWidth.
    for (const Case& c :
         {Case{{1080, 1920}, Camera2DScalerType::FixWidth}, Case{{1200, 1920}, Camera2DScalerType::FixHeight},
          Case{{1080, 2340}, Camera2DScalerType::FixWidth}}) {
        // Packs both sizes into one readable number: 1080 x 1920 is traced as 10801920.
        SCOPED_TRACE(c.screen.x * 10000 + c.screen.y);
        auto launch = Start(firstDay, c.screen);
        EXPECT_EQ(StaticDatas::ScaleType, c.fit);
    }
}

// A scene camera and its fitter, as the scenes assemble them: built whole, then woken.
tw::WeakRef<tw::Camera> FittedCamera() {
    // Holds back the waking of the components until the function returns. By then the scaler has
    // its camera and the camera its authored size, and the caller reads the size after the fit.
    tw::World::Staging staging(tw::Application::Current().GetWorld());
    tw::GameObject* object = tw::GameObject::Create("Main Camera");
    tw::Camera* camera = object->AddComponent<tw::Camera>();
    // Half the visible height: 19.2 units high, which at 1080 x 1920 is 10.8 units across.
    camera->OrthographicSize = 9.6f;
    object->AddComponent<Camera2DScaler>()->MainCamera = camera;
    return tw::WeakRef<tw::Camera>(camera);
}

TEST_F(LauncherTest, TheCameraShowsTheDesignWidthOnNarrowScreensAndStaysAsAuthoredOnWideOnes) {
    {
        auto tall = Start(firstDay, {1080, 2340});
        // 10.8 units across: half the height is 10.8 / (2 x 1080 / 2340).
        EXPECT_FLOAT_EQ(FittedCamera()->OrthographicSize, 11.7f);
    }
    {
        // Here the width fit gives 10.8 / (2 x 0.5625) = 9.6, the authored size again.
        auto exact = Start(firstDay, {1080, 1920});
        EXPECT_FLOAT_EQ(FittedCamera()->OrthographicSize, 9.6f);
    }
    // With the height kept, the wider screen simply shows more: 19.2 x 0.625 = 12 units across.
    auto wide = Start(firstDay, {1200, 1920});
    EXPECT_FLOAT_EQ(FittedCamera()->OrthographicSize, 9.6f);
}

TEST_F(LauncherTest, TheUIFitsItsHeightOnWiderScreensAndRefitsWhenTheScreenChanges) {
    auto launch = Start(firstDay, {1200, 1920});
    tw::GameObject* root = tw::GameObject::Create("Canvas");
    tw::Canvas* canvas = root->AddComponent<tw::Canvas>();
    // Set before the scaler is added, because the first check below runs without a frame in
    // between.
    canvas->ReferenceResolution = {1080, 1920};
    root->AddComponent<UIScaler>();
    EXPECT_EQ(canvas->MatchWidthOrHeight, 1.0f);
    // The new size is picked up by the next Step. 1 matches the height and 0 the width, so the
    // change to a tall screen turns the value over.
    launch->Harness().FrontEnd().SetScreenSize({1080, 2340});
    launch->Harness().Step();
    EXPECT_EQ(canvas->MatchWidthOrHeight, 0.0f);
    launch->Harness().FrontEnd().SetScreenSize({1080, 1920});  // exactly the reference
    launch->Harness().Step();
    EXPECT_EQ(canvas->MatchWidthOrHeight, 0.0f);
}

TEST_F(LauncherTest, TheOfflineTimestampInMemoryIsAtMostAboutASecondOld) {
    auto launch = Start();
    // The default "0" keeps the text parseable when nothing is stored yet, since the result is
    // dereferenced unchecked.
    const double storedAtStart =
        *NumberText::ParseDouble(tw::Settings::GetString(Texts::PPKey_OfflineTime, "0"));
    for (int second = 0; second < 5; ++second) {
        launch->Harness().RunFor(1.0);
        // The 0.05 above one second leaves room for the length of a frame.
        EXPECT_LE(MathUtils::GetCurrentTimeSecond() - UserData::OfflineTime, 1.05);
    }
    // Storage lags behind until the next save.
    EXPECT_EQ(*NumberText::ParseDouble(tw::Settings::GetString(Texts::PPKey_OfflineTime, "0")),
              storedAtStart);
    // Pausing saves, which brings the stored value level with the one in memory. The comparison
    // has a tolerance because the number has been through text.
    launch->Harness().App().SendPause(true);
    EXPECT_NEAR(*NumberText::ParseDouble(tw::Settings::GetString(Texts::PPKey_OfflineTime, "0")),
                UserData::OfflineTime, 0.001);
}

TEST_F(LauncherTest, PauseAndResumeSave) {
    auto launch = Start();
    launch->Harness().Step();
    for (bool paused : {true, false}) {
        // A different amount for each direction, so the save on resume cannot pass on the value
        // left by the pause.
        UserData::CurrentCoin = paused ? 123 : 456;
        launch->Harness().App().SendPause(paused);
        EXPECT_EQ(tw::Settings::GetString(Texts::PPKey_CurrentCoin), paused ? "123" : "456");
    }
}

TEST_F(LauncherTest, FocusLossSavesAndReportsWhetherAFightRuns) {
    auto launch = Start();
    launch->Harness().Step();
    // Drops the login report, so the lists below hold only what the focus changes cause.
    launch->Analytics()->Clear();
    UserData::CurrentCoin = 321;
    GameDataManager::IsFighting = true;
    launch->Harness().App().SendFocus(true);  // gaining focus does nothing
    EXPECT_TRUE(EventsOf(*launch->Analytics()).empty());
    launch->Harness().App().SendFocus(false);
    EXPECT_EQ(tw::Settings::GetString(Texts::PPKey_CurrentCoin), "321");
    EXPECT_EQ(
        EventsOf(*launch->Analytics()),
        (std::vector<LoggedEvent>{
            {"QuitGameNewUser", {"fighting", "True", "level", "1", "fightLevel", "1", "vipLevel", "0"}}}));
    GameDataManager::IsFighting = false;
    UserData::IsNewUser = false;
    launch->Harness().App().SendFocus(false);
    // The recorder was not cleared after the first loss of focus, so the newest event is the last
    // one.
    EXPECT_EQ(EventsOf(*launch->Analytics()).back().Name, "QuitGameOldUser");
    // Index 0 is the key "fighting" and index 1 its value.
    EXPECT_EQ(EventsOf(*launch->Analytics()).back().Kvs[1], "False");
}

TEST_F(LauncherTest, QuitStampsTheOfflineTimeAndSaves) {
    auto launch = Start();
    launch->Harness().Step();
    UserData::CurrentCoin = 654;
    launch->Harness().AdvanceClock(0.5);  // less than the refresh interval
    launch->Quit();
    EXPECT_EQ(UserData::OfflineTime, MathUtils::GetCurrentTimeSecond());
    // The value in memory is passed through the same text form before comparing, so digits lost in
    // writing do not matter.
    EXPECT_EQ(*NumberText::ParseDouble(tw::Settings::GetString(Texts::PPKey_OfflineTime)),
              *NumberText::ParseDouble(NumberText::General(UserData::OfflineTime)));
    EXPECT_EQ(tw::Settings::GetString(Texts::PPKey_CurrentCoin), "654");
    EXPECT_EQ(tw::Settings::GetString(Texts::PPKey_LastLoginDate), firstDay.Date().ToIso8601());
}

TEST_F(LauncherTest, ServiceBStopsWhenTheLauncherIsDestroyed) {
    // Shared ownership keeps the recorder alive after the launch is gone, so the stop call can
    // still be read.
    std::shared_ptr<AnalyticsRecorder> analytics;
    {
        auto launch = Start();
        launch->Harness().Step();
        analytics = launch->Analytics();
        // Leaves only the calls made while the launch is torn down at the closing brace, without a
        // Quit.
        analytics->Clear();
    }
    EXPECT_EQ(player_test::CallsOf(*analytics, "B"), std::vector<std::string>{"stop "});
}

// Members are destroyed in reverse order: the subscription goes first, before the vector its
// callback fills, and the launch goes after both. The raw pointers are valid only while the launch
// lives.
class InterstitialTest : public LauncherTest {
protected:
    void SetUp() override {
        launch = Start();
        launch->Harness().Step();  // subscribed before the first frame
        launcher = GameLauncher::Instance();
        hub = AdMediationEvents::Instance();
        ASSERT_NE(hub, nullptr);
        loading = Events::Listen(Texts::EventShowLoading,
                                 [this](const bool& show) { loadingShown.push_back(show); });
    }
    // Counts since the launch. It starts at 0 because interstitials are off until a test turns
    // them on.
    std::size_t InterstitialRequests() { return launch->AdNetwork().FullScreenVideoRequests().size(); }

    std::unique_ptr<Launch> launch;
    GameLauncher* launcher = nullptr;
    AdMediationEvents* hub = nullptr;
    std::vector<bool> loadingShown;
    tw::Subscription loading;
};

TEST_F(InterstitialTest, AFailedLoadDropsTheEndListenerAndHidesTheLoadingCover) {
    int ended = 0;
    // A failed load must drop this listener without calling it; the close raised afterwards proves
    // that it is really gone.
    launcher->OnInterstitialEndListener = [&] { ++ended; };
    hub->RaiseInterstitialLoadFailed(AdError{20001, "no fill"});
    EXPECT_EQ(ended, 0);
    EXPECT_FALSE(launcher->OnInterstitialEndListener);
    EXPECT_EQ(loadingShown, std::vector<bool>{false});
    EXPECT_EQ(InterstitialRequests(), 0u);  // interstitials are off: no new request
    hub->RaiseInterstitialClosed();
    EXPECT_EQ(ended, 0);

    // The flag is read at each failure, so turning it on in mid-run is enough for the next failure
    // to request again.
    GameDataManager::IsInsterstitial = true;
    hub->RaiseInterstitialLoadFailed(AdError{20001, "no fill"});
    EXPECT_EQ(InterstitialRequests(), 1u);  // tried again at once
}

TEST_F(InterstitialTest, EachListenerRunsOnceWhenItsCallbackArrives) {
    std::vector<std::string> ran;
    launcher->OnInterstitialShowListener = [&] { ran.push_back("show"); };
    launcher->OnInterstitialAdClickedListener = [&] { ran.push_back("clicked"); };
    // The launcher has to empty its slot before it runs the listener. If it did so afterwards, the
    // listener assigned in here would be wiped out.
    launcher->OnInterstitialEndListener = [&] {
        ran.push_back("end");
        // A listener for the next interstitial, set while this one ends, is kept.
        launcher->OnInterstitialEndListener = [&] { ran.push_back("next end"); };
    };
    hub->RaiseInterstitialReady();
    EXPECT_TRUE(ran.empty());
    // The second round finds the listeners already used up, so "show" and "clicked" appear once
    // each.
    for (int twice = 0; twice < 2; ++twice) {
        hub->RaiseInterstitialOpened();
        hub->RaiseInterstitialClicked();
    }
    // Turned on only now, so the single request counted below comes from the close.
    GameDataManager::IsInsterstitial = true;
    hub->RaiseInterstitialClosed();
    EXPECT_EQ(ran, (std::vector<std::string>{"show", "clicked", "end"}));
    EXPECT_EQ(loadingShown, std::vector<bool>{false});
    EXPECT_EQ(InterstitialRequests(), 1u);  // the next interstitial is asked for
    hub->RaiseInterstitialClosed();
    EXPECT_EQ(ran.back(), "next end");
    // Nothing is left to run: show, clicked, end and next end make four, and this third close adds
    // none.
    hub->RaiseInterstitialClosed();
    EXPECT_EQ(ran.size(), 4u);
}

TEST_F(LauncherTest, TheBootstrapCreatesTheProcessObjectsOncePerProcess) {
    auto launch = Start();
    GameLauncher* launcher = GameLauncher::Instance();
    tw::SceneManager::Register(std::string(Texts::SceneNameMain),
                               [] { tw::GameObject::Create("MainSceneRoot"); });
    launch->Harness().Step();  // the boot scene moves on to the main scene
    launch->Harness().Step();
    EXPECT_EQ(tw::SceneManager::ActiveSceneName(), Texts::SceneNameMain);
    EXPECT_EQ(launch->Harness().Find("Initialize"), nullptr);
    ASSERT_NE(launch->Harness().Find("MainSceneRoot"), nullptr);
    EXPECT_EQ(GameLauncher::Instance(), launcher);
    EXPECT_NE(launch->Harness().Find("GameConfigUpdate"), nullptr);
    EXPECT_NE(launch->Harness().Find(AdServices::ObjectName), nullptr);

    // Running the boot scene again must find the existing objects and not build a second set.
    tw::SceneManager::LoadScene(BootScene::Name);  // the first scene again, later in the process
    launch->Harness().Step();
    EXPECT_EQ(GameLauncher::Instance(), launcher);
    // Looking up a missing name yields 0, so an absent root fails the comparison just as a
    // duplicate does.
    std::map<std::string, int> roots;
    for (tw::GameObject* root : launch->Harness().App().GetWorld().Roots()) {
        ++roots[root->Name];
    }
    EXPECT_EQ(roots["GameLauncher"], 1);
    EXPECT_EQ(roots[AdServices::ObjectName], 1);
    EXPECT_EQ(roots["GameConfigUpdate"], 1);
    EXPECT_EQ(launch->Analytics()->Of("B", "start").size(), 1u);
}

TEST_F(LauncherTest, BrokenStaticDataStopsTheLaunchWithOneMessageAndLeavesTheSaveAlone) {
    {
        // Leaves a save with a recognisable coin amount, which must survive both broken launches.
        auto first = Start();
        UserData::CurrentCoin = 4321;
        first->Quit();
    }
    struct Broken {
        std::string_view document;
        const char* text;
        const char* member;  // named in the message
    };
    // The first document has text as its level, the second an empty reward list, so a wrong type
    // and a missing content are both covered.
    const Broken brokenDocuments[] = {
        {"Datas/CarData", R"([{"Id": "Car_01", "Level": "x"}])", "\"Level\""},
        // Read only when the wheel opens, but checked at the launch like the others.
        {"FortuneWheelSetup", R"({"rewarItem": [], "speed": 1, "spinDurationMin": 4, "spinDurationMax": 7,
                                  "animationCurve": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]})",
         "\"rewarItem\""},
    };
    for (const Broken& broken : brokenDocuments) {
        SCOPED_TRACE(broken.document);
        // No Launch is used here, so each round clears the process-wide state itself, before and
        // after.
        game::ResetProcessState();
        // Installed before the boot, so that a report sent by a stopped launch would be recorded.
        const std::shared_ptr<AnalyticsRecorder> analytics = Analytics::UseRecorder();
        tw::HarnessOptions options;
        options.app.dataDir = folder.Path();
        tw::Harness harness(options);
        // Replaces one document and takes the others from the small data set, so only the broken
        // one can stop the launch.
        GameHelper::SetDataTextSource([&broken](std::string_view name) -> std::optional<std::string> {
            if (name == broken.document) {
                return broken.text;
            }
            return FolderTextSource(std::filesystem::path(TIDEWELL_TEST_DATA_DIR) / "small")(name);
        });
        BootScene::Load();
        // Has to hold before the message is dereferenced below.
        ASSERT_TRUE(GameLauncher::LaunchError());
        EXPECT_NE(GameLauncher::LaunchError()->find(broken.document), std::string::npos);
        EXPECT_NE(GameLauncher::LaunchError()->find(broken.member), std::string::npos);
        EXPECT_TRUE(harness.App().QuitRequested());
        EXPECT_FALSE(UserData::IsLoaded());
        EXPECT_FALSE(GameConfigUpdate::IsStarted);
        harness.App().Run();  // ends at once with the quit event
        EXPECT_EQ(tw::Time::FrameCount(), 0);
        EXPECT_TRUE(analytics->Records.empty());
        // The failed launch has not written default values over the player's save.
        EXPECT_EQ(tw::Settings::GetString(Texts::PPKey_CurrentCoin), "4321");
        game::ResetProcessState();
    }
}

}  // namespace
