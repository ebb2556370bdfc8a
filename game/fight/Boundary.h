#pragma once
// Four invisible walls just outside the playing field, one unit thick, tagged
// "Boundary" and named "Left", "Right", "Top" and "Bottom": objects learn from them
// that they entered or left the field.

#include "game/Base.h"
#include "engine/core/Component.h"

namespace game {

class Boundary : public Component {
public:
    tw::Transform* Left = nullptr;
    tw::Transform* Right = nullptr;
    tw::Transform* Top = nullptr;
    tw::Transform* Bottom = nullptr;

    // Creates the four walls as children of `parent` and returns their holder's component.
    static Boundary* Create(tw::Transform* parent);

    void Start() override;
};

}  // namespace game
