#pragma once
// Object-valued settings: a value kept as its JSON text in a string setting, converted
// with nlohmann-json's to_json / from_json.
//
//   if (!JsonSettings::Set(Texts::PPKey_LevelMergeTimes, levelMergeTimes)) { ... }  // nothing stored
//   SettingRead<Places> places = JsonSettings::Get<Places>(Texts::PPKey_ParkingPlaceInfoDic);
//   if (places) use(*places);
//   else if (!places.IsMissing()) Log::Warn("{}", places.Error());            // does not parse or fit
//
// The JSON type defaults to nlohmann::ordered_json: object members keep the order they
// were written in, and parsing keeps the order of the text. So a record written with
// TW_JSON_RECORD lists its members in declaration order, and an insertion-ordered map
// (nlohmann::ordered_map) enumerates the same after a save and a load. Types that only
// convert to nlohmann::json can pass it as the second template argument (its objects
// sort their members by name).
//
// A value that cannot become JSON text (a conversion that throws, a string that is not
// UTF-8, a number that is not finite: JSON has no text for it and would read back as
// null) is refused and leaves the old stored value in place.

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/storage/JsonNumbers.h"
#include "engine/storage/Settings.h"

// to_json / from_json for a record, one JSON member per listed field in the listed
// order, for every nlohmann JSON type (ordered_json included). Place it next to the
// record, in the record's namespace. Reading needs every member; numbers are read as
// tw::JsonNumbers::Read does (a float or an out-of-range number for an int is refused).
#define TW_JSON_RECORD(Type, ...)                                                                      \
    template <class TwJson, std::enable_if_t<nlohmann::detail::is_basic_json<TwJson>::value, int> = 0> \
    void to_json(TwJson& nlohmann_json_j, const Type& nlohmann_json_t) {                               \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                       \
    }                                                                                                  \
    template <class TwJson, std::enable_if_t<nlohmann::detail::is_basic_json<TwJson>::value, int> = 0> \
    void from_json(const TwJson& nlohmann_json_j, Type& nlohmann_json_t) {                             \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(TW_JSON_FROM, __VA_ARGS__))                           \
    }
#define TW_JSON_FROM(member) \
    nlohmann_json_t.member = \
        ::tw::JsonNumbers::Read<decltype(nlohmann_json_t.member)>(nlohmann_json_j.at(#member));

namespace tw::json {

// The JSON form of insertion-ordered maps (nlohmann::ordered_map here, the game's own
// ordered map too): an object whose member names are the keys (integer keys as decimal
// text), listed in the map's order; reading inserts the members in the order of the
// text. nlohmann-json itself writes non-string keys as an array of pairs and cannot read
// an ordered_map back at all.
template <class Key>
concept MapKey = std::is_same_v<Key, std::string> || std::is_integral_v<Key>;

template <MapKey Key>
std::string MemberName(const Key& key) {
    if constexpr (std::is_same_v<Key, std::string>) {
        return key;
    } else {
        return std::to_string(key);
    }
}

template <MapKey Key>
Key KeyFromMemberName(const std::string& name) {
    if constexpr (std::is_same_v<Key, std::string>) {
        return name;
    } else {
        Key key{};
        const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), key);
        if (error != std::errc() || end != name.data() + name.size()) {
            throw std::invalid_argument("member name '" + name + "' is not an integer key");
        }
        return key;
    }
}

template <class Json, class Map>
void WriteOrderedMap(Json& json, const Map& map) {
    json = Json::object();
    for (const auto& [key, value] : map) {
        json[MemberName(key)] = value;
    }
}

// `insert(key, value)` adds one entry; members are read in the order of the text.
template <class Key, class Value, class Json, class Insert>
void ReadOrderedMap(const Json& json, Insert insert) {
    if (!json.is_object()) {
        throw std::invalid_argument(std::string("type must be object, but is ") + json.type_name());
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
        insert(KeyFromMemberName<Key>(it.key()), JsonNumbers::Read<Value>(it.value()));
    }
}

}  // namespace tw::json

namespace nlohmann {
// clang-format off
template <tw::json::MapKey Key, class Value, class Less, class Allocator>
    requires(!detail::is_basic_json<Value>::value)  // not the JSON types' own objects
struct adl_serializer<ordered_map<Key, Value, Less, Allocator>> {
    // clang-format on
    using Map = ordered_map<Key, Value, Less, Allocator>;

    template <class Json>
    static void to_json(Json& json, const Map& map) {
        tw::json::WriteOrderedMap(json, map);
    }
    template <class Json>
    static void from_json(const Json& json, Map& map) {
        map.clear();
        tw::json::ReadOrderedMap<Key, Value>(
            json, [&](Key key, Value value) { map.emplace(std::move(key), std::move(value)); });
    }
};
}  // namespace nlohmann

namespace tw::JsonSettings {

namespace detail {
// Where in the document a number is not finite ("/Places/3/Speed"), or none.
template <class Json>
std::optional<std::string> FindNonFinite(const Json& json, const std::string& where = {}) {
    if (json.is_number_float()) {
        if (std::isfinite(json.template get<double>())) {
            return std::nullopt;
        }
        return where.empty() ? "/" : where;
    }
    if (json.is_object()) {
        for (auto it = json.begin(); it != json.end(); ++it) {
            if (auto found = FindNonFinite(it.value(), where + "/" + it.key())) {
                return found;
            }
        }
    } else if (json.is_array()) {
        for (std::size_t i = 0; i < json.size(); ++i) {
            if (auto found = FindNonFinite(json[i], where + "/" + std::to_string(i))) {
                return found;
            }
        }
    }
    return std::nullopt;
}

void LogRefused(std::string_view key, std::string_view reason);
}  // namespace detail

// The JSON text that Set would store, or none when the value cannot become JSON text
// (the reason goes to `error` when given).
// Set and ToText deduce T; pass it with the JSON type as Set<T, nlohmann::json>(...).
template <class T, class Json = nlohmann::ordered_json>
std::optional<std::string> ToText(const T& value, std::string* error = nullptr) {
    try {
        const Json json = value;
        if (const std::optional<std::string> where = detail::FindNonFinite(json)) {
            if (error) {
                *error = "the number at " + *where + " is not finite";
            }
            return std::nullopt;
        }
        return json.dump();  // strict: a string that is not UTF-8 throws
    } catch (const std::exception& exception) {
        if (error) {
            *error = exception.what();
        }
        return std::nullopt;
    }
}

// Stores the JSON text of `value` under `key`. False when nothing was stored (logged).
template <class T, class Json = nlohmann::ordered_json>
bool Set(SettingsStore& store, std::string_view key, const T& value) {
    std::string error;
    const std::optional<std::string> text = ToText<T, Json>(value, &error);
    if (!text) {
        detail::LogRefused(key, error);
        return false;
    }
    return store.SetString(key, *text);
}

template <class T, class Json = nlohmann::ordered_json>
bool Set(std::string_view key, const T& value) {
    return Set<T, Json>(Settings::Store(), key, value);
}

// The stored JSON text of `key` as a T: Unreadable (with the parser's words in Error())
// when it does not parse as JSON or the JSON does not fit T.
template <class T, class Json = nlohmann::ordered_json>
SettingRead<T> FromText(std::string_view key, const std::string& text) {
    try {
        return SettingRead<T>::Of(Json::parse(text).template get<T>());
    } catch (const std::exception& exception) {
        return SettingRead<T>::Failed(SettingStatus::Unreadable, "the stored JSON of '" + std::string(key) +
                                                                     "' cannot be read: " + exception.what());
    }
}

// Reads `key` back as a T: Missing when absent, WrongType when it is no string setting,
// Unreadable (with the parser's words in Error()) when the text does not parse as JSON
// or the JSON does not fit T.
template <class T, class Json = nlohmann::ordered_json>
SettingRead<T> Get(const SettingsStore& store, std::string_view key) {
    SettingRead<std::string> text = store.TryGetString(key);
    if (!text) {
        return SettingRead<T>::Failed(text.Status(), text.Error());
    }
    return FromText<T, Json>(key, *text);
}

template <class T, class Json = nlohmann::ordered_json>
SettingRead<T> Get(std::string_view key) {
    return Get<T, Json>(Settings::Store(), key);
}

}  // namespace tw::JsonSettings
