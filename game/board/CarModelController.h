#pragma once
// The car show stand of the main scene: the car on display with the current drone
// beside it.

#include <string>

#include "engine/core/Component.h"
#include "game/Base.h"

namespace tw {
class Image;
class Transform;
}  // namespace tw

namespace game {

class CarModelController : public tw::Component {
public:
    tw::Transform* CarModelParent = nullptr;
    tw::Transform* DroneModelParent = nullptr;
    tw::Image* CarShadow = nullptr;

    void UpdateCarModel(const std::string& carId);
    void UpdateDroneModel(const std::string& droneId);

    // The car and drone shown now (empty before the first call).
    const std::string& ShownCarId() const { return shownCarId; }
    const std::string& ShownDroneId() const { return shownDroneId; }

private:
    std::string shownCarId;
    std::string shownDroneId;
};

}  // namespace game
