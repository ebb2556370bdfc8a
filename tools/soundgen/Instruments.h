#pragma once
// The voices the music and the effects are played on. Each renders one note (or one hit)
// into a fresh buffer, tail included; the caller places it on a bus.

#include <vector>

#include "Synth.h"

namespace soundgen {

// Drums.
Buffer Kick(float punch = 1.0f);
Buffer Snare(std::uint32_t seed = 11);
Buffer Clap(std::uint32_t seed = 12);
Buffer HiHat(bool open, std::uint32_t seed = 13);
Buffer Shaker(std::uint32_t seed = 14);
Buffer Crash(std::uint32_t seed = 15);
Buffer Tom(double hz);

// Pitched voices; `held` is how long the note is held, the tail comes on top.
Buffer Marimba(double hz, double held);
Buffer Bell(double hz, double held, double brightness = 1.0);
Buffer Pluck(double hz, double held, double brightness, std::uint32_t seed = 21);
Buffer SoftBass(double hz, double held);
Buffer SynthBass(double hz, double held, double cutoff);
Buffer Pad(const std::vector<double>& hz, double held, double cutoff = 1400.0);
Buffer Lead(double hz, double held, Wave wave, double cutoff, double vibrato = 0.15);
Buffer PowerChord(double hz, double held, double cutoff = 2400.0, bool muted = false);
Buffer Brass(double hz, double held);

}  // namespace soundgen
