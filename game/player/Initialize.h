#pragma once
// The bootstrap of the first scene: creates the process-wide objects (the launcher, the
// ad bridge, the remote configuration) from their templates, once per process. When the
// first scene is loaded again later in the same process it creates nothing.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/Base.h"

namespace game {

class Initialize : public Component {
public:
    // Template paths, created in this order at the scene origin; empty entries are skipped.
    std::vector<std::string> ClonePrefabs;

    void Awake() override;

    static bool InitializedOver() { return initializedOver; }
    static void ResetProcessState() { initializedOver = false; }

private:
    static inline bool initializedOver = false;  // never stored: each process creates them once
};

}  // namespace game
