#pragma once
// The golden glow over the board while the UFO earning bonus runs: "EventShowEarningUpEffect"
// with true starts it (showing the effect object the first time), with false stops it
// and lets the glow die away. It listens from its creation to its destruction, so its
// object stays active; the effect object inside it starts hidden.

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/events/EventBus.h"
#include "engine/render/ParticleEffect.h"
#include "game/meta/Panel.h"

namespace game {

class EarningUpEffectPanel : public Panel {
public:
    // Set by the scene: the object that carries the particle effect (in its subtree), and
    // whether a window covers the board now. The glow draws above the interface (it is
    // a world effect), so it stays out of sight, held where it is, while covered.
    tw::GameObject* Effect = nullptr;
    std::function<bool()> IsCovered;

    void ShowEarningUpEffect(bool show);

    tw::ParticleEffect* EffectParticle() const { return effectParticle; }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    void FindParticle();

    tw::ParticleEffect* effectParticle = nullptr;
    tw::Subscription showListener;
};

}  // namespace game
