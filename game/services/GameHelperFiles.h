#pragma once
// GameHelper's data folder and the small files the game keeps there (the remote
// configuration's local copy). A file holds the JSON text of one value as UTF-8 in
// Base64 (standard alphabet, padded); a file that is not Base64 is read as plain JSON.
//
// The data folder of this desktop build is the engine's user data folder (the one that
// also holds the stored settings: ApplicationConfig::dataDir, TIDEWELL_DATA_DIR, or the
// XDG data home), followed by "/". One folder per user and per test keeps everything the
// game writes together and out of the install folder.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/JsonSettings.h"

namespace game::GameHelper {

// The data folder, ending in "/".
std::string DataPath();

// Base64 with the standard alphabet and padding.
std::string EncodeBase64(std::string_view bytes);
// None when the text is not strict Base64 (wrong letters, length or padding).
std::optional<std::string> DecodeBase64(std::string_view text);

// The text kept in DataPath() + dataName: Base64 decoded when it is valid Base64 of
// valid UTF-8, else the raw text. None when there is no such file. Throws
// std::runtime_error when the file exists but cannot be read, or the name is not a
// plain file name.
std::optional<std::string> ReadUserDataText(std::string_view dataName);
// Writes the text as Base64 to DataPath() + dataName, creating the folder when needed
// and replacing the file as a whole (a crash leaves the old file or the new one).
// Throws std::runtime_error when it cannot.
void WriteUserDataText(std::string_view dataName, std::string_view text);

// The JSON reader's value of type T for the file, none when there is no file. Throws
// when the file cannot be read or its JSON does not fit T.
template <class T>
std::optional<T> ReadUserDataServiceRequest(std::string_view dataName) {
    const std::optional<std::string> text = ReadUserDataText(dataName);
    if (!text) {
        return std::nullopt;
    }
    return nlohmann::ordered_json::parse(*text).template get<T>();
}

// Writes the JSON text of the value (no indentation). Throws when it cannot.
template <class T>
void WriteUserDataServiceRequest(std::string_view dataName, const T& value) {
    std::string error;
    const std::optional<std::string> text = tw::JsonSettings::ToText(value, &error);
    if (!text) {
        throw std::runtime_error("cannot write " + std::string(dataName) + " as JSON: " + error);
    }
    WriteUserDataText(dataName, *text);
}

}  // namespace game::GameHelper
