/*
 * Turns each spawn event into a timed sequence that creates icons one by one; after Init each icon
 * flies on its own.
 */
#include "game/board/EasyDiamondMove.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/board/DiamondSpawner.h"
#include "game/data/EasyDiamondParameter.h"
#include "game/board/FlyInRandom.h"
#include "game/data/Texts.h"

namespace game {

void EasyDiamondMove::Start() {
    spawnListener = Events::Listen(Texts::EventSpawnUIDiamonds,
                                   [this](const EasyDiamondParameter& parameter) { Play(parameter); });
}

void EasyDiamondMove::Play(const EasyDiamondParameter& parameter) {
    if (!IconTemplate) {
        tw::Log::Warn("EasyDiamondMove: no icon template; the fly-in is skipped");
        return;
    }
    StartSequence(Burst(parameter));
}

// Takes the parameter by value because the sequence resumes after Play has returned, when a
// reference to the payload could dangle.
tw::Sequence EasyDiamondMove::Burst(EasyDiamondParameter parameter) {
    const int count = FlyInRandom::Between(BurstMin, BurstMax);
    for (int i = 0; i < count; ++i) {
        if (DiamondSpawner* icon = IconTemplate(GetTransform())) {
            // Must precede Init, which starts the flight from the icon's current place.
            icon->GetTransform().SetPosition(parameter.SpawnPosition);
            icon->Init(parameter.TargetPosition, parameter.Type);
        }
        // Staggers the icons: 11 of them span ten waits, about 0.2 s.
        co_await tw::WaitSeconds(SpawnInterval);
    }
}

}  // namespace game
