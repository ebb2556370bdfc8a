#pragma once
// The testers' debug menu of the main scene (only with --debug-menu): coins and
// diamonds, time travel on the wall clock (an offset over whatever clock is
// installed), the fight level, and a fresh save.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/WallClock.h"

namespace tw {
class GameObject;
class Transform;
}  // namespace tw

namespace game {

// The installed clock moved forward by an offset; "now" jumps when the offset grows.
class OffsetWallClock final : public tw::WallClock {
public:
    explicit OffsetWallClock(std::shared_ptr<tw::WallClock> base) : base_(std::move(base)) {}
    tw::DateTime Now() const override;
    void AddSeconds(double seconds) { offsetSeconds_ += seconds; }
    double OffsetSeconds() const { return offsetSeconds_; }

    // The offset clock of this process, installed over the current clock on first use.
    static OffsetWallClock& Installed();

private:
    std::shared_ptr<tw::WallClock> base_;
    double offsetSeconds_ = 0;
};

class DebugMenu : public tw::Component {
public:
    tw::GameObject* Window = nullptr;  // the list of actions, shown by the menu button

    void OnClickToggle();
    void AddCoins(double coins);
    void AddDiamonds(double diamonds);
    // Moves the wall clock on as if the game had been away that long: the offline offer,
    // the day change and the ticket refill see the jump.
    void TravelSeconds(double seconds);
    void AddFightLevel(int delta);
    void ResetSave();
};

// Builds the menu button and its window under the canvas.
DebugMenu* BuildDebugMenu(tw::Transform* canvas);

}  // namespace game
