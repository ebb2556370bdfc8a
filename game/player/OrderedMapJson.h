#pragma once
// The JSON form of the game's insertion-ordered maps (OrderedMap): an object whose member
// names are the keys, integer keys as decimal text, listed in the map's order; reading
// inserts the members in the order of the text. So a map that decides the order of
// things on screen (the parking places) enumerates the same after a save and a load.
// Use it with nlohmann::ordered_json, which keeps the members in the order of the text.

#include "engine/storage/JsonSettings.h"
#include "game/data/OrderedMap.h"

namespace nlohmann {

template <tw::json::MapKey Key, class Value>
struct adl_serializer<game::OrderedMap<Key, Value>> {
    using Map = game::OrderedMap<Key, Value>;

    template <class Json>
    static void to_json(Json& json, const Map& map) {
        tw::json::WriteOrderedMap(json, map);
    }
    template <class Json>
    static void from_json(const Json& json, Map& map) {
        map.clear();
        tw::json::ReadOrderedMap<Key, Value>(
            json, [&](Key key, Value value) { map.InsertOrAssign(std::move(key), std::move(value)); });
    }
};

}  // namespace nlohmann
