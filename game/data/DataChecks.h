#pragma once
// The checks of the static data beyond "it reads": what the game's code relies on when
// it looks records up (place ids equal positions, car levels 1..N without gaps, every
// look, weapon, drone level and enemy reference resolves, normal cars come in pairs,
// scripts run in time order, ...). The launch stops on any of them; the designers' tool
// `tidewell --check-data` prints them all.

#include <string>
#include <string_view>
#include <vector>

#include "game/data/DataProblem.h"

namespace game {

// Checks the tables now loaded in StaticDatas. Checks that involve a document listed in
// `skip` (one that could not be read cleanly) are left out, so that one broken document
// does not bury its own problems under follow-on ones.
std::vector<DataProblem> CheckStaticDatas(const std::vector<std::string_view>& skip);

// Loads every static data document like GameDataManager::LoadStaticDatas, but collects
// the problems of all documents instead of stopping at the first. Returns the documents
// that had problems.
std::vector<std::string_view> LoadStaticDatasCollectingProblems(std::vector<DataProblem>& problems);

struct DataCheckReport {
    std::vector<DataProblem> Problems;
    std::size_t DocumentCount = 0;  // documents looked at, the wheel setup included
    // Documents that could not be read cleanly; the checks across tables that involve
    // them wait until their own problems are fixed.
    std::vector<std::string_view> Unreadable;

    bool Ok() const { return Problems.empty(); }
};

// Every document through the installed data text source: reading, then the checks.
// Leaves the loaded tables in StaticDatas.
DataCheckReport CheckAllData();

// `tidewell --check-data [ASSETS_DIR]`: checks the documents under the folder (the one
// holding Datas/), prints every problem, or "all N documents OK". Returns the exit code:
// 0 when all is well, 2 when there are problems.
int RunDataCheckTool(const std::string& assetsDir);

}  // namespace game
