/*
 * Maps between world units and screen pixels using the object's position and one scale, pixels per
 * unit, taken from the screen height. The same scale serves both axes, and the two point
 * conversions undo each other. Enabled cameras add themselves to one shared list, in the order
 * they were enabled, and leave it when disabled.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/FrontEnd.h"
#include "engine/core/GameObject.h"

namespace tw {
namespace {
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

Camera* Camera::Main() {
    for (Camera* camera : EnabledCameras()) {
        if (camera->GetGameObject().CompareTag("MainCamera")) {
            return camera;
        }
    }
    return EnabledCameras().empty() ? nullptr : EnabledCameras().front();
}

// This is the live list, so enabling or disabling a camera while iterating over it can invalidate
// the iterators.
const std::vector<Camera*>& Camera::AllEnabled() {
    return EnabledCameras();
}

void Camera::OnEnable() {
    EnabledCameras().push_back(this);
}

void Camera::OnDisable() {
    std::erase(EnabledCameras(), this);
}

// Each side is at least 1 pixel, so an empty output cannot cause a division by zero in the aspect
// or the inverse mapping.
Vector2 Camera::ScreenSize() const {
    const Vector2Int size = Application::Current().GetFrontEnd().ScreenSize();
    return {float(std::max(1, size.x)), float(std::max(1, size.y))};
}

float Camera::Aspect() const {
    const Vector2 size = ScreenSize();
    return size.x / size.y;
}

Vector2 Camera::VisibleSize() const {
    return {OrthographicSize * 2.0f * Aspect(), OrthographicSize * 2.0f};
}

// A 1920-pixel-high screen at OrthographicSize 9.6 gives 1920 / 19.2 = 100 pixels per unit.
float Camera::PixelsPerUnit() const {
    return ScreenSize().y / (OrthographicSize * 2.0f);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 eye = GetTransform().Position();
    const Vector2 screen = ScreenSize();
    const float ppu = PixelsPerUnit();
    return {(world.x - eye.x) * ppu + screen.x * 0.5f, (world.y - eye.y) * ppu + screen.y * 0.5f,
            world.z - eye.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint) const {
    const Vector3 eye = GetTransform().Position();
    const Vector2 screen = ScreenSize();
    const float ppu = PixelsPerUnit();
    return {(screenPoint.x - screen.x * 0.5f) / ppu + eye.x, (screenPoint.y - screen.y * 0.5f) / ppu + eye.y,
            screenPoint.z + eye.z};
}

}  // namespace tw
