#pragma once
// One parking place of the merge board: locked, for sale, reserved for VIP, or owned
// (empty or holding one car piece). It shows its look and price, sells itself, takes
// its VIP grant, creates the car piece that stands on it and keeps the saved record in
// step with it.

#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace game {

class Plane;
struct ParkingPlaceInfo;

class ParkingPlace : public tw::Component {
public:
    // The place's saved record (the very record of UserData::ParkingPlaceInfoDic).
    ParkingPlaceInfo* Info = nullptr;
    Plane* PlaneInstance = nullptr;

    bool IsEmpty() const;
    // Puts a new car piece of `level` here (0 clears the place). `animName` and
    // `boxId` may be empty.
    void CreatePlane(int level, std::string_view animName, bool withBox, std::string_view boxId);
    void BindPlane(Plane* plane);
    void ClearPlane(bool destroyPlane);
    void PlayMergeEffect();
    void PlayGetEffect();
    void PlayOpenBoxEffect();
};

}  // namespace game
