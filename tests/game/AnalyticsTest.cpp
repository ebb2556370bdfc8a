// Analytics: LogEvent's pairs and the order of the two services, the service calls of
// the launcher, fight and merge, and the JSON lines in the data folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/harness/Harness.h"
#include "game/data/BuildSettings.h"
#include "game/data/Texts.h"
#include "game/services/Analytics.h"

using namespace game;

namespace {

using Call = std::tuple<std::string, std::string, std::string>;  // service, kind, name

// Reduces the records to service, kind and name, in recorded order. Parameters and times are
// dropped, so a test can compare a whole sequence at once and check the parameters of chosen
// records separately.
std::vector<Call> Calls(const AnalyticsRecorder& recorder) {
    std::vector<Call> calls;
    for (const AnalyticsRecord& record : recorder.Records) {
        calls.emplace_back(record.Service, record.Kind, record.Name);
    }
    return calls;
}

// Builds the expected map with InsertOrAssign, so a key given twice would keep its last value, the
// same rule LogEvent is tested for.
AnalyticsParameters Pairs(std::initializer_list<std::pair<const char*, const char*>> pairs) {
    AnalyticsParameters parameters;
    for (const auto& [key, value] : pairs) {
        parameters.InsertOrAssign(key, value);
    }
    return parameters;
}

class AnalyticsTest : public ::testing::Test {
protected:
    // The recorder is installed for the whole process, not for this fixture object. TearDown
    // therefore resets that state, or the next test would start with this one's recorder and
    // services.
    void SetUp() override { recorder = Analytics::UseRecorder(); }
    void TearDown() override { Analytics::ResetProcessState(); }

    std::shared_ptr<AnalyticsRecorder> recorder;
};

TEST_F(AnalyticsTest, EachEventGoesToServiceAThenServiceBWithItsPairsInOrder) {
    // The new/old-user choice is the caller's: both names go out exactly as given.
    GameHelper::LogEvent(Texts::StatisticsEventLoginNewUser,
                         {"level", "3", "fightLevel", "2", "vipLevel", "0"});
    GameHelper::LogEvent(Texts::StatisticsEventLoginOldUser,
                         {"level", "12", "fightLevel", "7", "vipLevel", "1"});

    EXPECT_EQ(Calls(*recorder), (std::vector<Call>{{"A", "event", "LoginNewUser"},
                                                   {"B", "event", "LoginNewUser"},
                                                   {"A", "event", "LoginOldUser"},
                                                   {"B", "event", "LoginOldUser"}}));
    // One LogEvent makes two records, A's and then B's. Indexes 0 and 1 are the first event, 2 and
    // 3 the second; both services must carry equal pairs.
    const AnalyticsParameters first = Pairs({{"level", "3"}, {"fightLevel", "2"}, {"vipLevel", "0"}});
    EXPECT_EQ(recorder->Records[0].Parameters, first);
    EXPECT_EQ(recorder->Records[1].Parameters, first);
    EXPECT_EQ(recorder->Records[3].Parameters,
              Pairs({{"level", "12"}, {"fightLevel", "7"}, {"vipLevel", "1"}}));
}

TEST_F(AnalyticsTest, EachCallSendsExactlyItsOwnPairs) {
    struct Case {
        const char* what;
        std::vector<std::string> kvs;
        // An empty optional means the record has no parameter map, which is a different result
        // from a map without entries.
        std::optional<AnalyticsParameters> expected;
    };
    // The strings are read two by two as key and value. For {"droneId", "2", "level"} that gives
    // one pair, and "level" has no value left, so it is dropped.
    const std::vector<Case> cases = {
        {"no pairs: the bare name, service B without any map", {}, std::nullopt},
        {"a repeated key keeps its last value",
         {"tag", "VideoUFO", "tag", "VideoBuyVIP"},
         Pairs({{"tag", "VideoBuyVIP"}})},
        {"nothing of the call before leaks in",
         {"source", "ByRoadblock"},
         Pairs({{"source", "ByRoadblock"}})},
        {"an unpaired last key is left out", {"droneId", "2", "level"}, Pairs({{"droneId", "2"}})},
        {"Chinese and quotes pass unchanged", {"text", "金币 \"x\""}, Pairs({{"text", "金币 \"x\""}})},
    };
    GameHelper::LogEvent("EventCommentNo3");
    for (const Case& c : cases) {
        // Clearing first makes the size check exact: one record for each of the two services. It
        // also drops the records of the pairless call made before the loop.
        recorder->Clear();
        GameHelper::LogEvent("Event", c.kvs);
        ASSERT_EQ(recorder->Records.size(), 2u) << c.what;
        EXPECT_EQ(recorder->Records[0].Parameters, c.expected) << c.what;
        EXPECT_EQ(recorder->Records[1].Parameters, c.expected) << c.what;
    }
}

TEST_F(AnalyticsTest, ServiceCallsOfLauncherFightAndMergeInTheirOrder) {
    Analytics::StartServiceA();
    Analytics::SetServiceALogEnabled(false);
    Analytics::SetUserLevel(4);
    Analytics::StartServiceB();
    // CreateAccount records B's "account" call and also returns the account. The same object goes
    // into OnPlayerLevelChanged below, which must raise its level.
    AnalyticsAccount account = Analytics::CreateAccount(4);
    Analytics::OnFightLevelStarted(2);
    Analytics::OnFightLevelWon(2);
    Analytics::OnFightLevelGivenUp(3);
    Analytics::OnPlayerLevelChanged(5, account);
    Analytics::StopServiceB();

    // Ten calls give fourteen records. Starting, stopping, the log switch, the user level and the
    // account concern one service each; the three fight calls and the level change go to A first
    // and then to B.
    EXPECT_EQ(Calls(*recorder), (std::vector<Call>{{"A", "start", ""},
                                                   {"A", "logEnabled", "False"},
                                                   {"A", "userLevel", "4"},
                                                   {"B", "start", ""},
                                                   {"B", "account", ""},
                                                   {"A", "levelStart", "2"},
                                                   {"B", "missionBegin", "2"},
                                                   {"A", "levelFinish", "2"},
                                                   {"B", "missionCompleted", "2"},
                                                   {"A", "levelFail", "3"},
                                                   {"B", "missionFailed", "3"},
                                                   {"A", "userLevel", "5"},
                                                   {"B", "accountLevel", "5"},
                                                   {"B", "stop", ""}}));
    EXPECT_EQ(recorder->Of("A", "start")[0].Parameters, Pairs({{"channel", "qlvo"}}));
    EXPECT_EQ(recorder->Of("B", "start")[0].Parameters, Pairs({{"channel", "qlvo"}}));
    EXPECT_EQ(recorder->Of("B", "missionFailed")[0].Parameters, Pairs({{"cause", "cancel"}}));
    // The account id is generated, so the expected value is read from the returned account. Beyond
    // that the test fixes its length of 32 characters, not its content.
    EXPECT_EQ(
        recorder->Of("B", "account")[0].Parameters,
        Pairs({{"accountId", account.AccountId.c_str()}, {"accountType", "anonymous"}, {"level", "4"}}));
    EXPECT_EQ(account.AccountId.size(), 32u);
    // The account was created at level 4. The 5 shows that OnPlayerLevelChanged wrote to the
    // caller's object, as well as recording the new level for both services.
    EXPECT_EQ(account.Level, 5);
}

class AnalyticsFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Analytics::ResetProcessState();
        // The test's name is part of the folder, so tests of this fixture do not share files. The
        // folder is removed before use as well, because the journals append and leftovers would
        // change the line counts.
        dataDir = std::filesystem::temp_directory_path() /
                  ("tidewell-analytics-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                   "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
    }
    void TearDown() override {
        // The analytics state is reset before the folder is deleted, so services set up for this
        // folder do not stay behind for the next test.
        Analytics::ResetProcessState();
        std::filesystem::remove_all(dataDir);
    }
    tw::HarnessOptions Options() const {
        tw::HarnessOptions options;
        options.app.dataDir = dataDir;
        // A fixed start time lets the tests compare record times exactly instead of within a
        // tolerance.
        options.startTime = tw::DateTime::FromCivil(2026, 6, 1, 9, 30, 15);
        return options;
    }
    static std::string ReadAll(const std::filesystem::path& file) {
        // Binary mode hands the bytes over as they are stored, without newline translation on
        // platforms that do it.
        std::ifstream stream(file, std::ios::binary);
        std::stringstream text;
        text << stream.rdbuf();
        return text.str();
    }

    std::filesystem::path dataDir;
};

TEST_F(AnalyticsFilesTest, EachServiceAppendsJsonLinesToItsFileInTheDataFolder) {
    tw::Harness harness(Options());
    Analytics::StartServiceA();
    Analytics::StartServiceB();
    GameHelper::LogEvent(Texts::StatisticsEventRewardedVideo,
                         {"tag", "VideoBuyVIP", "level", "3", "fightLevel", "1", "vipLevel", "0"});
    // Moves the clock from 09:30:15 to 09:30:17, which is the time expected on the second event
    // below.
    harness.AdvanceClock(2);
    GameHelper::LogEvent("EventShowCommentPanel3");

    const std::vector<AnalyticsRecord> a = ReadJsonLinesFile(dataDir / "analytics-a.jsonl");
    const std::vector<AnalyticsRecord> b = ReadJsonLinesFile(dataDir / "analytics-b.jsonl");
    // Three lines in each file: the start of the service and the two events. That is why the first
    // event is at index 1 and the second at index 2.
    ASSERT_EQ(a.size(), 3u);
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(a[1].Kind, "event");
    EXPECT_EQ(a[1].Name, "RewardedVideo");
    EXPECT_EQ(a[1].Parameters,
              Pairs({{"tag", "VideoBuyVIP"}, {"level", "3"}, {"fightLevel", "1"}, {"vipLevel", "0"}}));
    EXPECT_EQ(a[1].Time, tw::DateTime::FromCivil(2026, 6, 1, 9, 30, 15));
    EXPECT_EQ(b[2].Name, "EventShowCommentPanel3");
    EXPECT_FALSE(b[2].Parameters.has_value());
    EXPECT_EQ(b[2].Time, tw::DateTime::FromCivil(2026, 6, 1, 9, 30, 17));

    const std::string text = ReadAll(dataDir / "analytics-a.jsonl") + ReadAll(dataDir / "analytics-b.jsonl");
    EXPECT_NE(text.find("\"time\":\"2026-06-01T09:30:15.0000000\""), std::string::npos);
    // The application keys are build settings: they never reach a record.
    ASSERT_FALSE(BuildSettings::Current().AnalyticsKeyA.empty());
    EXPECT_EQ(text.find(BuildSettings::Current().AnalyticsKeyA), std::string::npos);
    EXPECT_EQ(text.find(BuildSettings::Current().AnalyticsKeyB), std::string::npos);
}

TEST_F(AnalyticsFilesTest, TheDeviceIdOfServiceBStaysAcrossRuns) {
    std::string first;
    {
        tw::Harness harness(Options());
        first = Analytics::CreateAccount(1).AccountId;
        EXPECT_EQ(Analytics::CreateAccount(1).AccountId, first);
    }
    // Drops what the process remembers, while dataDir stays. The second harness can therefore only
    // find the same id in what the first run stored. The levels passed differ, 1 and then 2, so
    // the id must not depend on them.
    Analytics::ResetProcessState();
    tw::Harness harness(Options());
    EXPECT_EQ(Analytics::CreateAccount(2).AccountId, first);
}

TEST_F(AnalyticsFilesTest, AFullFileIsMovedAsideAndTheNewLineStartsAFreshOne) {
    // The limit of 300 bytes is small enough that six short events overflow it and force at least
    // one move. The service below writes through its own copy of this journal.
    JsonLinesJournal journal("analytics-a.jsonl", dataDir, 300);
    JournalServiceA service(std::make_shared<JsonLinesJournal>(journal));
    for (int i = 0; i < 6; ++i) {
        service.OnEvent("EventGuideFinish", Pairs({{"guide", std::to_string(i).c_str()}}));
    }
    const std::vector<AnalyticsRecord> current = ReadJsonLinesFile(dataDir / "analytics-a.jsonl");
    const std::vector<AnalyticsRecord> aside = ReadJsonLinesFile(dataDir / "analytics-a.jsonl.1");
    ASSERT_FALSE(current.empty());
    ASSERT_FALSE(aside.empty());
    // The bound leaves 200 bytes above the limit, so the test does not pin the exact size at which
    // the file is moved.
    EXPECT_LT(std::filesystem::file_size(dataDir / "analytics-a.jsonl"), 300u + 200u);
    // Nothing lost across the move: the newest lines are the last ones written.
    EXPECT_EQ(current.back().Parameters, Pairs({{"guide", "5"}}));
    // The events are numbered 0 to 5. If the current file holds n lines, they are the last n, and
    // the file set aside must end with number 5 - n. With n = 2 the current file has 4 and 5, and
    // the other ends with 3.
    EXPECT_EQ(aside.back().Parameters->at("guide"), std::to_string(5 - current.size()));
}

TEST(AnalyticsLineTest, LinesReadBackAndAnythingElseIsRefused) {
    // The value holds Chinese text, a line break and quotes. A raw line break would split the
    // record over two lines, so the round trip needs escaping; the 125 ms check that fractions of
    // a second survive too.
    const AnalyticsRecord record{"B", "event", "UnlockDroneNewUser", Pairs({{"droneId", "金币\n\"1\""}}),
                                 tw::DateTime::FromCivil(2026, 12, 23, 8, 33, 57, 125)};
    EXPECT_EQ(ParseJsonLine(ToJsonLine(record)), record);
    const AnalyticsRecord bare{"A", "event", "EventCommentNo1", std::nullopt,
                               tw::DateTime::FromCivil(2026, 1, 2)};
    EXPECT_EQ(ParseJsonLine(ToJsonLine(bare)), bare);
    // A record without parameters leaves the key out of the line, and reading it back gives the
    // empty optional again, not an empty map.
    EXPECT_EQ(ToJsonLine(bare).find("parameters"), std::string::npos);

    // In order: an empty line, text that is not JSON, an array instead of an object, a record
    // without a time, a time that cannot be read, and a parameter whose value is a number instead
    // of a string.
    for (const char* line :
         {"", "not json", "[1,2]", R"({"service":"A","kind":"event","name":"x"})",
          R"({"service":"A","kind":"event","name":"x","time":"yesterday"})",
          R"({"service":"A","kind":"event","name":"x","parameters":{"a":1},"time":"2026-01-02"})"}) {
        EXPECT_FALSE(ParseJsonLine(line).has_value()) << line;
    }
}

}  // namespace
