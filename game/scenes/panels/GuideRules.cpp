#include "game/scenes/panels/GuideRules.h"

#include "engine/core/GameObject.h"
#include "game/board/CarModelController.h"
#include "game/board/EarningManager.h"
#include "game/board/MainPanel.h"
#include "game/board/PlaneShopPanel.h"
#include "game/board/ParkingManager.h"
#include "game/board/ParkingPlace.h"
#include "game/board/Plane.h"
#include "game/board/UIManager.h"
#include "game/data/StaticDatas.h"
#include "game/meta/Panel.h"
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

// The windows of the panels open on the main scene's panel layer (a panel's window is
// its child "Window"; the dimmed backdrop around it is free to cover).
void AddShownWindows(const UIManager& scene, std::vector<tw::GameObject*>& into) {
    const Panel* anyPanel = scene.PlaneShopPanel.Get();
    const tw::Transform* layer = anyPanel ? anyPanel->GetTransform().Parent() : nullptr;
    for (int i = 0; layer && i < layer->ChildCount(); ++i) {
        const tw::Transform* root = layer->GetChild(i);
        const Panel* panel = root->GetGameObject().GetComponent<Panel>();
        tw::Transform* window = root->Find("Window");
        if (panel && panel->IsShown() && window) {
            into.push_back(&window->GetGameObject());
        }
    }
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
    const bool aboutPlaces = prefab.ends_with("/GuideBuyPlace") || prefab.ends_with("/GuideVIPPlace");
    if (const ParkingManager* board = scene->GetParkingManager(); board && aboutPlaces) {
        clear.push_back(&board->GetGameObject());
    }
    // A step inside a panel (the hangar, the shop) talks about what that window shows:
    // the hint goes out onto the dimmed backdrop.
    AddShownWindows(*scene, clear);
    return clear;
}

std::vector<tw::GameObject*> GuideCoverTipKeepsClear() {
    std::vector<tw::GameObject*> clear;
    const UIManager* scene = UIManager::Instance;
    if (!scene) {
        return clear;
    }
    AddShownWindows(*scene, clear);
    // The top bar and the row of feature buttons under it.
    if (const MainPanel* hud = scene->MainPanel.Get()) {
        const tw::Transform& top = hud->GetTransform();
        if (tw::Transform* bar = top.Find("TopBar")) {
            clear.push_back(&bar->GetGameObject());
        }
        if (const tw::Transform* row = top.Find("Features")) {
            for (int i = 0; i < row->ChildCount(); ++i) {
                clear.push_back(&row->GetChild(i)->GetGameObject());
            }
        }
    }
    return clear;
}

}  // namespace game
