#pragma once
// The few synthesis blocks the game's sounds are made of: oscillators, envelopes, noise,
// two filters, a mixing bus that can wrap around (for seamless loops) and level tools.
//
// Everything is deterministic: noise comes from a seeded generator, so every build writes
// the same samples.

#include <cstdint>
#include <vector>

namespace soundgen {

inline constexpr int kSampleRate = 22050;
inline constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<float>;

inline int Samples(double seconds) {
    return static_cast<int>(seconds * kSampleRate + 0.5);
}
double MidiToHz(double midi);

// A small, fast, seeded generator (xorshift32).
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    // Uniform in [-1, 1).
    float Next();
    // Uniform in [0, 1).
    float Unit() { return 0.5f * (Next() + 1.0f); }

private:
    std::uint32_t state_;
};

enum class Wave { Sine, Triangle, Saw, Square };

// A phase-accumulating oscillator; saw and square are band-limited (polyBLEP) so high
// notes stay smooth instead of buzzing with aliases.
class Oscillator {
public:
    explicit Oscillator(Wave wave, double phase = 0.0) : wave_(wave), phase_(phase) {}
    float Next(double hz);

private:
    Wave wave_;
    double phase_;
};

// Attack, decay to a sustain level, and a release once the note is let go.
struct Envelope {
    double Attack = 0.005;
    double Decay = 0.1;
    double Sustain = 0.7;
    double Release = 0.05;
    // Level at time t of a note held for `held` seconds.
    float At(double t, double held) const;
};

// A one-pole low-pass: gentle darkening, also the base of the high-pass below.
class OnePole {
public:
    void SetCutoff(double hz);
    float LowPass(float x);
    float HighPass(float x) { return x - LowPass(x); }

private:
    float coefficient_ = 1.0f;
    float state_ = 0.0f;
};

// A state-variable filter (Chamberlin form) for resonant low- and band-pass sweeps.
class StateVariable {
public:
    void Set(double cutoffHz, double resonance);
    // Runs one sample; read the outputs afterwards.
    void Process(float x);
    float Low() const { return low_; }
    float Band() const { return band_; }
    float High() const { return high_; }

private:
    float f_ = 0.1f;
    float damping_ = 1.0f;
    float low_ = 0.0f;
    float band_ = 0.0f;
    float high_ = 0.0f;
};

// A mixing bus of fixed length. With wrap on, whatever would run past the end comes back
// in at the start, so a loop's tails (echoes, cymbals, releases) carry over its seam.
class Bus {
public:
    Bus(double seconds, bool wrap);
    void Add(double atSeconds, const Buffer& sound, float gain = 1.0f);
    void Mix(const Bus& other, float gain = 1.0f);
    // A feedback echo; on a wrapping bus it runs round the loop so the seam stays seamless.
    void Echo(double delaySeconds, float feedback, float wet);
    Buffer& Data() { return samples_; }
    const Buffer& Data() const { return samples_; }

private:
    Buffer samples_;
    bool wrap_;
};

// Level tools.
float Peak(const Buffer& samples);
void Normalize(Buffer& samples, float peak);
// A smooth saturation that rounds off peaks instead of clipping them.
void SoftClip(Buffer& samples, float drive);
// Short fades at both ends, so one-shot sounds start and stop without a click.
void FadeEdges(Buffer& samples, double inSeconds, double outSeconds);

}  // namespace soundgen
