#pragma once
// Turns a car-shop purchase into the car two levels higher for a video. Shown
// without the stack; hides itself.

#include <string>

#include "game/meta/Panel.h"

namespace game {

class FreeUpPanel : public Panel {
public:
    void Init(const std::string& id, int level);
    void OnClickGet();
    void OnClickColse();
    void CreatePlane();
};

}  // namespace game
