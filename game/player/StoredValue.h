#pragma once
// One value of the player state in its stored form, read and written on a settings store.
// The C++ type decides the form:
//
//   int          int setting
//   bool         int setting, 1 / 0; any non-zero value reads as true
//   float        float setting; a stored infinity is unreadable
//   double       string setting, its general decimal text (at most 15 significant digits:
//                11000, 1234.5, 1.5E+20); a text that is no finite number is unreadable
//   DateTime     string setting, ISO-8601 local text
//   std::string  string setting
//   anything     string setting holding its JSON text (maps as objects in insertion order,
//   else         records with their members in declaration order, enumerations as numbers)
//
// Read says why there is no value (missing, of another type, unreadable), so the caller
// can fall back for that key alone. These are the readers the whole load goes through,
// small enough to feed arbitrary stored bytes to.

#include <cmath>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/DateTime.h"
#include "engine/storage/JsonSettings.h"
#include "engine/storage/SettingsStore.h"
#include "game/data/NumberText.h"
#include "game/player/OrderedMapJson.h"

namespace game::StoredValue {

template <class T>
tw::SettingRead<T> Read(const tw::SettingsStore& store, std::string_view key) {
    using tw::SettingRead;
    using tw::SettingStatus;
    const auto unreadable = [&](const std::string& why) {
        return SettingRead<T>::Failed(SettingStatus::Unreadable,
                                      "the stored value of '" + std::string(key) + "' " + why);
    };
    if constexpr (std::is_same_v<T, int>) {
        return store.TryGetInt(key);
    } else if constexpr (std::is_same_v<T, bool>) {
        SettingRead<int> stored = store.TryGetInt(key);
        return stored ? SettingRead<bool>::Of(*stored != 0)
                      : SettingRead<bool>::Failed(stored.Status(), stored.Error());
    } else if constexpr (std::is_same_v<T, float>) {
        SettingRead<float> stored = store.TryGetFloat(key);
        if (stored && !std::isfinite(*stored)) {
            return unreadable("is not a finite number");
        }
        return stored;
    } else if constexpr (std::is_same_v<T, double>) {
        SettingRead<std::string> stored = store.TryGetString(key);
        if (!stored) {
            return SettingRead<double>::Failed(stored.Status(), stored.Error());
        }
        // Infinity or NaN would lock a player out of every price comparison for good.
        const std::optional<double> value = NumberText::ParseDouble(*stored);
        if (!value || !std::isfinite(*value)) {
            return unreadable("'" + *stored + "' is not a finite number");
        }
        return SettingRead<double>::Of(*value);
    } else if constexpr (std::is_same_v<T, tw::DateTime>) {
        SettingRead<std::string> stored = store.TryGetString(key);
        if (!stored) {
            return SettingRead<tw::DateTime>::Failed(stored.Status(), stored.Error());
        }
        if (const std::optional<tw::DateTime> value = tw::DateTime::ParseIso8601(*stored)) {
            return SettingRead<tw::DateTime>::Of(*value);
        }
        return unreadable("'" + *stored + "' is not a date");
    } else if constexpr (std::is_same_v<T, std::string>) {
        return store.TryGetString(key);
    } else {
        return tw::JsonSettings::Get<T>(store, key);
    }
}

// False when the value was not stored (logged by the store). A value that cannot become
// JSON text keeps its previous stored value.
template <class T>
bool Write(tw::SettingsStore& store, std::string_view key, const T& value) {
    if constexpr (std::is_same_v<T, int>) {
        return store.SetInt(key, value);
    } else if constexpr (std::is_same_v<T, bool>) {
        return store.SetInt(key, value ? 1 : 0);
    } else if constexpr (std::is_same_v<T, float>) {
        return store.SetFloat(key, value);
    } else if constexpr (std::is_same_v<T, double>) {
        return store.SetString(key, NumberText::General(value));
    } else if constexpr (std::is_same_v<T, tw::DateTime>) {
        return store.SetString(key, value.ToIso8601());
    } else if constexpr (std::is_same_v<T, std::string>) {
        return store.SetString(key, value);
    } else {
        return tw::JsonSettings::Set(store, key, value);
    }
}

}  // namespace game::StoredValue
