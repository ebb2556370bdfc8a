/*
 * Builds one place per saved record and keeps the list that the other queries walk. Init creates
 * the places and works out which one is for sale, then ReorderPlaces sets their order under the
 * grid. A VIP purchase event, heard from Start until OnDestroy, runs the same ordering again with
 * the granted id. The queries leave the places unchanged and return null when nothing fits.
 */
#include "game/board/ParkingManager.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "game/board/ParkingPlace.h"
#include "game/data/Texts.h"
#include "game/player/UserData.h"

namespace game {

void ParkingManager::Start() {
    boughtVIP = Events::Listen(Texts::EventOnBoughtVIP, [this](const int& id) { OnBoughtVIP(id); });
}

void ParkingManager::OnDestroy() {
    boughtVIP.Reset();
}

void ParkingManager::Init() {
    bool previousOwned = true;  // the first place counts as preceded by an owned one
    for (auto& [id, record] : UserData::ParkingPlaceInfoDic) {
        tw::GameObject* object = tw::Templates::Instantiate(PlaceTemplate, &GetTransform());
        auto* place = object ? object->GetComponent<ParkingPlace>() : nullptr;
        if (!place) {
            continue;
        }
        object->Name = "Place" + std::to_string(record.Id);
        object->GetTransform().SetLocalPosition(Vector3::Zero());
        places.push_back(place);
        // A place is for sale when it is unowned and the one before it is owned. With owned flags
        // yes, yes, no, no, the third place gets true and the fourth false.
        place->Init(record, previousOwned && !record.Owned);
        previousOwned = record.Owned;
    }
    if (DragLayer) {
        DragLayer->SetAsLastSibling();
    }
    ReorderPlaces(false, 0);
}

void ParkingManager::ReorderPlaces(bool unlockVIP, int unlockId) {
    // Places stand in id order, except that an owned VIP place joins the block of owned
    // places in front of it.
    if (DragLayer) {
        DragLayer->SetAsLastSibling();  // not a cell of the grid, but drawn above them
    }
    int ownedCount = 0;
    for (ParkingPlace* place : places) {
        Transform& transform = place->GetTransform();
        transform.SetSiblingIndex(place->Info->Id);
        // The grant comes before Owned is read below, so the new place is sorted as owned whether
        // or not its own listener has run yet.
        if (unlockVIP && place->IsVIPPlace()) {
            place->UnlockVIPPlace(unlockId);
        }
        if (place->Info->Owned) {
            if (place->IsVIPPlace()) {
                // With places 0 to 4 owned and VIP place 10 just granted, ownedCount is 5 here, so
                // place 10 moves to index 5, in front of the unowned places.
                transform.SetSiblingIndex(ownedCount);
            }
            ++ownedCount;
        }
    }
    if (Grid) {
        Grid->SetEnabled(true);
        tw::Canvas::UpdateAllLayouts();
    }
}

void ParkingManager::OnBoughtVIP(int unlockId) {
    ReorderPlaces(true, unlockId);
}

ParkingPlace* ParkingManager::GetEmptyPlace() const {
    for (ParkingPlace* place : places) {
        if (place->IsEmpty()) {
            return place;
        }
    }
    return nullptr;
}

ParkingPlace* ParkingManager::GetRandomEmptyPlace() {
    indexList.clear();
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (places[i]->IsEmpty()) {
            indexList.push_back(int(i));
        }
    }
    // Must stay ahead of the draw: the range is inclusive, and size() - 1 on an empty list would
    // wrap round to a huge index.
    if (indexList.empty()) {
        return nullptr;
    }
    std::uniform_int_distribution<std::size_t> pick(0, indexList.size() - 1);
    return places[std::size_t(indexList[pick(random)])];
}

ParkingPlace* ParkingManager::GetNearestPlace(tw::Vector3 position) const {
    for (ParkingPlace* place : places) {
        const Vector3 at = place->GetTransform().Position();
        // Depth is ignored. An offset of 0.3 by 0.4 is 0.5 away and hits; exactly 0.6 misses.
        if (std::hypot(at.x - position.x, at.y - position.y) < DropDistance) {
            return place;
        }
    }
    return nullptr;
}

int ParkingManager::GetEmptyPlaceCount() const {
    int count = 0;
    for (const ParkingPlace* place : places) {
        count += place->IsEmpty() ? 1 : 0;
    }
    return count;
}

ParkingPlace* ParkingManager::PlaceById(int id) const {
    for (ParkingPlace* place : places) {
        if (place->Info && place->Info->Id == id) {
            return place;
        }
    }
    return nullptr;
}

}  // namespace game
