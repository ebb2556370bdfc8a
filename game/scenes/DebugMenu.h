#pragma once
// The testers' debug menu of the main scene (only with --debug-menu): coins and
// diamonds, time travel on the wall clock (an offset over whatever clock is installed,
// for this run only: the save keeps telling the true time), the fight level, and a
// fresh save.

#include "engine/core/Component.h"

namespace tw {
class GameObject;
class Text;
class Transform;
}  // namespace tw

namespace game {

class DebugMenu : public tw::Component {
public:
    tw::GameObject* Window = nullptr;  // the list of actions, shown by the menu button
    tw::Text* ClockNote = nullptr;     // what the time buttons do, and the offset so far

    void OnClickToggle();
    void AddCoins(double coins);
    void AddDiamonds(double diamonds);
    // Counts rewarded videos as watched, without playing them.
    void CountVideos(int videos);
    // Moves the wall clock on as if the game had been away that long: the offline offer,
    // the day change and the ticket refill see the jump. For this run only: the save
    // keeps its times on the true clock, so the next launch starts from real time.
    void TravelSeconds(double seconds);
    void ShowClockNote();
    void AddFightLevel(int delta);
    void ResetSave();
};

// Builds the menu button and its window under the canvas.
DebugMenu* BuildDebugMenu(tw::Transform* canvas);

}  // namespace game
