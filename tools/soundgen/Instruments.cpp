/*
 * Synthesises single drum hits and notes, one buffer per call, for tunes and effects to place on a
 * mix. A voice feeds oscillators or seeded noise through filters sample by sample and shapes the
 * result with an exponential decay or an Envelope. Oscillators, filters and noise are local to the
 * call, so notes do not influence one another. The drums choose their own length, while the
 * pitched voices return more than `held` seconds because a release or ringing tail follows, so a
 * note placed on a mix reaches beyond its nominal end.
 */
#include "Instruments.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

// Private to this file; Effects.cpp has its own copy, so a change here does not reach the effects
// built there.
Buffer Make(double seconds) {
    return Buffer(static_cast<std::size_t>(Samples(seconds)), 0.0f);
}

double Time(std::size_t i) {
    return static_cast<double>(i) / kSampleRate;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Drums

Buffer Kick(float punch) {
    Buffer out = Make(0.4);
    Oscillator body(Wave::Sine);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        // The pitch falls from 158 Hz towards 48 Hz and is at about 75 Hz after 50 ms. This quick
        // drop is what makes a sine sound like a struck drum.
        const double hz = 48.0 + 110.0 * std::exp(-t * 28.0);
        const double amp = std::exp(-t * 8.0) * (t < 0.002 ? t / 0.002 : 1.0);
        out[i] = static_cast<float>(body.Next(hz) * amp);
    }
    // A short click gives the kick its attack on small speakers.
    for (std::size_t i = 0; i < static_cast<std::size_t>(Samples(0.004)); ++i) {
        // `punch` scales only this click, not the body. The click fades in a straight line to zero
        // at 4 ms, so it leaves no step in the body it is added to.
        out[i] += static_cast<float>(0.35 * punch * std::sin(2.0 * kPi * 1800.0 * Time(i)) *
                                     (1.0 - Time(i) / 0.004));
    }
    return out;
}

Buffer Snare(std::uint32_t seed) {
    Buffer out = Make(0.28);
    Noise noise(seed);
    Oscillator tone(Wave::Triangle);
    StateVariable band;
    band.Set(3000.0, 0.2);
    OnePole tame;
    tame.SetCutoff(5000.0);
    OnePole tame2;
    tame2.SetCutoff(5000.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        band.Process(noise.Next());
        // Mostly the band output with a little of the high one, darkened by two low-passes. The
        // rattle outlives the drum body: after 0.1 s their decay factors are about 0.20 and 0.06.
        const double rattle =
            tame2.LowPass(tame.LowPass(band.Band() * 0.9f + band.High() * 0.15f)) * std::exp(-t * 16.0) * 1.3;
        const double body = tone.Next(185.0 - 30.0 * t) * std::exp(-t * 28.0) * 0.7;
        out[i] = static_cast<float>(rattle + body);
    }
    return out;
}

Buffer Clap(std::uint32_t seed) {
    Buffer out = Make(0.25);
    Noise noise(seed);
    StateVariable band;
    band.Set(1500.0, 0.35);
    OnePole tame;
    tame.SetCutoff(4500.0);
    OnePole tame2;
    tame2.SetCutoff(4500.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        // Three quick slaps, then the room.
        double env = std::exp(-t * 22.0);
        // Taking the larger value keeps the slaps from cutting into the room decay. The second
        // slap lifts the envelope from about 0.79 back to 1 at 11 ms, and the third from about
        // 0.62 at 22 ms.
        for (const double slap : {0.0, 0.011, 0.022}) {
            if (t >= slap && t < slap + 0.01) {
                env = std::max(env, 1.0 - (t - slap) / 0.01);
            }
        }
        band.Process(noise.Next());
        out[i] = static_cast<float>(tame2.LowPass(tame.LowPass(band.Band())) * env * 2.0);
    }
    return out;
}

Buffer HiHat(bool open, std::uint32_t seed) {
    // Length and decay rate are chosen as pairs: 0.3 s with 11 and 0.06 s with 70 both end below
    // 4%. Lengthening one without slowing its decay only adds near silence.
    Buffer out = Make(open ? 0.3 : 0.06);
    Noise noise(seed);
    OnePole low;
    low.SetCutoff(6500.0);
    OnePole tame;
    tame.SetCutoff(9000.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        const float hiss = tame.LowPass(low.HighPass(noise.Next()));
        out[i] = static_cast<float>(hiss * std::exp(-t * (open ? 11.0 : 70.0)) * 0.9);
    }
    return out;
}

Buffer Shaker(std::uint32_t seed) {
    Buffer out = Make(0.09);
    Noise noise(seed);
    OnePole low;
    low.SetCutoff(4000.0);
    OnePole tame;
    tame.SetCutoff(8000.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        // The 15 ms ramp turns the noise into a swish instead of a tick. As the decay runs from
        // the start as well, the envelope peaks at about 0.55.
        const double env = std::min(1.0, t / 0.015) * std::exp(-t * 40.0);
        out[i] = static_cast<float>(tame.LowPass(low.HighPass(noise.Next())) * env * 0.8);
    }
    return out;
}

Buffer Crash(std::uint32_t seed) {
    Buffer out = Make(1.6);
    Noise noise(seed);
    OnePole low;
    low.SetCutoff(3500.0);
    OnePole tame;
    tame.SetCutoff(7500.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        // A decay of 3.2 over 1.6 s leaves under 1%, so the end needs no fade.
        out[i] = static_cast<float>(tame.LowPass(low.HighPass(noise.Next())) * std::exp(-t * 3.2) * 0.8);
    }
    return out;
}

Buffer Tom(double hz) {
    Buffer out = Make(0.35);
    Oscillator body(Wave::Sine);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        // The pitch starts at one and a half times `hz` and settles quickly: a 120 Hz tom begins
        // at 180 Hz.
        out[i] = static_cast<float>(body.Next(hz * (1.0 + 0.5 * std::exp(-t * 30.0))) * std::exp(-t * 10.0));
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Pitched voices

Buffer Marimba(double hz, double held) {
    // `held` only makes the buffer longer; the bar rings down at the same rate for short and long
    // notes.
    Buffer out = Make(held + 0.6);
    Oscillator fundamental(Wave::Sine);
    Oscillator overtone(Wave::Sine);
    Oscillator knock(Wave::Sine);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        const double attack = std::min(1.0, t / 0.002);
        // The higher a partial, the faster it dies. After 50 ms the decay factors are about 0.76,
        // 0.33 and 0.05, so the knock is heard at the strike and a nearly pure tone remains.
        const double value = fundamental.Next(hz) * std::exp(-t * 5.5) +
                             0.28 * overtone.Next(hz * 4.0) * std::exp(-t * 22.0) +
                             0.12 * knock.Next(hz * 9.9) * std::exp(-t * 60.0);
        out[i] = static_cast<float>(value * attack);
    }
    FadeEdges(out, 0.0, 0.03);
    return out;
}

Buffer Bell(double hz, double held, double brightness) {
    // Two-operator FM at an inharmonic ratio: a bright, glassy chime.
    Buffer out = Make(held + 0.9);
    // Both phases count cycles, not radians, hence the 2 * pi in the sine.
    double carrier = 0.0;
    double modulator = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        // The modulation fades at 7 per second and the loudness at 4, so the note starts glassy
        // and ends close to a plain sine. A brightness of 0.8 starts the index at 1.76.
        const double index = brightness * 2.2 * std::exp(-t * 7.0);
        const double value = std::sin(2.0 * kPi * carrier + index * std::sin(2.0 * kPi * modulator));
        carrier += hz / kSampleRate;
        modulator += hz * 3.5 / kSampleRate;
        // Dropping whole cycles leaves the sine unchanged and keeps the phase small, so precision
        // does not suffer on long notes.
        carrier -= std::floor(carrier);
        modulator -= std::floor(modulator);
        out[i] = static_cast<float>(value * std::exp(-t * 4.0) * std::min(1.0, t / 0.002));
    }
    FadeEdges(out, 0.0, 0.05);
    return out;
}

Buffer Pluck(double hz, double held, double brightness, std::uint32_t seed) {
    // Karplus-Strong: a burst of noise circulating in a delay line the length of one period.
    Buffer out = Make(held + 0.5);
    // The delay line holds whole samples, so the pitch is rounded to what its length allows. At
    // least two are needed for the averaging below to have a distinct neighbour.
    const std::size_t period = std::max<std::size_t>(2, static_cast<std::size_t>(kSampleRate / hz));
    Buffer line(period);
    Noise noise(seed);
    OnePole soften;
    soften.SetCutoff(1500.0 + 6000.0 * brightness);
    float mean = 0.0f;
    for (float& value : line) {
        value = soften.LowPass(noise.Next());
        mean += value;
    }
    // The string keeps any offset of its first burst for seconds: start it centred.
    mean /= static_cast<float>(period);
    for (float& value : line) {
        value -= mean;
    }
    // Averaging two neighbours (x 0.5) only darkens the string; the factor below it makes it die away.
    const double ring = 0.4985 - 0.002 * (1.0 - brightness);
    std::size_t index = 0;
    const std::size_t heldSamples = static_cast<std::size_t>(Samples(held));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::size_t next = (index + 1) % period;
        const float value = line[index];
        // The averaging adds two values, so twice this factor is the gain per trip round the line,
        // and it must stay below 1 for the string to die away. With a brightness of 1 that is
        // 0.997 while held and about 0.982 after release: at 220 Hz, roughly half the level left
        // after one second against 2%.
        const double decay = i > heldSamples ? ring * 0.985 : ring;  // let go: damp quickly
        // `value` was read before this write because the output needs the old sample. line[next]
        // still holds the previous trip, or the first burst.
        line[index] = static_cast<float>((value + line[next]) * decay);
        index = next;
        out[i] = value * static_cast<float>(std::min(1.0, Time(i) / 0.0015));
    }
    FadeEdges(out, 0.0, 0.03);
    return out;
}

Buffer SoftBass(double hz, double held) {
    Buffer out = Make(held + 0.12);
    Oscillator sine(Wave::Sine);
    Oscillator triangle(Wave::Triangle);
    // The 0.1 s release fits inside the 0.12 s added to the buffer. A longer release needs a
    // longer buffer, or the note is cut off while sounding.
    const Envelope env{0.008, 0.25, 0.6, 0.1};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        out[i] = static_cast<float>((sine.Next(hz) * 0.8 + triangle.Next(hz * 2.0) * 0.2) * env.At(t, held));
    }
    return out;
}

Buffer SynthBass(double hz, double held, double cutoff) {
    Buffer out = Make(held + 0.08);
    Oscillator saw(Wave::Saw);
    Oscillator square(Wave::Square);
    Oscillator sub(Wave::Sine);
    StateVariable filter;
    const Envelope env{0.004, 0.12, 0.75, 0.05};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        // The cutoff starts at 1.35 times the given value and closes towards 0.45 times it: 1000
        // gives 1350 falling to 450 Hz, which makes the pluck at the front of the note.
        filter.Set(cutoff * (0.45 + 0.9 * std::exp(-t * 14.0)), 0.35);
        filter.Process(static_cast<float>(saw.Next(hz) * 0.6 + square.Next(hz * 0.5) * 0.3));
        // The sub joins after the filter, so the low end stays steady while the cutoff moves.
        out[i] = static_cast<float>((filter.Low() + sub.Next(hz * 0.5) * 0.45) * env.At(t, held));
    }
    return out;
}

Buffer Pad(const std::vector<double>& hz, double held, double cutoff) {
    Buffer out = Make(held + 0.6);
    std::vector<Oscillator> oscillators;
    std::vector<double> frequencies;
    // The offsets are uneven on purpose of variety in the beating: at 200 Hz the three saws run at
    // 198.8, 200 and 201.4 Hz, so the pairs beat at 1.2, 1.4 and 2.6 Hz.
    const double detune[] = {-0.006, 0.0, 0.007};
    for (const double base : hz) {
        for (const double d : detune) {
            // The count is read before the new oscillator is added, giving start phases of 0,
            // 0.37, 0.74 and so on. Saws starting in step would add up to a hard edge at the front
            // of the chord.
            oscillators.emplace_back(Wave::Saw, 0.37 * static_cast<double>(oscillators.size()));
            frequencies.push_back(base * (1.0 + d));
        }
    }
    StateVariable filter;
    filter.Set(cutoff, 0.1);
    const Envelope env{0.25, 0.4, 0.8, 0.55};
    // Dividing by the oscillator count keeps big chords from getting louder: three notes make nine
    // saws and a scale of 1/9. The minimum of 1 lets an empty chord come out as silence instead of
    // dividing by zero.
    const double scale = 1.0 / static_cast<double>(std::max<std::size_t>(1, oscillators.size()));
    for (std::size_t i = 0; i < out.size(); ++i) {
        double sum = 0.0;
        for (std::size_t k = 0; k < oscillators.size(); ++k) {
            sum += oscillators[k].Next(frequencies[k]);
        }
        filter.Process(static_cast<float>(sum * scale));
        out[i] = static_cast<float>(filter.Low() * env.At(Time(i), held));
    }
    return out;
}

Buffer Lead(double hz, double held, Wave wave, double cutoff, double vibrato) {
    Buffer out = Make(held + 0.12);
    Oscillator main(wave);
    Oscillator second(wave, 0.25);
    StateVariable filter;
    filter.Set(cutoff, 0.25);
    const Envelope env{0.01, 0.15, 0.7, 0.1};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        // Vibrato fades in on long notes only.
        const double depth = vibrato * std::min(1.0, std::max(0.0, t - 0.15) / 0.3);
        // Dividing by 12 makes `vibrato` a depth in semitones: 0.3 swings the pitch 0.3 up and
        // down, 5.5 times a second, once the depth is full at 0.45 s.
        const double pitch = hz * std::pow(2.0, depth * std::sin(2.0 * kPi * 5.5 * t) / 12.0);
        // The second oscillator is 0.4% sharp, which at 440 Hz gives a slow beat of about 1.8 Hz
        // that thickens the line.
        filter.Process(static_cast<float>(main.Next(pitch) * 0.6 + second.Next(pitch * 1.004) * 0.4));
        out[i] = static_cast<float>(filter.Low() * env.At(t, held));
    }
    return out;
}

Buffer PowerChord(double hz, double held, double cutoff, bool muted) {
    // Worked out first because the buffer length and the envelope must agree on it; the extra 0.02
    // s is a margin after the release.
    const double release = muted ? 0.04 : 0.15;
    Buffer out = Make(held + release + 0.02);
    Oscillator root(Wave::Saw);
    Oscillator fifth(Wave::Saw, 0.3);
    Oscillator octave(Wave::Square, 0.6);
    StateVariable filter;
    const Envelope env{0.004, muted ? 0.06 : 0.3, muted ? 0.35 : 0.75, release};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        // 1.4983 is seven semitones in equal temperament, a fifth in tune with the other voices.
        // The three are summed before the tanh, so they distort together as one chord instead of
        // as separate strings.
        const double raw = root.Next(hz) * 0.5 + fifth.Next(hz * 1.4983) * 0.4 + octave.Next(hz * 2.0) * 0.2;
        // Overdrive, then a cabinet-like low-pass that closes a little after the pick.
        const double driven = std::tanh(raw * 2.6);
        // A muted chord keeps its cutoff at 0.55 of the given value, while an open one starts at
        // 1.2 times and settles to 0.8. The envelope above follows the same split, with a shorter
        // decay and a lower sustain for muted notes.
        filter.Set(cutoff * (muted ? 0.55 : 0.8 + 0.4 * std::exp(-t * 10.0)), 0.15);
        filter.Process(static_cast<float>(driven));
        out[i] = static_cast<float>(filter.Low() * env.At(t, held));
    }
    return out;
}

Buffer Brass(double hz, double held) {
    Buffer out = Make(held + 0.2);
    Oscillator saw(Wave::Saw);
    Oscillator saw2(Wave::Saw, 0.5);
    StateVariable filter;
    // The 0.15 s release ends inside the 0.2 s tail of the buffer.
    const Envelope env{0.03, 0.2, 0.8, 0.15};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        // The filter opens with the swell of the note, like a horn.
        filter.Set(700.0 + 2600.0 * std::min(1.0, t / 0.08), 0.2);
        // The second saw starts half a cycle apart and runs 0.3% sharp, so the two drift slowly
        // against each other like two players. The filter before them goes from 700 to 3300 Hz in
        // 80 ms, so a shorter note stays duller.
        filter.Process(static_cast<float>(saw.Next(hz) * 0.55 + saw2.Next(hz * 1.003) * 0.45));
        out[i] = static_cast<float>(filter.Low() * env.At(t, held));
    }
    return out;
}

}  // namespace soundgen
