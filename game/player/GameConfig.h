#pragma once
// The remote configuration document: a JSON object with these member names; a member
// that is missing keeps its default. It switches interstitial ads and the review prompt
// and retunes a few fight values without a new build.
//
// The document comes from outside, so reading it checks it whole: every member has its
// JSON type, the numbers lie in sensible ranges (below), there are at least two comment
// levels (the main scene reads the first two), and the hit-point map names only known
// enemy kinds with positive hit points. Anything else rejects the whole document
// (std::invalid_argument naming the member); nothing of it is used.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/Enums.h"
#include "game/data/OrderedMap.h"

namespace game {

struct GameConfig {
    bool IsUpdateNow = false;    // apply a fresh download at once, not only from the next start
    bool IsUpdateEvery = false;  // download at every start instead of once a day
    bool IsInsterstitial = false;
    bool OpenShowComment = false;
    int CommentDiamond = 50;
    std::vector<int> CommentLevels{4, 7};
    int CommentMaxTimes = 2;
    int DifficultyLevel = 20;
    int UnlockInfinityFightLevel = 10;
    // Replaces the built-in table when not empty. In JSON an object keyed by the kinds'
    // names ("BossCar"); their numbers ("3") are read too.
    OrderedMap<EnemyType, int> EnemyDefaultHpByType;

    // What a document may say.
    static constexpr int MaxLevel = 100'000;  // fight levels
    static constexpr int MaxCommentDiamond = 10'000;
    static constexpr int MaxCommentTimes = 100;
    static constexpr int MaxEnemyHp = 100'000'000;

    bool operator==(const GameConfig&) const = default;
};

std::string_view EnemyTypeName(EnemyType type);
std::optional<EnemyType> EnemyTypeFromName(std::string_view name);

// Every member, in the order above, the hit-point keys as names.
void to_json(nlohmann::json& json, const GameConfig& config);
void to_json(nlohmann::ordered_json& json, const GameConfig& config);
// Checks the document as described above; throws std::invalid_argument.
void from_json(const nlohmann::json& json, GameConfig& config);
void from_json(const nlohmann::ordered_json& json, GameConfig& config);

}  // namespace game
