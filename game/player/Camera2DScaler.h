#pragma once
// Fits a scene camera to the screen: with the FixWidth mode (the launcher's choice for
// screens no wider than the 10.8 x 19.2 design) exactly 10.8 world units are visible
// across the screen, whatever its height; with FixHeight the camera stays as authored.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "game/Base.h"

namespace game {

class Camera2DScaler : public Component {
public:
    WeakRef<Camera> MainCamera;  // set when the scene is assembled

    void Awake() override;
};

}  // namespace game
