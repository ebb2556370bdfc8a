#pragma once
// What the panel layouts of the main scene share, on top of the UI kit.

#include <string>
#include <string_view>

#include "game/scenes/UiKit.h"

namespace game::panel_layout {

// The big gold amount on a reward.
inline ui::TextStyle AmountText(int fontSize) {
    return {fontSize, ui::Colors::Gold, tw::TextAnchor::MiddleCenter, true, true};
}

// Turning light rays behind a reward picture, `size` across.
inline tw::Image* RaysBehind(tw::Transform* parent, tw::Vector2 position, float size) {
    tw::Image* rays = ui::MakeImage(parent, "Rays", ui::Art::LightRays, ui::At(position, {size, size}));
    rays->RaycastTarget = false;
    ui::Spin(rays->GetGameObject(), 25);
    return rays;
}

// A full-screen layer that never catches the pointer (effects, tips, the fly-in).
inline tw::GameObject* PassiveLayer(tw::Transform* parent, std::string name) {
    return ui::MakeNode(parent, std::move(name), ui::Fill());
}

// Builders leave their panel hidden: the controller shows it. A panel in a kit window
// closes with the window's close button (so the back key presses it too).
template <class PanelType>
PanelType* AddHiddenPanel(tw::GameObject& root) {
    auto* panel = root.AddComponent<PanelType>();
    if (tw::Transform* close = root.GetTransform().Find("Window/BtnClose")) {
        panel->CloseButton = close->GetGameObject().template GetComponent<tw::Button>();
    }
    root.SetActive(false);
    return panel;
}

}  // namespace game::panel_layout
