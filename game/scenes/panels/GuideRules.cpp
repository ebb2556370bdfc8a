/*
 * Answers the tutorial's questions about the board from its state at the moment of the call;
 * nothing is remembered between calls. The merge check and the drag destination share one partner
 * search, so the hand is sent to the same car that makes the step possible. Without a scene that
 * search finds nothing, the destination is null and the list of areas to keep clear is empty.
 */
#include "game/scenes/panels/GuideRules.h"

#include "engine/core/GameObject.h"
#include "game/board/CarModelController.h"
#include "game/board/EarningManager.h"
#include "game/board/ParkingManager.h"
#include "game/board/ParkingPlace.h"
#include "game/board/Plane.h"
#include "game/board/UIManager.h"
#include "game/data/StaticDatas.h"
#include "game/player/PlayerRecords.h"

namespace game {
namespace {

// A null control gives null, and both callers test the result before they use it.
Plane* PieceOf(tw::GameObject* control) {
    return control ? control->GetComponent<Plane>() : nullptr;
}

// A piece of the same level as `piece`, open and not merging, that it can merge with.
ParkingPlace* MergePartner(const Plane& piece) {
    const UIManager* scene = UIManager::Instance;
    const ParkingManager* board = scene ? scene->GetParkingManager() : nullptr;
    // The number of entries serves as the highest level: with 30 entries a level 30 piece is
    // turned away here, while level 29 still gets a search.
    if (!board || piece.Info.Level >= int(StaticDatas::PlaneStaticDataDicByLevel.size())) {
        return nullptr;  // the highest level does not merge
    }
    // The first match in the board's order wins. Empty places are skipped, and comparing addresses
    // keeps the piece from being its own partner.
    for (ParkingPlace* place : board->Places()) {
        const Plane* other = place ? place->PlaneInstance : nullptr;
        if (other && other != &piece && !other->IsBoxing && other->Info.Level == piece.Info.Level) {
            return place;
        }
    }
    return nullptr;
}

}  // namespace

bool GuideStepCanBeDone(const GuideInfo& info, tw::GameObject* control) {
    // Other steps pass without a look at the control, even a null one.
    if (info.StaticData.SpecialAction != GuideSpecialAction::MustMerge) {
        return true;
    }
    const Plane* piece = PieceOf(control);
    // During the merge itself the partner is already gone; the step ends with it.
    if (UIManager::Instance && UIManager::Instance->IsMerging) {
        return true;
    }
    return piece && MergePartner(*piece);
}

tw::GameObject* GuideDragDestination(const GuideInfo& info, tw::GameObject* control) {
    switch (info.StaticData.SpecialAction) {
        case GuideSpecialAction::MustMerge:
            if (const Plane* piece = PieceOf(control)) {
                ParkingPlace* partner = MergePartner(*piece);
                return partner ? &partner->GetGameObject() : nullptr;
            }
            return nullptr;
        // This destination does not depend on the control, unlike the merge step's.
        case GuideSpecialAction::MustFly:
            if (UIManager::Instance && UIManager::Instance->CarModelController) {
                return &UIManager::Instance->CarModelController->GetGameObject();
            }
            return nullptr;
        default:
            return nullptr;
    }
}

std::vector<tw::GameObject*> GuideHintKeepsClear(const GuideInfo& info) {
    std::vector<tw::GameObject*> clear;
    const UIManager* scene = UIManager::Instance;
    if (!scene) {
        return clear;
    }
    if (const EarningManager* earning = scene->SlotManager.Get()) {
        clear.push_back(&earning->GetGameObject());
    }
    const std::string_view prefab = info.StaticData.GuidePrefabPath;
    // The slash makes the whole last name count: a path ending in "/GuideBuyPlace" matches, one
    // ending in "/OldGuideBuyPlace" does not. Renaming either prefab means changing this line.
    const bool aboutPlaces = prefab.ends_with("/GuideBuyPlace") || prefab.ends_with("/GuideVIPPlace");
    if (const ParkingManager* board = scene->GetParkingManager(); board && aboutPlaces) {
        clear.push_back(&board->GetGameObject());
    }
    return clear;
}

}  // namespace game
