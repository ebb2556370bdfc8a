#pragma once
// The main scene, "Main": the merge board with its counters, show stand, buy dock, fight
// buttons, feature buttons and panels, assembled as an editor scene would hold it.
// Layout lives here and in MainSceneBoard.cpp (the place, car and lap-label templates);
// behaviour lives in game/board/.

#include <string_view>

namespace game::MainScene {

// Templates the board instantiates.
inline constexpr std::string_view PlaceTemplate = "UIAssets/UIPrefabs/ParkingPlace";
inline constexpr std::string_view PlaneTemplate = "UIAssets/UIPrefabs/Plane";
inline constexpr std::string_view GoalCoinTemplate = "UIAssets/UIPrefabs/GoalCoin";

// Registers the scene under Texts::SceneNameMain and the board's templates.
void Register();
// The board's templates alone (the scene registers them too).
void RegisterBoardTemplates();
// Adds the testers' debug menu to every main scene built from now on.
void EnableDebugMenu(bool enabled);

}  // namespace game::MainScene
