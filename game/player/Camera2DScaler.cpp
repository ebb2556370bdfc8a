/*
 * Sizes the scene camera once, when it awakes, from the screen's width and height.
 */
#include "game/player/Camera2DScaler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "game/data/NumberText.h"
#include "game/data/StaticDatas.h"

namespace game {

void Camera2DScaler::Awake() {
    Camera* camera = MainCamera.Get();
    if (!camera) {
        tw::Log::Warn("Camera2DScaler on '{}' has no camera to fit", GetGameObject().Name);
        return;
    }
    const int width = tw::Screen::Width();
    const int height = tw::Screen::Height();
    if (StaticDatas::ScaleType == Camera2DScalerType::FixWidth && width > 0 && height > 0) {
        const float aspect = float(width) / float(height);
        // The orthographic size is half the visible height: width 10.8 on a 1080 x 2160 screen
        // (aspect 0.5) gives 10.8, so 21.6 units show vertically.
        camera->OrthographicSize = StaticDatas::DevWidth / (2 * aspect);
    }
    tw::Log::Debug("new orthographicSize = {}", NumberText::General(camera->OrthographicSize));
}

}  // namespace game
