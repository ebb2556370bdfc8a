#pragma once
// The golden glow over the board while the UFO earning bonus runs: "EventShowEarningUpEffect"
// with true starts it (showing the effect object the first time), with false stops it
// and lets the glow die away. It listens from its creation to its destruction, so its
// object stays active; the effect object inside it starts hidden.

#include "engine/core/GameObject.h"
#include "engine/events/EventBus.h"
#include "engine/render/ParticleEffect.h"
#include "game/meta/Panel.h"

namespace game {

class EarningUpEffectPanel : public Panel {
public:
    // Set by the scene: the object that carries the particle effect (in its subtree).
    tw::GameObject* Effect = nullptr;

    void ShowEarningUpEffect(bool show);

    tw::ParticleEffect* EffectParticle() const { return effectParticle; }

    void Awake() override;
    void Start() override;

private:
    void FindParticle();

    tw::ParticleEffect* effectParticle = nullptr;
    tw::Subscription showListener;
};

}  // namespace game
