/*
 * Turns collected problems into text for people. ToString builds the place from the parts that are
 * set, adds the message and escapes control characters last, so texts taken from a document cannot
 * break the line. DataLoadError uses the first such line as its what() and keeps the full list.
 */
#include "game/data/DataProblem.h"

#include <cstdio>

namespace game {
namespace {

std::string FirstLine(const std::vector<DataProblem>& problems) {
    if (problems.empty()) {
        return "the static data could not be loaded";
    }
    std::string line = problems.front().ToString();
    // Three problems give the first one's text and "and 2 more".
    if (problems.size() > 1) {
        line += " (and " + std::to_string(problems.size() - 1) + " more; run tidewell --check-data)";
    }
    return line;
}

// A problem is one line, whatever the document's texts hold: control characters in an
// id, a key or a quoted value are written as escapes.
std::string OnOneLine(const std::string& text) {
    std::string line;
    line.reserve(text.size());
    for (const char c : text) {
        if (c == '\n') {
            line += "\\n";
        } else if (c == '\r') {
            line += "\\r";
        } else if (c == '\t') {
            line += "\\t";
        } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(c));
            line += escape;
        } else {
            line += c;
        }
    }
    return line;
}

}  // namespace

std::string DataProblem::ToString() const {
    std::string text = Document;
    if (!Key.empty()) {
        text += ", entry \"" + Key + "\"";
    }
    // Index 0 is a real record; only a negative index leaves this part out.
    if (RecordIndex >= 0) {
        text += ", record " + std::to_string(RecordIndex);
        if (!RecordId.empty()) {
            text += " (id \"" + RecordId + "\")";
        }
    }
    if (!Member.empty()) {
        text += ", member \"" + Member + "\"";
    }
    return OnOneLine(text + ": " + Message);
}

// The base is initialised before the member, so FirstLine reads the list before it is moved away.
DataLoadError::DataLoadError(std::vector<DataProblem> problems)
    : std::runtime_error(FirstLine(problems)), problems_(std::move(problems)) {}

}  // namespace game
