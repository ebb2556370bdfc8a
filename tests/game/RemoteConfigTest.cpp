// The remote configuration against a local server: the daily rule and its stored date,
// the local copy (Base64 or plain JSON) applied at the next start, applying at once,
// the hit-point table, and the documents and responses that are refused.

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <fstream>
#include <mutex>
#include <thread>

#include "PlayerTestSupport.h"
#include "engine/core/Templates.h"
#include "engine/storage/Settings.h"
#include "game/data/StaticDatas.h"
#include "game/player/GameConfigUpdate.h"
#include "game/player/GameDataManager.h"
#include "game/services/GameHelperFiles.h"

using namespace game;
using namespace std::chrono_literals;
using player_test::Launch;
using player_test::LaunchOptions;
using tw::DateTime;

namespace {

// Serves the configuration document on 127.0.0.1 at a port the system picks.
class ConfigServer {
public:
    // The handler runs on a server thread while the test thread changes the answer, hence the
    // lock. Every request for the path is counted, whatever status it gets, so Hits() tells
    // whether the game asked at all.
    ConfigServer() {
        server_.Get(std::string(GameConfigUpdate::ConfigRequestPath),
                    [this](const httplib::Request&, httplib::Response& response) {
                        std::lock_guard lock(mutex_);
                        ++hits_;
                        response.status = status_;
                        response.set_content(body_, "application/octet-stream");
                    });
        // Binding before the thread starts means the port is known when the constructor returns.
        // Listening blocks until stop(), so it needs its own thread.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Waits up to about five seconds (5000 times 1 ms) for the listener, so that the first
        // request and the destructor's stop() meet a running server.
        for (int i = 0; i < 5000 && !server_.is_running(); ++i) {
            std::this_thread::sleep_for(1ms);
        }
    }
    ~ConfigServer() {
        // stop() makes the listening call return; the join must follow, because destroying a
        // thread that is still joinable terminates the program.
        server_.stop();
        thread_.join();
    }

    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_); }
    void Serve(std::string body, int status = 200) {
        // Body and status change under one lock, so a request never gets the new body with the old
        // status. The answer stays in force until the next call.
        std::lock_guard lock(mutex_);
        body_ = std::move(body);
        status_ = status;
    }
    int Hits() {
        std::lock_guard lock(mutex_);
        return hits_;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    // Without a call to Serve the answer is an empty but valid document, which counts as a
    // successful download.
    std::string body_ = "{}";
    int status_ = 200;
    int hits_ = 0;
};

// Mid-morning, so tests can add minutes between starts and stay on the same calendar day.
const DateTime firstDay = DateTime::FromCivil(2026, 6, 1, 10, 0, 0);

class RemoteConfigTest : public testing::Test {
protected:
    // A start of the game that waits (a few seconds at most) for its download to finish.
    std::unique_ptr<Launch> Start(DateTime time = firstDay, std::optional<std::string> address = {}) {
        LaunchOptions options;
        options.Time = time;
        // Prepare runs after the process reset and before the boot scene, so the address is in
        // place when the updater starts. Leaving the argument out means the local server, while an
        // empty string is passed on as "no address".
        options.Prepare = [&, address] {
            GameConfigUpdate::ServerAddress = address.value_or(server.Address());
        };
        auto launch = std::make_unique<Launch>(folder.Path(), options);
        tw::GameObject* object = launch->Harness().Find("GameConfigUpdate");
        auto* update = object ? object->GetComponent<GameConfigUpdate>() : nullptr;
        // The answer comes from another thread in real time, so the loop really sleeps, up to 500
        // times 10 ms, and steps the game to let it take in the result.
        for (int i = 0; update && update->IsDownloading() && i < 500; ++i) {
            std::this_thread::sleep_for(10ms);
            launch->Harness().Step();
        }
        EXPECT_TRUE(update && !update->IsDownloading()) << "the download did not finish in time";
        return launch;
    }

    std::filesystem::path LocalCopy() const { return folder.Path() / GameConfigUpdate::ConfigFileName; }
    std::string StoredDate() const {
        // The fallback text makes a date that was never stored visible in a comparison.
        return tw::Settings::GetString(GameConfigUpdate::LastUpdateConfigDateKey, "(none)");
    }

    player_test::TempFolder folder;
    ConfigServer server;
};

TEST_F(RemoteConfigTest, TheFirstStartDownloadsWithoutADateAndLaterStartsFollowTheDailyRule) {
    server.Serve(R"({"CommentDiamond":80,"IsInsterstitial":true})");
    {
        auto first = Start(firstDay);
        EXPECT_EQ(server.Hits(), 1);
        EXPECT_FALSE(GameConfigUpdate::LastConfig());
        EXPECT_EQ(StaticDatas::CommentDiamond, 50);  // not applied until the next start
        EXPECT_FALSE(GameDataManager::IsInsterstitial);
        EXPECT_TRUE(std::filesystem::exists(LocalCopy()));
        // No configuration was in force during this run, so the download leaves no date. That is
        // why the second start fetches again on the same day.
        EXPECT_EQ(StoredDate(), "(none)");
    }
    {
        auto second = Start(firstDay.AddSeconds(600));
        // The local copy was applied at creation; today's download stores the date.
        EXPECT_EQ(StaticDatas::CommentDiamond, 80);
        EXPECT_TRUE(GameDataManager::IsInsterstitial);
        ASSERT_TRUE(GameConfigUpdate::LastConfig());
        EXPECT_EQ(server.Hits(), 2);
        EXPECT_EQ(StoredDate(), "2026-06-01");
    }
    {
        auto third = Start(firstDay.AddSeconds(1200));
        EXPECT_EQ(server.Hits(), 2);  // once a day
    }
    // The rule compares calendar days, not elapsed hours: the last download was at 10:10, under 14
    // hours earlier, yet the new date is enough.
    auto nextDay = Start(DateTime::FromCivil(2026, 6, 2, 0, 0, 5));
    EXPECT_EQ(server.Hits(), 3);
    EXPECT_EQ(StoredDate(), "2026-06-02");
}

TEST_F(RemoteConfigTest, UpdateEveryDownloadsAtEveryStartAndNeverStoresTheDate) {
    server.Serve(R"({"IsUpdateEvery":true})");
    // The first start downloads because nothing has been applied yet. The later ones find the flag
    // in the local copy, which makes them download again within the same day and skip the date.
    for (int start = 1; start <= 3; ++start) {
        auto launch = Start(firstDay.AddSeconds(60 * start));
        EXPECT_EQ(server.Hits(), start);
    }
    EXPECT_EQ(StoredDate(), "(none)");
}

TEST_F(RemoteConfigTest, UpdateNowAppliesTheDownloadInTheSameRun) {
    server.Serve(
        R"({"IsUpdateNow":true,"CommentLevels":[3,6,9],"DifficultyLevel":30,"OpenShowComment":true})");
    // The folder is empty at this start, so the values checked below can only come from the
    // download, applied because the document itself asks for it.
    auto launch = Start();
    EXPECT_EQ(StaticDatas::CommentLevels, (std::vector<int>{3, 6, 9}));
    EXPECT_EQ(StaticDatas::DifficultyLevel, 30);
    EXPECT_TRUE(StaticDatas::OpenShowComment);
    ASSERT_TRUE(GameConfigUpdate::LastConfig());
    EXPECT_TRUE(GameConfigUpdate::LastConfig()->IsUpdateNow);
}

TEST_F(RemoteConfigTest, TheLocalCopyIsBase64OfTheWholeDocument) {
    server.Serve(R"({"EnemyDefaultHpByType":{"BossCar":500},"CommentMaxTimes":3})");
    auto launch = Start();
    std::ifstream in(LocalCopy(), std::ios::binary);
    const std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::optional<std::string> json = GameHelper::DecodeBase64(content);
    ASSERT_TRUE(json) << content;
    // Two fields were served but all ten are stored: the file holds the parsed configuration
    // written out again, with defaults such as CommentDiamond 50 filled in, not the bytes
    // received.
    EXPECT_EQ(*json,
              R"({"IsUpdateNow":false,"IsUpdateEvery":false,"IsInsterstitial":false,"OpenShowComment":false,)"
              R"("CommentDiamond":50,"CommentLevels":[4,7],"CommentMaxTimes":3,"DifficultyLevel":20,)"
              R"("UnlockInfinityFightLevel":10,"EnemyDefaultHpByType":{"BossCar":500}})");
}

TEST_F(RemoteConfigTest, APlainJSONLocalCopyIsReadToo) {
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // game reads it.
    std::ofstream(LocalCopy()) << R"({"UnlockInfinityFightLevel":12})";
    auto launch = Start(firstDay, "");
    EXPECT_EQ(StaticDatas::UnlockInfinityFightLevel, 12);
    EXPECT_EQ(server.Hits(), 0);  // no address: nothing is fetched
}

TEST_F(RemoteConfigTest, TheHitPointTableIsReplacedWholeOrNotAtAll) {
    Launch launch(folder.Path());
    const auto builtIn = StaticDatas::DefaultEnemyDefaultHpByType();
    // Calling DoUpdateConfig directly tests the applying step without a download. An empty table
    // counts as "not given" and leaves the built-in values.
    GameConfigUpdate::DoUpdateConfig(
        nlohmann::ordered_json::parse(R"({"EnemyDefaultHpByType":{}})").get<GameConfig>());
    EXPECT_EQ(StaticDatas::EnemyDefaultHpByType, builtIn);
    GameConfigUpdate::DoUpdateConfig(
        nlohmann::ordered_json::parse(R"({"EnemyDefaultHpByType":{"BossCar":900}})").get<GameConfig>());
    // The result has one entry: kinds the new table does not name lose their built-in value
    // instead of being merged in.
    EXPECT_EQ(StaticDatas::EnemyDefaultHpByType, (OrderedMap<EnemyType, int>{{EnemyType::BossCar, 900}}));
    // Kinds by number are read as well.
    EXPECT_EQ(
        nlohmann::json::parse(R"({"EnemyDefaultHpByType":{"0":7}})").get<GameConfig>().EnemyDefaultHpByType,
        (OrderedMap<EnemyType, int>{{EnemyType::NormalCar, 7}}));
}

TEST_F(RemoteConfigTest, ABadDocumentIsNeitherStoredNorApplied) {
    // Nearly all of these ask to be applied at once, so a document wrongly accepted would show in
    // the same run. They cover list length and null, values out of range (1000000000000 does not
    // fit a 32-bit int), unknown kinds, wrong types, a wrong outer shape, and text that is not
    // complete JSON.
    const char* documents[] = {
        R"({"IsUpdateNow":true,"CommentLevels":[4]})",
        R"({"IsUpdateNow":true,"CommentLevels":null})",
        R"({"IsUpdateNow":true,"CommentLevels":[4,0]})",
        R"({"IsUpdateNow":true,"CommentDiamond":-5})",
        R"({"IsUpdateNow":true,"CommentDiamond":99999999})",
        R"({"IsUpdateNow":true,"DifficultyLevel":0})",
        R"({"IsUpdateNow":true,"UnlockInfinityFightLevel":1000000000000})",
        R"({"IsUpdateNow":true,"CommentMaxTimes":-1})",
        R"({"IsUpdateNow":true,"EnemyDefaultHpByType":{"BossCar":0}})",
        R"({"IsUpdateNow":true,"EnemyDefaultHpByType":{"Tank":100}})",
        R"({"IsUpdateNow":true,"EnemyDefaultHpByType":[100]})",
        R"({"IsUpdateNow":true,"IsInsterstitial":"yes"})",
        R"({"IsUpdateNow":true,"CommentDiamond":12.5})",
        R"([{"IsUpdateNow":true}])",
        R"({"IsUpdateNow":true,)",
        "<html>maintenance</html>",
    };
    for (const char* document : documents) {
        SCOPED_TRACE(document);
        server.Serve(document);
        // The settings are closed before their folder is deleted. With an empty folder each
        // document meets a first start, so no copy or date from the previous one can affect the
        // result.
        tw::Settings::Close();
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directories(folder.Path());
        auto launch = Start(firstDay.AddSeconds(server.Hits()));
        EXPECT_FALSE(std::filesystem::exists(LocalCopy()));
        EXPECT_FALSE(GameConfigUpdate::LastConfig());
        EXPECT_EQ(StaticDatas::CommentLevels, (std::vector<int>{4, 7}));
        EXPECT_EQ(StaticDatas::CommentDiamond, 50);
        EXPECT_EQ(StaticDatas::DifficultyLevel, 20);
        EXPECT_EQ(StaticDatas::EnemyDefaultHpByType, StaticDatas::DefaultEnemyDefaultHpByType());
    }
}

TEST_F(RemoteConfigTest, ARejectedLocalCopyIsNotApplied) {
    std::ofstream(LocalCopy()) << GameHelper::EncodeBase64(R"({"CommentLevels":[5],"CommentDiamond":70})");
    server.Serve(R"({"CommentDiamond":60})");
    auto launch = Start();
    // One bad field rejects the whole copy, so its valid 70 is not used. The served 60 does not
    // show either, since that document does not ask to be applied at once.
    EXPECT_EQ(StaticDatas::CommentDiamond, 50);
    EXPECT_FALSE(GameConfigUpdate::LastConfig());
    EXPECT_EQ(server.Hits(), 1);  // with nothing applied, it fetches a fresh one, without a date
    EXPECT_EQ(StoredDate(), "(none)");
}

TEST_F(RemoteConfigTest, AnErrorPageOrAnOversizedBodyIsNoConfiguration) {
    // The first two bodies are valid, so only the status can refuse them. The third passes the
    // limit because its padding alone is MaxConfigBytes long, and the last is a success with
    // nothing in it.
    const std::pair<int, std::string> responses[] = {
        {404, R"({"IsUpdateNow":true,"CommentDiamond":99})"},
        {500, R"({"IsUpdateNow":true,"CommentDiamond":99})"},
        {200,
         R"({"IsUpdateNow":true,"Padding":")" + std::string(GameConfigUpdate::MaxConfigBytes, 'x') + "\"}"},
        {200, ""},
    };
    for (const auto& [status, body] : responses) {
        SCOPED_TRACE(status);
        server.Serve(body, status);
        auto launch = Start();
        EXPECT_FALSE(std::filesystem::exists(LocalCopy()));
        EXPECT_EQ(StaticDatas::CommentDiamond, 50);
        EXPECT_EQ(StoredDate(), "(none)");
    }
    // One request for each of the four responses: a refused answer does not stop the next start
    // from asking again.
    EXPECT_EQ(server.Hits(), 4);
}

TEST_F(RemoteConfigTest, AnUnreachableServerIsRetriedAtTheNextStart) {
    // With a valid copy applied, a successful download would store the date, so a missing date
    // below does show that the download failed.
    std::ofstream(LocalCopy()) << GameHelper::EncodeBase64(R"({"CommentDiamond":70})");
    std::string closedAddress;
    {
        // This server lives just long enough to give a port; after the block nothing listens there
        // and the connection fails.
        ConfigServer gone;
        closedAddress = gone.Address();
    }
    {
        auto launch = Start(firstDay, closedAddress);
        EXPECT_EQ(StaticDatas::CommentDiamond, 70);
        EXPECT_EQ(StoredDate(), "(none)");
    }
    auto launch = Start(firstDay.AddSeconds(60));
    // Only 60 seconds later the game asks again, because the failed attempt left no date. The
    // default empty document is a success, so the date is stored now.
    EXPECT_EQ(server.Hits(), 1);
    EXPECT_EQ(StoredDate(), "2026-06-01");
}

TEST_F(RemoteConfigTest, OnlyHttpsOrThisMachineIsAsked) {
    for (const char* address : {"http://config.example", "ftp://127.0.0.1", "http://127.0.0.1.example",
                                "http://127.0.0.1:80@config.example", "file:///etc/passwd"}) {
        SCOPED_TRACE(address);
        auto launch = Start(firstDay, std::string(address));
        tw::GameObject* object = launch->Harness().Find("GameConfigUpdate");
        ASSERT_NE(object, nullptr);
        EXPECT_FALSE(object->GetComponent<GameConfigUpdate>()->IsDownloading());
    }
    EXPECT_EQ(server.Hits(), 0);
}

TEST_F(RemoteConfigTest, ASecondInstanceDoesNothing) {
    server.Serve(R"({"IsUpdateEvery":true})");
    auto launch = Start();
    ASSERT_EQ(server.Hits(), 1);
    // The first instance stored no date, so a second one following the same rule would download
    // again. The hit count staying at 1 after more steps shows that it does not.
    tw::GameObject* second = tw::Templates::Instantiate(BootScene::ConfigUpdateTemplate);
    EXPECT_FALSE(second->GetComponent<GameConfigUpdate>()->IsDownloading());
    EXPECT_FALSE(second->IsPersistent());
    launch->Harness().Step(5);
    EXPECT_EQ(server.Hits(), 1);
}

TEST(GameHelperFilesTest, Base64RoundTripsAndRefusesWhatIsNotBase64) {
    // The lengths cover each padding case: one byte needs two signs, two bytes need one, three
    // need none. The Chinese text is 9 UTF-8 bytes, giving 12 characters, and the empty string
    // must decode to an empty value, not to a failure.
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},        {"f", "Zg=="},          {"fo", "Zm8="},
        {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {"距离赛", "6Led56a76LWb"}};
    for (const auto& [bytes, text] : vectors) {
        EXPECT_EQ(GameHelper::EncodeBase64(bytes), text);
        EXPECT_EQ(GameHelper::DecodeBase64(text), bytes);
    }
    // In order: a length that is not a multiple of four, data after padding, too much padding,
    // plain JSON, a trailing line break, and padding inside a group. Refusing JSON here means a
    // plain local copy cannot be mistaken for Base64.
    for (const char* bad : {"Zg=", "Zg==Zg==", "Z===", "{\"a\":1}", "Zm9v\n", "Zm=v"}) {
        EXPECT_FALSE(GameHelper::DecodeBase64(bad)) << bad;
    }
}

TEST(GameHelperFilesTest, FilesStayInTheDataFolder) {
    player_test::TempFolder folder;
    Launch launch(folder.Path());
    EXPECT_EQ(GameHelper::DataPath(), folder.Path().generic_string() + "/");
    // A file that does not exist reads as no value, not as an exception.
    EXPECT_FALSE(GameHelper::ReadUserDataText("absent.dat"));
    // Only a bare file name is accepted; parent steps, subfolders, absolute paths and the empty
    // name all throw.
    for (const char* name : {"../escape.dat", "sub/inner.dat", "/tmp/abs.dat", "..", ""}) {
        EXPECT_THROW(GameHelper::WriteUserDataText(name, "{}"), std::runtime_error) << name;
    }
    GameHelper::WriteUserDataText("kept.dat", "{\"a\":1}");
    EXPECT_EQ(GameHelper::ReadUserDataText("kept.dat"), "{\"a\":1}");
}

}  // namespace
