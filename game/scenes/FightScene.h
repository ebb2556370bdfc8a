#pragma once
// The fight scene, "Fight": the camera, the scrolling road with its walls, the spawn
// lanes, the holders of live fight objects, the player car, the HUD over the touch area,
// the result panels and the panel layer, assembled as an editor scene would hold it.
// Layout lives here, in FightSceneHud.cpp (the HUD and the panel layer), in
// FightScenePanels.cpp (the result panels) and in FightSceneTemplates.cpp (every fight
// template); behaviour lives in game/fight/.

#include <string_view>

namespace game::FightScene {

inline constexpr std::string_view PlayerControllerTemplate = "FightAssets/PlayerController";
inline constexpr std::string_view PlayerCarTemplate = "FightAssets/PlayerCar";
inline constexpr std::string_view PlayerBulletTemplate = "FightAssets/Bullet";
inline constexpr std::string_view GoalTemplate = "FightAssets/Goal";
inline constexpr std::string_view BackgroundTemplate = "FightAssets/Background";

// The spawn lanes, left to right; the level scripts name them by index.
inline constexpr float SpawnLaneX[] = {-3.6f, -1.8f, 0.0f, 1.8f, 3.6f};

// Registers the scene under Texts::SceneNameFight and the fixed fight templates.
void Register();
// The templates of the enemies, hazards, coin rows and weapons the loaded data names
// ("FightAssets/EnemyPrefab/<Id>", "FightAssets/EnemyWeaponPrefab/<Id>"), by type.
void RegisterDataTemplates();
// The fixed templates alone (the scene registers them too).
void RegisterTemplates();

}  // namespace game::FightScene
