#include "game/data/DataProblem.h"

namespace game {
namespace {

std::string FirstLine(const std::vector<DataProblem>& problems) {
    if (problems.empty()) {
        return "the static data could not be loaded";
    }
    std::string line = problems.front().ToString();
    if (problems.size() > 1) {
        line += " (and " + std::to_string(problems.size() - 1) + " more; run tidewell --check-data)";
    }
    return line;
}

}  // namespace

std::string DataProblem::ToString() const {
    std::string text = Document;
    if (!Key.empty()) {
        text += ", entry \"" + Key + "\"";
    }
    if (RecordIndex >= 0) {
        text += ", record " + std::to_string(RecordIndex);
        if (!RecordId.empty()) {
            text += " (id \"" + RecordId + "\")";
        }
    }
    if (!Member.empty()) {
        text += ", member \"" + Member + "\"";
    }
    return text + ": " + Message;
}

DataLoadError::DataLoadError(std::vector<DataProblem> problems)
    : std::runtime_error(FirstLine(problems)), problems_(std::move(problems)) {}

}  // namespace game
