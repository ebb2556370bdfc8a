// The readers of stored player values, fed what a damaged or hand-edited save may hold:
// the first byte picks the reader, the rest is the stored text. Each reader either
// refuses the text or returns a value that the game can store again and read back as
// the same value (so a value that loads never breaks the next save):
//   - doubles and floats in the general number text (rounded to its digits once);
//   - dates in ISO-8601 text;
//   - the JSON of the player's maps, lists and records.

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "engine/core/DateTime.h"
#include "engine/storage/JsonSettings.h"
#include "game/data/NumberText.h"
#include "game/data/OrderedMap.h"
#include "game/player/OrderedMapJson.h"
#include "game/player/PlayerRecords.h"

namespace {

// The general text keeps 15 (double) or 7 (float) digits, so a value read from a text
// with more digits is rounded by its first save; from then on it must stay put.
template <class Number>
void CheckNumber(std::string_view text, std::optional<Number> (*parse)(std::string_view)) {
    if (const std::optional<Number> value = parse(text)) {
        const std::string stored = game::NumberText::General(*value);
        const std::optional<Number> again = parse(stored);
        FUZZ_CHECK(again.has_value());
        FUZZ_CHECK(game::NumberText::General(*again) == stored);
        if (std::isfinite(*value)) {
            const double tolerance = sizeof(Number) == sizeof(double) ? 1e-14 : 1e-6;
            FUZZ_CHECK(std::abs(double(*again) - double(*value)) <= tolerance * std::abs(double(*value)));
        }
    }
}

void CheckDate(std::string_view text) {
    if (const std::optional<tw::DateTime> value = tw::DateTime::ParseIso8601(text)) {
        FUZZ_CHECK(tw::DateTime::ParseIso8601(value->ToIso8601()) == value);
    }
}

template <class T>
void CheckJson(const std::string& text) {
    const tw::SettingRead<T> read = tw::JsonSettings::FromText<T>("fuzzed", text);
    if (!read) {
        FUZZ_CHECK(!read.Error().empty());
        return;
    }
    const std::optional<std::string> stored = tw::JsonSettings::ToText(*read);
    FUZZ_CHECK(stored.has_value());
    const tw::SettingRead<T> again = tw::JsonSettings::FromText<T>("fuzzed", *stored);
    FUZZ_CHECK(again && *again == *read);
}

using Reader = void (*)(const std::string&);

const Reader readers[] = {
    [](const std::string& text) { CheckNumber<double>(text, game::NumberText::ParseDouble); },
    [](const std::string& text) { CheckNumber<float>(text, game::NumberText::ParseFloat); },
    [](const std::string& text) { CheckDate(text); },
    CheckJson<game::OrderedMap<int, int>>,
    CheckJson<game::OrderedMap<int, game::QuestsDynamicInfo>>,
    CheckJson<game::OrderedMap<int, game::ParkingPlaceInfo>>,
    CheckJson<game::OrderedMap<std::string, game::PlaneInfo>>,
    CheckJson<std::vector<std::string>>,
    CheckJson<game::OrderedMap<std::string, int>>,
    CheckJson<game::OrderedMap<int, game::GuideInfo>>,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    readers[data[0] % std::size(readers)](std::string(fuzz::Text(data + 1, size - 1)));
    return 0;
}
