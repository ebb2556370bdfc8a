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
inline constexpr std::string_view AdServicesTemplate = "Prefabs/AdServices";
inline constexpr std::string_view ConfigUpdateTemplate = "Prefabs/GameConfigUpdate";

// The templates the bootstrap creates, in order: the launcher first (it loads the data
// everything else reads), the ad services (the launcher's first frame subscribes to
// them and preloads the videos), then the remote configuration (applied before that
// first frame, so it decides about interstitials in the same run).
std::vector<std::string> ProcessObjectTemplates();

// Registers the templates above and the scene.
void Register();
// Registers, then builds the boot scene at once (before the first frame), the way the
// game starts; after the launch it moves on to `nextScene` when that scene is
// registered. Needs a running application.
void Load(std::string nextScene = "Main");

}  // namespace game::BootScene
