#pragma once
// The persistent player state. For now only what the static data needs (the current
// fight level for the pass goals); the full state with its storage comes with the
// player-state work.

namespace game {

class UserData {
public:
    // The fight level to be played next (1 for a new player once the state is loaded).
    static inline int CurrentFightLevel = 0;

    // Back to the zero state of a process that has not loaded the player state.
    static void ResetProcessState() { CurrentFightLevel = 0; }
};

}  // namespace game
