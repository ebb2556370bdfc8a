#pragma once
// The controller of the main scene: holds the board and every panel, routes panel
// requests, keeps the panel stack, drops gift boxes, runs the UFO earning window and
// the speed-up extension, pays fight-time and offline earnings and watches the date.

#include <string_view>

#include "engine/core/Component.h"

namespace tw {
class Transform;
}

namespace game {

class ParkingManager;
class ParkingPlace;
class Panel;

class UIManager : public tw::Component {
public:
    // The controller of the loaded main scene, or null outside it.
    static UIManager* Instance;

    bool IsMerging = false;
    bool IsUFOEarningUp = false;
    bool IsFreeUping = false;

    ParkingManager* GetParkingManager() const;
    // The counters flying currency heads for.
    tw::Transform* TopCoinTransform() const;
    tw::Transform* TopDiamondTransform() const;

    // The one way to put a newly obtained car on the board (counts it for the player
    // first). `place` may be null (then only the count happens).
    void CreateNewPlane(int level, ParkingPlace* place, std::string_view animName, bool withBox,
                        std::string_view boxId);
    void OnPanelOpen(Panel& panel);
    void OnPanelClose(Panel& panel);
    void CheckAndShowOfflineEarning();
    void ShowLoading(bool show);
};

}  // namespace game
