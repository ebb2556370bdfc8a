// The remote configuration as the server (or anyone on the way) may send it, and the
// Base64 wrapping of its local copy. A document is either refused whole (an exception
// naming the member) or accepted, and then:
//   - every value lies in the range the game relies on;
//   - it is written back as the local copy and reads back the same.
// A Base64 text is refused or decodes to bytes whose encoding decodes the same.

#include <nlohmann/json.hpp>

#include <exception>
#include <optional>
#include <string>

#include "FuzzCheck.h"
#include "engine/storage/JsonSettings.h"
#include "game/player/GameConfig.h"
#include "game/services/GameHelperFiles.h"

namespace {

void CheckRanges(const game::GameConfig& config) {
    using game::GameConfig;
    FUZZ_CHECK(config.CommentLevels.size() >= 2);
    for (int level : config.CommentLevels) {
        FUZZ_CHECK(level >= 1 && level <= GameConfig::MaxLevel);
    }
    FUZZ_CHECK(config.CommentDiamond >= 0 && config.CommentDiamond <= GameConfig::MaxCommentDiamond);
    FUZZ_CHECK(config.CommentMaxTimes >= 0 && config.CommentMaxTimes <= GameConfig::MaxCommentTimes);
    FUZZ_CHECK(config.DifficultyLevel >= 1 && config.DifficultyLevel <= GameConfig::MaxLevel);
    FUZZ_CHECK(config.UnlockInfinityFightLevel >= 1 &&
               config.UnlockInfinityFightLevel <= GameConfig::MaxLevel);
    for (const auto& [type, hp] : config.EnemyDefaultHpByType) {
        FUZZ_CHECK(game::IsDefinedEnumValue(type));
        FUZZ_CHECK(hp >= 1 && hp <= GameConfig::MaxEnemyHp);
    }
}

void CheckDocument(const std::string& text) {
    game::GameConfig config;
    try {
        config = nlohmann::ordered_json::parse(text).get<game::GameConfig>();
    } catch (const std::exception&) {
        return;  // refused whole: what the game does with it
    }
    CheckRanges(config);
    const std::optional<std::string> written = tw::JsonSettings::ToText(config);
    FUZZ_CHECK(written.has_value());
    FUZZ_CHECK(nlohmann::ordered_json::parse(*written).get<game::GameConfig>() == config);
}

// The decoder lets the unused low bits of the last character be anything (as most do);
// what it decodes must encode to a text that decodes the same.
void CheckBase64(const std::string& text) {
    if (const std::optional<std::string> bytes = game::GameHelper::DecodeBase64(text)) {
        const std::string encoded = game::GameHelper::EncodeBase64(*bytes);
        FUZZ_CHECK(encoded.size() == text.size());
        FUZZ_CHECK(game::GameHelper::DecodeBase64(encoded) == bytes);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzz::Text(data, size));
    CheckDocument(text);
    CheckBase64(text);
    return 0;
}
