// The data documents as a designer, a merge or a broken copy may leave them: the first
// byte picks the document, the rest is its text; the other documents are the small valid
// set of the tests. Reading and checking must report problems, never crash, and:
//   - every problem names its document and says what is wrong, on one line;
//   - what the data check passes, the launch loads (the two never disagree).

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "game/data/DataChecks.h"
#include "game/data/DataDocuments.h"
#include "game/data/DataSource.h"
#include "game/data/StaticDatas.h"
#include "game/data/WheelSetup.h"
#include "game/player/GameDataManager.h"

namespace {

// The twelve static data documents and the wheel's setup.
std::array<std::string_view, 13> Documents() {
    std::array<std::string_view, 13> names{};
    std::copy(game::DataDocuments::StaticDataDocuments.begin(),
              game::DataDocuments::StaticDataDocuments.end(), names.begin());
    names.back() = game::DataDocuments::FortuneWheelSetup;
    return names;
}

// The valid documents, read once.
const std::map<std::string, std::string, std::less<>>& ValidSet() {
    static const auto documents = [] {
        std::map<std::string, std::string, std::less<>> texts;
        const game::DataTextSource folder = game::FolderTextSource(TIDEWELL_FUZZ_DATA_DIR);
        for (std::string_view name : Documents()) {
            texts.emplace(std::string(name), folder(name).value_or(""));
        }
        return texts;
    }();
    return documents;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const auto names = Documents();
    const std::string_view fuzzed = names[data[0] % names.size()];
    const std::string text(fuzz::Text(data + 1, size - 1));
    game::GameHelper::SetDataTextSource([&](std::string_view name) -> std::optional<std::string> {
        if (name == fuzzed) {
            return text;
        }
        const auto& valid = ValidSet();
        const auto it = valid.find(name);
        return it == valid.end() ? std::nullopt : std::optional<std::string>(it->second);
    });

    const game::DataCheckReport report = game::CheckAllData();
    for (const game::DataProblem& problem : report.Problems) {
        FUZZ_CHECK(!problem.Document.empty() && !problem.Message.empty());
        FUZZ_CHECK(problem.ToString().find('\n') == std::string::npos);
    }
    bool launched = true;
    try {
        game::GameDataManager::LoadStaticDatas();
        game::LoadSpinWheelSetup();
    } catch (const game::DataLoadError& error) {
        launched = false;
        FUZZ_CHECK(std::string_view(error.what()).find('\n') == std::string_view::npos);
    }
    FUZZ_CHECK(launched == report.Ok());

    game::StaticDatas::ResetProcessState();
    game::GameDataManager::ResetProcessState();
    return 0;
}
