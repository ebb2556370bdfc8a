/*
 * Starts and stops a particle glow on an event and hides it while the board is covered. The two
 * are independent: the event controls playing, while LateUpdate only switches the effect's enabled
 * flag.
 */
#include "game/board/EarningUpEffectPanel.h"

#include "game/data/Texts.h"

namespace game {

void EarningUpEffectPanel::Awake() {
    showListener = Events::Listen(Texts::EventShowEarningUpEffect,
                                  [this](const bool& show) { ShowEarningUpEffect(show); });
}

void EarningUpEffectPanel::Start() {
    FindParticle();
}

void EarningUpEffectPanel::LateUpdate() {
    if (!effectParticle) {
        return;
    }
    // Without an IsCovered callback the board counts as uncovered.
    const bool shown = !(IsCovered && IsCovered());
    if (effectParticle->Enabled() != shown) {
        effectParticle->SetEnabled(shown);
    }
}

void EarningUpEffectPanel::FindParticle() {
    if (!effectParticle && Effect) {
        // Inactive objects are searched too, because the effect object starts hidden.
        effectParticle = Effect->GetComponentInChildren<tw::ParticleEffect>(true);
    }
}

void EarningUpEffectPanel::ShowEarningUpEffect(bool show) {
    // The bonus may start in the very frame the scene is built, before Start.
    FindParticle();
    if (!effectParticle) {
        return;
    }
    if (!show) {
        effectParticle->Stop();
        return;
    }
    if (!Effect->ActiveSelf()) {
        Effect->SetActive(true);
    }
    // A repeated start leaves a glow that is already emitting undisturbed.
    if (!effectParticle->IsEmitting()) {
        effectParticle->Play();
    }
}

}  // namespace game
