#pragma once
// The JSON form of the game's insertion-ordered maps (OrderedMap): an object whose member
// names are the keys, integer keys as decimal text, listed in the map's order; reading
// inserts the members in the order of the text. So a map that decides the order of
// things on screen (the parking places) enumerates the same after a save and a load.
// Use it with nlohmann::ordered_json, which keeps the members in the order of the text.

#include <nlohmann/json.hpp>

#include <charconv>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "game/data/OrderedMap.h"

namespace nlohmann {

template <class Key, class Value>
struct adl_serializer<game::OrderedMap<Key, Value>> {
    static_assert(std::is_same_v<Key, std::string> || std::is_integral_v<Key>,
                  "ordered maps become JSON objects: their keys are strings or integers");
    using Map = game::OrderedMap<Key, Value>;

    template <class Json>
    static void to_json(Json& json, const Map& map) {
        json = Json::object();
        for (const auto& [key, value] : map) {
            json[MemberName(key)] = value;
        }
    }

    template <class Json>
    static void from_json(const Json& json, Map& map) {
        if (!json.is_object()) {
            throw std::invalid_argument(std::string("expected an object, found ") + json.type_name());
        }
        map.clear();
        for (auto it = json.begin(); it != json.end(); ++it) {
            map.InsertOrAssign(KeyOf(it.key()), it.value().template get<Value>());
        }
    }

private:
    static std::string MemberName(const Key& key) {
        if constexpr (std::is_same_v<Key, std::string>) {
            return key;
        } else {
            return std::to_string(key);
        }
    }
    static Key KeyOf(const std::string& name) {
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
};

}  // namespace nlohmann
