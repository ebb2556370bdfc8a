// The earnings bonus glow: golden coin glows rising over the board, drawn above the
// main interface so they read over the cars.
#include "engine/render/ParticleEffect.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "game/board/EarningUpEffectPanel.h"
#include "game/scenes/MainScenePanels.h"
#include "game/scenes/panels/PanelLayout.h"

namespace game {
namespace {

constexpr std::string_view coinGlow = "Effects/Board/earning_up_glow";
constexpr tw::Color gold{1.0f, 0.82f, 0.3f, 1};

void MakeBoardGlow(tw::ParticleEffect& effect) {
    tw::ParticleEffect::MakeGlow(effect, gold);
    // Spread over the board (about 8 x 9 units) and rising slowly.
    effect.Shape = tw::ParticleEffect::EmitShape::Circle;
    effect.Radius = 4.2f;
    effect.RatePerSecond = 10;
    effect.Lifetime = {1.6f, 2.6f};
    effect.Speed = {0.3f, 0.8f};
    effect.StartSize = {1.4f, 2.4f};
    // Drawn as they are (not added): added gold washes out to white over the light board.
    effect.Additive = false;
    effect.StartColor = gold.WithAlpha(0.9f);
    effect.ParticleLook = tw::ParticleEffect::Look::Sprite;
    effect.Sprite = tw::Resources::LoadSprite(coinGlow);
    effect.MaxParticles = 60;
    effect.UseUnscaledTime = true;
}

// The canvas above `from`, also while the scene is still being built (not yet enabled).
const tw::Canvas* CanvasAbove(const tw::Transform* from) {
    for (const tw::Transform* t = from; t; t = t->Parent()) {
        if (const tw::Canvas* canvas = t->GetGameObject().GetComponent<tw::Canvas>()) {
            return canvas;
        }
    }
    return nullptr;
}

// A modal window of the same layer is open: a panel whose root is its dimmed backdrop.
bool AWindowIsOpen(const tw::Transform& layer, const tw::GameObject& self) {
    for (const tw::Transform* child : layer.Children()) {
        const tw::GameObject& object = child->GetGameObject();
        if (&object != &self && object.ActiveSelf() && object.GetComponent<Panel>() &&
            object.GetComponent<tw::Image>()) {
            return true;
        }
    }
    return false;
}

}  // namespace

EarningUpEffectPanel* BuildEarningUpEffectPanel(tw::Transform* parent) {
    tw::GameObject* root = panel_layout::PassiveLayer(parent, "EarningUpEffectPanel");
    auto* panel = root->AddComponent<EarningUpEffectPanel>();
    // Over the middle of the board, a little below the screen's centre.
    tw::GameObject* effect = ui::MakeNode(&root->GetTransform(), "Effect", ui::At({0, -120}, {10, 10}));
    auto* particle = effect->AddComponent<tw::ParticleEffect>();
    MakeBoardGlow(*particle);
    // World effects draw before the canvas of their order and after it with a higher one.
    if (const tw::Canvas* canvas = CanvasAbove(parent)) {
        particle->SortingOrder = canvas->SortingOrder + 1;
    }
    particle->PlayOnEnable = false;  // the bonus starts it; being uncovered only shows it again
    effect->SetActive(false);
    panel->Effect = effect;
    panel->IsCovered = [layer = parent, self = root] { return AWindowIsOpen(*layer, *self); };
    return panel;
}

}  // namespace game
