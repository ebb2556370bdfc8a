#pragma once
// The drone hangar: every drone in a scrolling row with its picture, the shown drone's
// level, description (its weapon), stats and upgrade price, or for a locked drone the
// fight level that unlocks it. Tapping an owned drone puts it in use as the car's escort;
// the upgrade button raises its level for coins or diamonds, never up to the best car's
// level. Shown by the main-scene controller on "EventShowDronePanel", which calls Init().

#include <functional>
#include <string>
#include <vector>

#include "engine/events/EventBus.h"
#include "game/Base.h"
#include "game/data/Records.h"
#include "game/meta/Panel.h"

namespace tw {
class Button;
class GameObject;
class Image;
class ScrollRect;
class Text;
class Transform;
}  // namespace tw

namespace game {

class DroneItem : public tw::Component {
public:
    // Set by the item's layout.
    tw::Image* ImgBG = nullptr;
    tw::Image* ImgLockedBG = nullptr;
    tw::GameObject* ImgLockIcon = nullptr;
    tw::Image* ImgIcon = nullptr;
    tw::GameObject* ImgUsed = nullptr;
    tw::GameObject* ImgSelected = nullptr;
    tw::GameObject* ImgNewWeapon = nullptr;

    void Init(const DroneStaticData& data, int index);
    void OnClickSelect();
    void OnSelectedDrone(const std::string& id);
    void UpdateImgBG(const std::string& id);

    const std::string& DroneId() const { return cacheDroneData.Id; }

    // The picture's hue for a drone level: ((level - 1) mod 10) / 10, the remainder
    // taking the dividend's sign (level 0 gives -0.1).
    static float HueOf(int level);

    void Awake() override;
    void OnDestroy() override;

private:
    void RefreshHue();

    DroneStaticData cacheDroneData;
    int currentIndex = 0;
    std::vector<tw::Subscription> listeners;
};

class DronePanel : public Panel {
public:
    // Items visible at once in the row.
    static constexpr int contentMaxCount = 4;

    // Set by the panel's layout.
    tw::ScrollRect* DroneSR = nullptr;
    tw::Transform* DroneContent = nullptr;
    std::function<DroneItem*(tw::Transform* parent)> ItemTemplate;
    tw::Image* ImgShowDrone = nullptr;
    tw::Text* TextLV = nullptr;
    tw::Text* TextDesc = nullptr;
    tw::GameObject* GroupUnlock = nullptr;
    tw::Text* TextUnlockLevel = nullptr;
    tw::Image* ImgUnlockMoney = nullptr;
    tw::Text* TextUnlockMoney = nullptr;
    tw::GameObject* GroupUpgrade = nullptr;
    tw::Text* TextStrength = nullptr;
    tw::Text* TextStrengthAdditional = nullptr;
    tw::Text* TextFire = nullptr;
    tw::Text* TextFireAdditional = nullptr;
    tw::Button* GroupUpgradeMoney = nullptr;  // the upgrade button with its price
    tw::Image* ImgUpgradeMoney = nullptr;
    tw::Text* TextUpgradeMoney = nullptr;
    tw::GameObject* GroupMax = nullptr;
    // Shows the drone in use on the main scene's show stand (set by the scene).
    std::function<void(const std::string& droneId)> ShowOnStand;

    void Init();
    void OnSelectedDrone(const std::string& droneId);
    void OnClickUpgrade();
    void OnClickClose();
    void OnClickUnlock() {}  // drones come with the fight level, never bought here

    const std::string& ShownDroneId() const { return showDroneId; }
    const std::vector<DroneItem*>& Items() const { return items; }
    // The row's scroll position that brings the drone at `index` of `count` into view.
    static float ScrollPositionFor(int index, int count);

    void Awake() override;
    void OnDestroy() override;

private:
    void RefreshStand() const;

    std::string showDroneId;
    DroneStaticData showDroneData;
    int showDroneLevel = 0;
    std::vector<DroneItem*> items;
    bool droneSRInited = false;
    tw::Subscription selected;
};

}  // namespace game
