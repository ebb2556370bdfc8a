#pragma once
// Where the data documents come from, and reading one into records.
//
// A document is a text resource named by its path without extension ("Datas/CarData").
// All reads go through one replaceable text source: by default the file
// <assets folder>/<path>.json, the assets folder being the running application's
// (ApplicationConfig::assetsDir) or, with no application, the shipped assets. Tests and
// tools install their own source; the game switches to the engine's resource loader
// by replacing the default here, in one place.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/DataJson.h"
#include "game/data/DataProblem.h"
#include "game/data/OrderedMap.h"

namespace game {

// The resource text at a path, or none when there is no such resource.
using DataTextSource = std::function<std::optional<std::string>(std::string_view resourcePath)>;

// Reads <folder>/<resourcePath>.json.
DataTextSource FolderTextSource(std::filesystem::path folder);

namespace detail {
template <class T>
struct DocumentShape {
    static constexpr bool isList = false, isMap = false;
};
template <class Record>
struct DocumentShape<std::vector<Record>> {
    static constexpr bool isList = true, isMap = false;
};
template <class Key, class Record>
struct DocumentShape<OrderedMap<Key, std::vector<Record>>> {
    static constexpr bool isList = false, isMap = true;
    using KeyType = Key;
    using RecordType = Record;
};
}  // namespace detail

// GameHelper is the game's bag of static helpers; its data part lives here, the
// rewarded-video, analytics and file helpers beside the services that own them.
namespace GameHelper {

// Installs the text source of every data read; an empty function restores the default.
void SetDataTextSource(DataTextSource source);
void ResetDataTextSource();

// The assets folder the default source reads from.
std::filesystem::path DataAssetsDir();

std::optional<std::string> ReadDataText(std::string_view resourcePath);

// Reads and parses a document; a missing resource or text that is not JSON is reported
// (naming the document, the line and the column) and yields none.
std::optional<nlohmann::ordered_json> ParseDataDocument(std::string_view dataName,
                                                        std::vector<DataProblem>& problems);

// Reads a document as T: a list of records (std::vector<Record>), a map of record lists
// (OrderedMap<Key, std::vector<Record>>) or a single record. Every problem is added to
// `problems`; what could be read is returned.
template <class T>
T ReadDataDocument(std::string_view dataName, std::vector<DataProblem>& problems) {
    const std::optional<nlohmann::ordered_json> document = ParseDataDocument(dataName, problems);
    if (!document) {
        return T{};
    }
    DataReader reader(problems, std::string(dataName));
    using Shape = detail::DocumentShape<T>;
    if constexpr (Shape::isList) {
        return reader.ReadList<typename T::value_type>(*document);
    } else if constexpr (Shape::isMap) {
        return reader.ReadMap<typename Shape::KeyType, typename Shape::RecordType>(*document);
    } else {
        return reader.ReadSingle<T>(*document);
    }
}

// The loaders' read: the JSON reader's value of type T for the text of the resource
// `dataName`. Throws DataLoadError naming the first problem when the document is
// missing, is not JSON or does not fit T.
template <class T>
T ReadDataServiceRequest(std::string_view dataName) {
    std::vector<DataProblem> problems;
    T value = ReadDataDocument<T>(dataName, problems);
    if (!problems.empty()) {
        throw DataLoadError(std::move(problems));
    }
    return value;
}

}  // namespace GameHelper
}  // namespace game
