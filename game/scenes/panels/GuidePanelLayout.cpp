// The tutorial layer of the main scene and its overlays. The layer is a canvas of its
// own above every panel; each overlay (one template per entry of GuidePrefabs) is a
// full-screen tree: a blocker that swallows the pointer, the spotlight, the relay over
// the pointed control, a hint bubble and a pointing hand.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "game/data/GuidePrefabs.h"
#include "game/meta/Guide.h"
#include "game/meta/GuideOverlay.h"
#include "game/meta/GuidePanel.h"
#include "game/meta/PassEvent.h"
#include "game/scenes/MainScenePanels.h"
#include "game/scenes/UiKit.h"
#include "game/scenes/panels/GuideRules.h"

namespace game {
namespace {

constexpr int guideSortingOrder = 1000;  // above the main canvas and its panels, below an ad
constexpr tw::Color shade{0.02f, 0.03f, 0.08f, 0.78f};
constexpr tw::Color invisible{0, 0, 0, 0};
constexpr std::string_view holeSprite = "UIAssets/Sprites/Common/guide_hole";
constexpr std::string_view handSprite = "UIAssets/Sprites/Common/hand_pointer";
constexpr std::string_view bubbleSprite = "UIAssets/Sprites/Common/tip_bg";
// The hand's fingertip in its 120 x 140 sprite (from the top left).
constexpr tw::Vector2 fingertip{26.0f / 120.0f, 1.0f - 8.0f / 140.0f};

tw::Image* Shade(tw::Transform* parent, std::string name, std::string_view sprite) {
    tw::Image* image = ui::MakeImage(parent, std::move(name), sprite, ui::At({0, 0}, {0, 0}), shade);
    image->RaycastTarget = false;
    return image;
}

Guide* MakeMask(tw::Transform* content) {
    tw::GameObject* node = ui::MakeNode(content, "Mask", ui::Fill());
    auto* mask = node->AddComponent<Guide>();
    mask->Hole = Shade(&node->GetTransform(), "Hole", holeSprite);
    mask->Top = Shade(&node->GetTransform(), "Top", ui::Art::White);
    mask->Bottom = Shade(&node->GetTransform(), "Bottom", ui::Art::White);
    mask->Left = Shade(&node->GetTransform(), "Left", ui::Art::White);
    mask->Right = Shade(&node->GetTransform(), "Right", ui::Art::White);
    return mask;
}

// A dark pill with a line of white text.
tw::Image* MakeBubble(tw::Transform* parent, std::string name, tw::Text*& text,
                      const ui::Placement& placement) {
    tw::Image* bubble = ui::MakeImage(parent, std::move(name), bubbleSprite, placement);
    bubble->RaycastTarget = false;
    text = ui::MakeText(&bubble->GetTransform(), "Text", "", ui::Fill(40, 10, 40, 10),
                        {44, ui::Colors::White, tw::TextAnchor::MiddleCenter, true, true});
    text->BestFit = true;
    return bubble;
}

tw::GameObject* MakeGuideOverlay(tw::Transform* parent) {
    tw::GameObject* root = ui::MakeNode(parent, "GuideOverlay", ui::Fill());
    tw::GameObject* content = ui::MakeNode(&root->GetTransform(), "Content", ui::Fill());
    tw::Transform* layer = &content->GetTransform();

    // The blocker lies under everything and takes every press the relay does not.
    ui::MakeImage(layer, "Blocker", ui::Art::White, ui::Fill(), invisible);
    Guide* mask = MakeMask(layer);
    tw::Image* relayImage = ui::MakeImage(layer, "Relay", ui::Art::White, ui::At({0, 0}, {0, 0}), invisible);
    auto* relay = relayImage->GetGameObject().AddComponent<PassEvent>();

    tw::Text* hintText = nullptr;
    tw::Image* hint = MakeBubble(layer, "Hint", hintText, ui::At({0, 0}, {820, 100}));
    tw::Image* hand = ui::MakeImage(layer, "Hand", handSprite, ui::At({0, 0}, {120, 140}));
    hand->RaycastTarget = false;
    ui::RectOf(hand->GetGameObject()).SetPivot(fingertip);

    tw::Text* coverText = nullptr;
    tw::Image* coverTip =
        MakeBubble(&root->GetTransform(), "CoverTip", coverText, ui::At({0, -300}, {640, 100}, ui::Top));
    coverText->SetText("先关掉这个界面吧");
    coverTip->GetGameObject().SetActive(false);

    // Added last, so the spotlight has followed its target before the overlay reads it.
    auto* overlay = root->AddComponent<GuideOverlay>();
    overlay->Content = content;
    overlay->Mask = mask;
    overlay->Relay = relay;
    overlay->Hint = &ui::RectOf(hint->GetGameObject());
    overlay->HintText = hintText;
    overlay->Hand = &ui::RectOf(hand->GetGameObject());
    overlay->CoverTip = &coverTip->GetGameObject();
    return root;
}

void RegisterGuideOverlays() {
    for (const GuidePrefab& prefab : GuidePrefabs) {
        if (!tw::Templates::Has(prefab.Path)) {
            tw::Templates::Register(std::string(prefab.Path), MakeGuideOverlay);
        }
    }
}

}  // namespace

GuidePanel* BuildGuidePanel(tw::Transform* parent) {
    RegisterGuideOverlays();
    // Active from the start (it draws nothing until a step shows), so the guide finds
    // it as soon as the scene stands.
    tw::GameObject* layer = ui::MakeNode(parent, "GuidePanel", ui::Fill());
    layer->AddComponent<tw::Canvas>()->SortingOrder = guideSortingOrder;
    auto* panel = layer->AddComponent<GuidePanel>();
    panel->CanBeDone = GuideStepCanBeDone;
    panel->DragDestination = GuideDragDestination;
    panel->KeepClear = GuideHintKeepsClear;
    panel->CoverTipKeepsClear = GuideCoverTipKeepsClear;
    return panel;
}

}  // namespace game
