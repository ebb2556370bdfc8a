#pragma once
// The game's process-wide state lives in static classes (static tables, the player
// state, run-time flags, managers). ResetProcessState puts all of it back to the zero
// state of a fresh process, so every test, tool run and benchmark iteration starts
// clean. A part that adds static state adds its reset here.

namespace game {

void ResetProcessState();

}  // namespace game
