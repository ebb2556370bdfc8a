#pragma once
// Keeps the screen-fit weight of a UI root's canvas in step with the screen: fit the
// height on screens wider than the canvas's reference resolution, else fit the width.
// Checked again each frame, so a resized window or a rotated device refits.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "game/Base.h"

namespace game {

class UIScaler : public Component {
public:
    void Awake() override;
    void Update() override;

private:
    void Apply();

    WeakRef<Canvas> canvas;
    float standard_width = 0;  // the canvas's reference resolution
    float standard_height = 0;
    float device_width = 0;  // the screen the weight was set for
    float device_height = 0;
};

}  // namespace game
