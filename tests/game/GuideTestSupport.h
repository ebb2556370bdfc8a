#pragma once
// What the tutorial tests in the main scene share: the overlay on screen, the step
// states at a glance, a player placed at a chosen step, and taps on what a step points at.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "BoardTestSupport.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/Guide.h"
#include "game/meta/GuideManager.h"
#include "game/meta/GuideOverlay.h"
#include "game/meta/GuidePanel.h"
#include "game/player/PlayerRecords.h"
#include "game/player/UserData.h"

namespace guide_test {

inline game::GuideOverlay* Overlay() {
    game::GuidePanel* panel = game::GuidePanel::Current();
    tw::GameObject* shown = panel ? panel->CurrentOverlay() : nullptr;
    return shown && !shown->IsDestroyPending() ? shown->GetComponent<game::GuideOverlay>() : nullptr;
}

inline game::GuideState StateOf(int id) {
    return game::UserData::GuideInfoDic.at(id).GuideState;
}

// "1:4 2:2 ..." for a failure message.
inline std::string States() {
    std::string text;
    for (const auto& [id, info] : game::UserData::GuideInfoDic) {
        text += std::to_string(id) + ":" + std::to_string(int(info.GuideState)) + " ";
    }
    return text;
}

// Puts the player's records at a step: the listed states, every other step finished.
inline void PlaceAt(std::initializer_list<std::pair<int, game::GuideState>> states) {
    board_test::FinishTutorial();
    for (const auto& [id, state] : states) {
        game::UserData::GuideInfoDic.at(id).GuideState = state;
    }
}

// The screen point of the control a step points at.
inline tw::Vector2 ControlPoint(game::GuideObject key) {
    tw::GameObject* control = game::GuideManager::Instance().FindGuideObject(key);
    if (!control) {
        throw std::runtime_error("nothing registered under guide object " + std::to_string(int(key)));
    }
    return tw::RectTransform::Of(*control)->ScreenCenter();
}

}  // namespace guide_test
