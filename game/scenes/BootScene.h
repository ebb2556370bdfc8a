#pragma once
// The first scene, "Boot": one object carrying the bootstrap (Initialize), which creates
// the process-wide objects from their templates, and then moves on to the main scene
// once one is registered. Its layout is all here; the behaviour lives in game/player/.

#include <string>
#include <string_view>
#include <vector>

namespace game::BootScene {

inline constexpr std::string_view Name = "Boot";
inline constexpr std::string_view LauncherTemplate = "Prefabs/GameLauncher";
inline constexpr std::string_view ConfigUpdateTemplate = "Prefabs/GameConfigUpdate";

// The templates the bootstrap creates, in order: the launcher first (it loads the data
// everything else reads), then the remote configuration. The ad bridge's template joins
// this list when the bridge is in the game.
std::vector<std::string> ProcessObjectTemplates();

// Registers the templates above and the scene.
void Register();
// Registers, then builds the boot scene at once (before the first frame), the way the
// game starts. Needs a running application.
void Load();

}  // namespace game::BootScene
