#pragma once
// The game's sound effects. Every effect goes through here, so the player's effects switch
// (UserData::SoundOn, the settings panel) silences all of them; the background music has
// its own switch (UserData::MusicOn) and is played through tw::Audio directly.
//
// This sits below the board, meta and scene code so that every panel, piece and scene can
// play its sounds without reaching up into the scene builders.

#include <string_view>

namespace game {

// Plays the effect `times` times at `volume` when sound effects are switched on.
void PlaySoundEffect(std::string_view path, float volume = 1.0f, int times = 1);

namespace ui {
// The click every button plays: "Audio/BtnClick" once at volume 1.
void PlayClickSound();
}  // namespace ui

}  // namespace game
