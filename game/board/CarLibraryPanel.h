#pragma once
// The car library: a snapping row of platforms, one per car level, each carrying its car
// (drawn black while the level is locked). The platform in the middle is drawn three
// times larger and jumps; "use" puts its car on the show stand (and keeps it there
// across restarts). Opened on the panel stack, which then calls Init().

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/Base.h"
#include "game/meta/Panel.h"

namespace tw {
class Animation;
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace tw

namespace game {

class CenterOnChild_UGUI;

// One platform of the library with its car.
class AvatarPlatformItem : public tw::Component {
public:
    // Set by the platform's template.
    tw::Transform* AvatarPoint = nullptr;        // where the car stands
    tw::Transform* PlarformTransform = nullptr;  // the platform with the car; it jumps
    tw::Animation* PlatformAnimation = nullptr;  // clips "Idle" and "Jump"

    // Puts the car of `carId` on the platform.
    void Init(const std::string& carId);
    // Draws the car in colour, or black while its level is above the highest unlocked one.
    void UpdateColour();
    void Jump();
    void StopJump();

    const std::string& CarId() const { return carId; }
    bool IsDrawnLocked() const { return drawnLocked; }
    tw::Image* Avatar() const { return avatar; }

private:
    std::string carId;
    int level = 0;
    tw::Image* avatar = nullptr;
    bool drawnLocked = false;
};

class CarLibraryPanel : public Panel {
public:
    // Set by the panel's layout.
    tw::Text* TextLevel = nullptr;
    CenterOnChild_UGUI* ScrollView = nullptr;
    tw::Transform* ScrollContent = nullptr;
    tw::Button* BtnUse = nullptr;
    tw::GameObject* BtnUsing = nullptr;
    tw::GameObject* BtnLock = nullptr;

    // Run by the controller after opening the panel.
    void Init();
    void OnClickUse();
    void OnClickBtnBack();

    int SelectedIndex() const { return selectedIndex; }
    const std::vector<AvatarPlatformItem*>& Platforms() const { return platforms; }

    // Builds the platforms before the row first shows: the row measures them then.
    void Awake() override;
    void OnDestroy() override;

private:
    void OnRowBeginDrag();
    void OnRowCentred(int index);

    std::vector<AvatarPlatformItem*> platforms;
    int selectedIndex = 0;
};

}  // namespace game
