/*
 * Fetches a document's text and parses it. ReadDataText uses the installed source if there is one
 * and otherwise builds a folder source over the assets folder; ParseDataDocument turns its text
 * into JSON, or into one problem and no value. The installed source is state shared by the whole
 * program, so a replacement affects each later read until it is reset.
 */
#include "game/data/DataSource.h"

#include <fstream>
#include <sstream>

#include "engine/core/Application.h"

namespace game {
namespace {

// Created empty on first use; an empty function stands for the default source.
DataTextSource& InstalledSource() {
    static DataTextSource source;
    return source;
}

// nlohmann's messages start with "[json.exception.parse_error.101] "; the rest ("parse
// error at line 3, column 5: syntax error ...", "number overflow parsing '1e999'") is
// what a designer needs.
std::string ParseErrorText(const std::string& what) {
    // Without the closing "] " the message is returned whole.
    const auto close = what.find("] ");
    return close == std::string::npos ? what : what.substr(close + 2);
}

}  // namespace

DataTextSource FolderTextSource(std::filesystem::path folder) {
    // The lambda owns its copy of the folder, so it can outlive the caller's path. Binary mode
    // keeps line endings as stored.
    return [folder = std::move(folder)](std::string_view resourcePath) -> std::optional<std::string> {
        std::ifstream file(folder / (std::string(resourcePath) + ".json"), std::ios::binary);
        if (!file) {
            return std::nullopt;
        }
        std::ostringstream text;
        text << file.rdbuf();
        return std::move(text).str();
    };
}

namespace GameHelper {

void SetDataTextSource(DataTextSource source) {
    InstalledSource() = std::move(source);
}
void ResetDataTextSource() {
    InstalledSource() = nullptr;
}

std::filesystem::path DataAssetsDir() {
    // Looked up on every call, so default reads follow the application current at that moment.
    if (tw::Application::HasCurrent()) {
        return tw::Application::Current().Config().assetsDir;
    }
    return TIDEWELL_DEFAULT_ASSETS_DIR;
}

std::optional<std::string> ReadDataText(std::string_view resourcePath) {
    if (const DataTextSource& source = InstalledSource()) {
        return source(resourcePath);
    }
    return FolderTextSource(DataAssetsDir())(resourcePath);
}

std::optional<nlohmann::ordered_json> ParseDataDocument(std::string_view dataName,
                                                        std::vector<DataProblem>& problems) {
    const std::optional<std::string> text = ReadDataText(dataName);
    if (!text) {
        // Index -1 and empty fields place the problem on the document itself.
        problems.push_back({std::string(dataName), "", -1, "", "", "the document is missing"});
        return std::nullopt;
    }
    try {
        return nlohmann::ordered_json::parse(*text);
    } catch (const nlohmann::json::exception& error) {
        // A syntax error, or a number beyond a double ("number overflow parsing '1e999'").
        problems.push_back(
            {std::string(dataName), "", -1, "", "", "not valid JSON: " + ParseErrorText(error.what())});
        return std::nullopt;
    }
}

}  // namespace GameHelper
}  // namespace game
