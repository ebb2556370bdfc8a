#pragma once
// Turns a car-shop purchase into the car two levels higher for a video. The purchase is
// charged here either way: closing without the video places the car chosen in the shop,
// the video places the higher car instead, at the same price. Shown without the stack;
// hides itself, and ends the offer (UIManager::IsFreeUping) when it closes.

#include <string>

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/Panel.h"

namespace game {

class FreeUpPanel : public Panel {
public:
    // Set by the scene.
    tw::Transform* GroupTarget = nullptr;  // the offered car, moved between the two spots
    tw::Transform* TargetP1 = nullptr;     // where it stands while offered
    tw::Transform* TargetP2 = nullptr;     // where it stands once granted
    tw::Image* ImgCurrentIcon = nullptr;
    tw::Text* TextCurrentLevel = nullptr;
    tw::Image* ImgTargetIcon = nullptr;
    tw::Text* TextTargetLevel = nullptr;
    tw::GameObject* GroupBottom = nullptr;  // the offer buttons

    void Init(const std::string& id, int level);
    void OnClickGet();
    void OnClickColse();
    // Charges the purchase the shop left to this offer.
    void CreatePlane();

    bool GotUpSushi() const { return getUpSushi; }

private:
    // Places a boxed car of `level` on a random empty place; false when none is empty.
    bool PlaceCar(int level);
    void OnVideoRewarded();

    std::string currentId;
    int currentLevel = 0;
    bool getUpSushi = false;
};

}  // namespace game
