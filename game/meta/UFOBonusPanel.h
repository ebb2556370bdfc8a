#pragma once
// The offer of a tapped UFO: one of three bonuses, drawn by the main-scene controller,
// paid after a rewarded video. The bonus is the one offered when the video was asked
// for, and it is paid even when the panel was closed while the video played.

#include "engine/core/Math.h"
#include "game/data/Enums.h"
#include "game/meta/Panel.h"

namespace tw {
class Image;
class Text;
}  // namespace tw

namespace game {

class UFOBonusPanel : public Panel {
public:
    // Set by the panel's layout.
    tw::Image* ImgIcon = nullptr;
    tw::Text* TextDesc = nullptr;

    void Init(UFOType type);
    void OnClickGet();
    void OnClickClose();

    UFOType CurrentUFOType() const { return currentUFOType; }
    // Pays one bonus, its flying diamonds starting at `from`.
    static void PayBonus(UFOType type, tw::Vector3 from);

private:
    UFOType currentUFOType = UFOType::GoldenBox;
};

}  // namespace game
