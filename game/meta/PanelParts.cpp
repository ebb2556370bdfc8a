/*
 * Builds texts from numbered placeholders and finds car pictures through the static tables. The
 * public overloads only pack their arguments or pick the table to search; FormatArgs and CarSprite
 * do the shared work.
 */
#include "game/meta/PanelParts.h"

#include <array>

#include "engine/resources/Resources.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"

namespace game {
namespace {

// With the arguments "3" and "5", "{0}/{1}" becomes "3/5", while "{2}" stays as written because
// only two arguments exist.
std::string FormatArgs(std::string_view pattern, const std::string_view* args, std::size_t count) {
    std::string out;
    out.reserve(pattern.size());
    std::size_t i = 0;
    while (i < pattern.size()) {
        // "{n}" with a single digit n naming an argument; anything else stays as written.
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' && pattern[i + 1] >= '0' &&
            pattern[i + 1] <= '9' && std::size_t(pattern[i + 1] - '0') < count) {
            out += args[pattern[i + 1] - '0'];
            // Skips the whole placeholder. The inserted argument is not scanned again, so braces
            // inside it are kept.
            i += 3;
            continue;
        }
        out += pattern[i];
        ++i;
    }
    return out;
}

tw::SpriteRef CarSprite(const PlaneStaticData* car) {
    // An unknown car and a car without a picture name both give null, with no load attempted.
    if (!car || car->ResourcesId.empty()) {
        return nullptr;
    }
    return tw::Resources::LoadSprite(std::string(Texts::CarSpriteRootPath) + car->ResourcesId);
}

}  // namespace

std::string FormatText(std::string_view pattern, std::string_view arg0) {
    const std::array<std::string_view, 1> args{arg0};
    return FormatArgs(pattern, args.data(), args.size());
}

std::string FormatText(std::string_view pattern, std::string_view arg0, std::string_view arg1) {
    const std::array<std::string_view, 2> args{arg0, arg1};
    return FormatArgs(pattern, args.data(), args.size());
}

tw::SpriteRef CarSpriteById(const std::string& id) {
    return CarSprite(StaticDatas::PlaneStaticDataDic.Find(id));
}

tw::SpriteRef CarSpriteByLevel(int level) {
    return CarSprite(StaticDatas::PlaneStaticDataDicByLevel.Find(level));
}

}  // namespace game
