// A save that cannot be written is not a new game. Played through the real scenes on a
// sound save that the game may not write (a read-only file, a read-only folder, a full
// disk): the player plays on from it, is told once, the game keeps trying, and the
// first save that goes through stores everything.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "PlayerTestSupport.h"
#include "engine/storage/Settings.h"
#include "game/data/Texts.h"
#include "game/meta/MessageBoxPanel.h"
#include "game/data/MessageBoxParameter.h"
#include "game/player/SaveStatus.h"
#include "game/player/UserData.h"
#include "tests/support/FilePermissions.h"

using namespace game;
using board_test::MainRun;
using board_test::RunOptions;
using player_test::EventNamesOf;

namespace {

const tw::DateTime firstDay = tw::DateTime::FromCivil(2026, 6, 1, 9, 0, 0);
const tw::DateTime nextDay = tw::DateTime::FromCivil(2026, 6, 2, 9, 0, 0);
// A little more than the launcher's wait between saves (30 s), which retries failed ones.
constexpr double AutosaveWait = 31;

// One way a save can be sound and still not be writable, with how it ends.
struct Unwritable {
    const char* name;
    std::function<void(const player_test::TempFolder& folder, bool writable)>
        files;              // before the game starts
    bool fullDisk = false;  // writes fail while the game runs (the store's test hook)
};

void PrintTo(const Unwritable& unwritable, std::ostream* out) {
    *out << unwritable.name;
}

class SaveUnavailableTest : public testing::TestWithParam<Unwritable> {
protected:
    void SetDiskFull(bool full) {
        if (GetParam().fullDisk) {
            tw::Settings::Store().FailAllWritesForTesting(full);
        }
    }

    player_test::TempFolder folder;
};

INSTANTIATE_TEST_SUITE_P(Save, SaveUnavailableTest,
                         testing::Values(Unwritable{"ReadOnlyFile",
                                                    [](const auto& folder, bool writable) {
                                                        test_support::SetWritable(folder.Database(),
                                                                                  writable);
                                                    }},
                                         Unwritable{"ReadOnlyFolder",
                                                    [](const auto& folder, bool writable) {
                                                        test_support::SetWritable(folder.Path(), writable);
                                                    }},
                                         Unwritable{"FullDisk", [](const auto&, bool) {}, true}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_P(SaveUnavailableTest, ThePlayerPlaysOnFromTheSaveIsToldOnceAndAllIsSavedOnceItCan) {
    {
        RunOptions options;
        options.Time = firstDay;
        MainRun first(folder.Path(), options);
        UserData::CurrentFightLevel = 3;
        UserData::CurrentDiamond = 40;
        ASSERT_TRUE(UserData::SaveUsreData());
    }
    GetParam().files(folder, false);
    std::optional<test_support::PermissionsHold> permissions(folder.Path());
    std::vector<std::string> told;  // message boxes after the first
    {
        RunOptions options;
        options.Time = nextDay;
        options.Prepare = [&] { SetDiskFull(true); };
        MainRun run(folder.Path(), options);
        tw::Harness& h = run.H();

        // The save as it was, not a new game: and the analytics hear of an old user.
        EXPECT_EQ(UserData::CurrentFightLevel, 3);
        EXPECT_EQ(UserData::CurrentDiamond, 40);
        EXPECT_FALSE(UserData::IsNewUser);
        const std::vector<std::string> events = EventNamesOf(*run.Analytics());
        EXPECT_NE(std::find(events.begin(), events.end(), "LoginOldUser"), events.end());
        EXPECT_EQ(std::find(events.begin(), events.end(), "LoginNewUser"), events.end());

        // Told in a message box as soon as the main scene can show one.
        EXPECT_TRUE(SaveStatus::IsFailing());
        MessageBoxPanel& box = *run.Controller().MessageBoxPanel;
        EXPECT_TRUE(box.IsShown());
        EXPECT_EQ(box.TextMessageDesc->GetText(), Texts::String_SaveUnavailable);
        const tw::Subscription messages =
            Events::Listen(Texts::EventShowMessageBoxPanel,
                           [&](const MessageBoxParameter& message) { told.push_back(message.Desc); });

        // Progress goes on; the retries fail quietly and the player hears nothing more.
        UserData::CurrentFightLevel = 4;
        UserData::CurrentDiamond = 55;
        h.RunFor(AutosaveWait);
        EXPECT_TRUE(SaveStatus::IsFailing());
        EXPECT_TRUE(told.empty());

        // Once the save can be written, the next retry stores the whole state.
        GetParam().files(folder, true);
        SetDiskFull(false);
        h.RunFor(AutosaveWait);
        EXPECT_FALSE(SaveStatus::IsFailing());
        EXPECT_TRUE(told.empty());
        EXPECT_TRUE(folder.FilesStartingWith("settings.db.damaged-").empty());
    }
    permissions.reset();
    RunOptions options;
    options.Time = nextDay.AddSeconds(600);
    MainRun later(folder.Path(), options);
    EXPECT_EQ(UserData::CurrentFightLevel, 4);
    EXPECT_EQ(UserData::CurrentDiamond, 55);
    EXPECT_FALSE(SaveStatus::IsFailing());
}

}  // namespace
