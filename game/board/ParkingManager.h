#pragma once
// The merge board: builds the places from the saved records, orders them on screen and
// answers the board queries (first empty place, random empty place, empty count, the
// place under a dropped car).

#include <random>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/events/EventBus.h"

namespace tw {
class GridLayoutGroup;
class Transform;
}  // namespace tw

namespace game {

class ParkingPlace;

class ParkingManager : public tw::Component {
public:
    // A drop lands on the first place (in board order) closer than this, in scene units.
    static constexpr float DropDistance = 0.6f;

    // Set by the scene.
    tw::GridLayoutGroup* Grid = nullptr;
    std::string PlaceTemplate;  // template path of the places
    // A layer above every place: a dragged piece is carried here, so it is drawn (and
    // hit) in front of the others.
    tw::Transform* DragLayer = nullptr;

    void Init();
    void ReorderPlaces(bool unlockVIP, int unlockId);
    void OnBoughtVIP(int unlockId);
    ParkingPlace* GetEmptyPlace() const;
    ParkingPlace* GetRandomEmptyPlace();
    ParkingPlace* GetNearestPlace(tw::Vector3 position) const;
    int GetEmptyPlaceCount() const;
    const std::vector<ParkingPlace*>& Places() const { return places; }
    // The place of a record id, or null.
    ParkingPlace* PlaceById(int id) const;
    // The scratch list of the last random pick (the indexes it chose from).
    const std::vector<int>& LastRandomCandidates() const { return indexList; }
    // Seeds the random pick (tests and the pacing run repeat their draws).
    void SeedRandom(unsigned seed) { random.seed(seed); }

    void Start() override;
    void OnDestroy() override;

private:
    std::vector<ParkingPlace*> places;
    std::vector<int> indexList;
    std::mt19937 random{std::random_device{}()};
    tw::Subscription boughtVIP;
};

}  // namespace game
