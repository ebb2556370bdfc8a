#pragma once
// An orthographic 2D camera. It looks down the z axis from its object's position;
// OrthographicSize is half the visible height in world units, the visible width
// follows the screen's aspect. Screen points are pixels with the origin at the
// bottom-left corner (the same convention as Input).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tw {

class Camera : public Component {
public:
    float OrthographicSize = 9.6f;
    Color BackgroundColor{0.12f, 0.14f, 0.2f, 1};
    int Depth = 0;  // cameras draw in ascending depth

    // The enabled camera whose object is tagged "MainCamera" (the first one), else
    // the first enabled camera, else null.
    static Camera* Main();
    static const std::vector<Camera*>& AllEnabled();

    Vector2 ScreenSize() const;   // pixels of the front end's output
    float Aspect() const;         // width / height
    Vector2 VisibleSize() const;  // world units

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // Scale from world units to screen pixels.
    float PixelsPerUnit() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tw
