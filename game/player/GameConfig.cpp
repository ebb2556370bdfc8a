/*
 * Converts the configuration between its struct and JSON, with one template for reading and one
 * for writing shared by the plain and the ordered JSON type. Reading takes a fresh struct, lets
 * each member's helper either return a checked value or throw, and hands the result over only at
 * the very end, so a rejected document leaves the caller's struct as it was. The enemy name table
 * serves both directions.
 */
#include "game/player/GameConfig.h"

#include <array>
#include <charconv>
#include <stdexcept>

namespace game {
namespace {

// Indexed by the numeric value of EnemyType, so the order must follow the enum. The spelling is
// part of the document format: a changed name makes documents that use the old one fail as an
// unknown kind.
constexpr std::array<std::string_view, EnumTraits<EnemyType>::Count> enemyTypeNames{
    "NormalCar", "OffensiveCar", "ExplodeCar",   "BossCar",    "GuidedMissile", "Roadblock",
    "CoinCar",   "DiamondCar",   "NormalBoxCar", "GoldBoxCar", "CoinControler",
};

[[noreturn]] void Reject(std::string_view member, const std::string& why) {
    throw std::invalid_argument("member \"" + std::string(member) + "\" " + why);
}

// The default stands in only for an absent member; one that is present as null, 1 or "true" is
// rejected.
template <class J>
bool ReadBool(const J& json, std::string_view member, bool value) {
    const auto it = json.find(member);
    if (it == json.end()) {
        return value;
    }
    if (!it->is_boolean()) {
        Reject(member, std::string("must be true or false, found ") + it->type_name());
    }
    return it->template get<bool>();
}

// Checks a single JSON value against the inclusive range low .. high. A number written with a
// fraction, such as 3.0, is stored as floating point and rejected, even though its value is whole.
template <class J>
int ReadInt(const J& node, std::string_view member, int low, int high) {
    if (!node.is_number_integer()) {
        Reject(member, std::string("must be a whole number, found ") + node.dump());
    }
    // Compared before narrowing, so a huge number cannot wrap into range.
    bool inRange = false;
    // The JSON library keeps parsed non-negative integers as unsigned and negative ones as signed,
    // so each is compared in its own type. With the range 1 .. 100000, 4294967297 is refused here,
    // whereas a 32-bit narrowing first would have turned it into 1.
    if (node.is_number_unsigned()) {
        const auto value = node.template get<unsigned long long>();
        // The lower bound is tested only when positive: an unsigned value can't be below zero, and
        // a negative bound cast to unsigned would become huge and refuse everything.
        inRange = value <= static_cast<unsigned long long>(high) &&
                  (low <= 0 || value >= static_cast<unsigned long long>(low));
    } else {
        const auto value = node.template get<long long>();
        inRange = value >= low && value <= high;
    }
    if (!inRange) {
        Reject(member, "must lie in " + std::to_string(low) + " .. " + std::to_string(high) + ", found " +
                           node.dump());
    }
    return int(node.template get<long long>());
}

// Looks the member up and passes a found value to the overload above; the default comes back
// without a range check.
template <class J>
int ReadInt(const J& json, std::string_view member, int value, int low, int high) {
    const auto it = json.find(member);
    return it == json.end() ? value : ReadInt(*it, member, low, high);
}

template <class J>
std::vector<int> ReadCommentLevels(const J& json, std::vector<int> levels) {
    constexpr std::string_view member = "CommentLevels";
    const auto it = json.find(member);
    if (it == json.end()) {
        return levels;
    }
    if (!it->is_array() || it->size() < 2) {
        Reject(member, "must list at least two fight levels, found " + it->dump());
    }
    // The document's list replaces the defaults instead of extending them: [3, 9, 12] yields
    // exactly those three, in the order given. One bad entry throws and so rejects the whole
    // document.
    levels.clear();
    for (const auto& level : *it) {
        levels.push_back(ReadInt(level, member, 1, GameConfig::MaxLevel));
    }
    return levels;
}

// An absent member and an empty object both give an empty map, which DoUpdateConfig takes as "keep
// the table in use".
template <class J>
OrderedMap<EnemyType, int> ReadEnemyHp(const J& json) {
    constexpr std::string_view member = "EnemyDefaultHpByType";
    OrderedMap<EnemyType, int> hp;
    const auto it = json.find(member);
    if (it == json.end()) {
        return hp;
    }
    if (!it->is_object()) {
        Reject(member, std::string("must be an object keyed by enemy kind, found ") + it->type_name());
    }
    for (auto entry = it->begin(); entry != it->end(); ++entry) {
        const std::optional<EnemyType> type = EnemyTypeFromName(entry.key());
        if (!type) {
            Reject(member, "names an unknown enemy kind \"" + entry.key() + "\"");
        }
        // A kind can appear twice, once by name and once by number: "BossCar" and "3" are the same
        // key here. The one visited later wins, which is document order for ordered JSON and
        // sorted key order for plain JSON.
        hp.InsertOrAssign(*type, ReadInt(entry.value(), member, 1, GameConfig::MaxEnemyHp));
    }
    return hp;
}

template <class J>
void Write(J& json, const GameConfig& config) {
    json = J::object();
    json["IsUpdateNow"] = config.IsUpdateNow;
    json["IsUpdateEvery"] = config.IsUpdateEvery;
    json["IsInsterstitial"] = config.IsInsterstitial;
    json["OpenShowComment"] = config.OpenShowComment;
    json["CommentDiamond"] = config.CommentDiamond;
    json["CommentLevels"] = config.CommentLevels;
    json["CommentMaxTimes"] = config.CommentMaxTimes;
    json["DifficultyLevel"] = config.DifficultyLevel;
    json["UnlockInfinityFightLevel"] = config.UnlockInfinityFightLevel;
    J hp = J::object();
    // Kinds are written by name even if they were read by number, so a stored copy does not depend
    // on the numbering.
    for (const auto& [type, points] : config.EnemyDefaultHpByType) {
        hp[std::string(EnemyTypeName(type))] = points;
    }
    json["EnemyDefaultHpByType"] = std::move(hp);
}

template <class J>
void Read(const J& json, GameConfig& config) {
    if (!json.is_object()) {
        throw std::invalid_argument(std::string("the configuration must be a JSON object, found ") +
                                    json.type_name());
    }
    // Starts from the struct's own defaults, which each call below passes on as the fallback.
    // Members that are not looked up here are ignored, so a document may carry extra ones.
    GameConfig read;
    read.IsUpdateNow = ReadBool(json, "IsUpdateNow", read.IsUpdateNow);
    read.IsUpdateEvery = ReadBool(json, "IsUpdateEvery", read.IsUpdateEvery);
    read.IsInsterstitial = ReadBool(json, "IsInsterstitial", read.IsInsterstitial);
    read.OpenShowComment = ReadBool(json, "OpenShowComment", read.OpenShowComment);
    read.CommentDiamond =
        ReadInt(json, "CommentDiamond", read.CommentDiamond, 0, GameConfig::MaxCommentDiamond);
    read.CommentLevels = ReadCommentLevels(json, read.CommentLevels);
    read.CommentMaxTimes =
        ReadInt(json, "CommentMaxTimes", read.CommentMaxTimes, 0, GameConfig::MaxCommentTimes);
    read.DifficultyLevel = ReadInt(json, "DifficultyLevel", read.DifficultyLevel, 1, GameConfig::MaxLevel);
    read.UnlockInfinityFightLevel =
        ReadInt(json, "UnlockInfinityFightLevel", read.UnlockInfinityFightLevel, 1, GameConfig::MaxLevel);
    read.EnemyDefaultHpByType = ReadEnemyHp(json);
    config = std::move(read);
}

}  // namespace

// A value outside the enum gives an empty view instead of indexing past the table.
std::string_view EnemyTypeName(EnemyType type) {
    return IsDefinedEnumValue(type) ? enemyTypeNames[std::size_t(type)] : std::string_view{};
}

// Exact, case-sensitive names are tried first, then a decimal number.
std::optional<EnemyType> EnemyTypeFromName(std::string_view name) {
    for (std::size_t i = 0; i < enemyTypeNames.size(); ++i) {
        if (enemyTypeNames[i] == name) {
            return EnemyType(i);
        }
    }
    int number = -1;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
    // The whole text must be consumed, so "3x" fails, as do an empty text and a number too large
    // for int. "-1" parses but is no defined kind.
    if (error == std::errc() && end == name.data() + name.size() && IsDefinedEnumValue(EnemyType(number))) {
        return EnemyType(number);
    }
    return std::nullopt;
}

// The JSON library finds these overloads through the namespace of GameConfig, so they must stay in
// it. Its two JSON types are distinct, hence a pair for each direction.
void to_json(nlohmann::json& json, const GameConfig& config) {
    Write(json, config);
}
void to_json(nlohmann::ordered_json& json, const GameConfig& config) {
    Write(json, config);
}
void from_json(const nlohmann::json& json, GameConfig& config) {
    Read(json, config);
}
void from_json(const nlohmann::ordered_json& json, GameConfig& config) {
    Read(json, config);
}

}  // namespace game
