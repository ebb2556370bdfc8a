/*
 * Awake reads the canvas's reference size once; Update then reruns Apply only when the screen
 * differs from the size last recorded.
 */
#include "game/player/UIScaler.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace game {
namespace {

// The tolerance grows with the values: about 0.002 at 1920, so a one-pixel change still counts.
bool Approximately(float a, float b) {
    return std::fabs(a - b) <= 1e-6f * std::fmax(1.0f, std::fmax(std::fabs(a), std::fabs(b)));
}

}  // namespace

void UIScaler::Awake() {
    canvas = GetGameObject().GetComponent<Canvas>();
    if (!canvas) {
        tw::Log::Warn("UIScaler on '{}' has no canvas to fit", GetGameObject().Name);
        return;
    }
    standard_width = canvas->ReferenceResolution.x;
    standard_height = canvas->ReferenceResolution.y;
    Apply();
}

void UIScaler::Update() {
    if (!canvas) {
        return;
    }
    if (!Approximately(device_width, float(tw::Screen::Width())) ||
        !Approximately(device_height, float(tw::Screen::Height()))) {
        Apply();
    }
}

void UIScaler::Apply() {
    Canvas* target = canvas.Get();
    if (!target) {
        return;
    }
    device_width = float(tw::Screen::Width());
    device_height = float(tw::Screen::Height());
    // Avoids dividing by zero; the size is already recorded, so Update retries only after it
    // changes.
    if (device_height <= 0 || standard_height <= 0) {
        return;
    }
    // With a 1080x1920 reference (0.5625), a 1200x1920 screen (0.625) gives 1; equal ratios give
    // 0.
    target->MatchWidthOrHeight =
        device_width / device_height > standard_width / standard_height ? 1.0f : 0.0f;
}

}  // namespace game
