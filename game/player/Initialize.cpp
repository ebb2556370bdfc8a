/*
 * Creates the listed templates on the first Awake and sets a static flag that makes later ones
 * return early.
 */
#include "game/player/Initialize.h"

#include "engine/core/Templates.h"

namespace game {

void Initialize::Awake() {
    if (initializedOver) {
        return;
    }
    for (const std::string& path : ClonePrefabs) {
        if (!path.empty()) {
            tw::Templates::Instantiate(path, Vector3{}, 0.0f);
        }
    }
    initializedOver = true;
}

}  // namespace game
