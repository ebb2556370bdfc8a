/*
 * Generates and filters sound one sample at a time, then places finished buffers on a timeline and
 * adjusts their level. Oscillators, noise and filters carry state from call to call, so each voice
 * needs its own instances fed in time order, while the envelope depends only on the time it is
 * given. Buffers enter a bus through Add, buses combine through Mix, and Echo acts on what the bus
 * holds at that moment. The level functions change a buffer in place.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

double MidiToHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

float Noise::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly: 0 gives -1, 8388608 gives 0, and the largest value
    // stays just below 1.
    return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
}

namespace {

// The polyBLEP correction that rounds off a saw or square step inside one sample.
double PolyBlep(double t, double dt) {
    // Right after the step the correction runs from -1 at t = 0 to 0 at t = dt; right before the
    // wrap it rises from 0 to 1. Subtracted from the saw, it makes both sides meet at 0.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

float Oscillator::Next(double hz) {
    const double dt = hz / kSampleRate;
    double value = 0.0;
    switch (wave_) {
        case Wave::Sine:
            value = std::sin(2.0 * kPi * phase_);
            break;
        case Wave::Triangle:
            value = 1.0 - 4.0 * std::abs(phase_ - 0.5);
            break;
        case Wave::Saw:
            value = 2.0 * phase_ - 1.0 - PolyBlep(phase_, dt);
            break;
        case Wave::Square: {
            value = phase_ < 0.5 ? 1.0 : -1.0;
            value += PolyBlep(phase_, dt);
            // The falling edge sits at phase 0.5, so the phase is shifted by half a cycle to bring
            // that edge to 0.
            value -= PolyBlep(std::fmod(phase_ + 0.5, 1.0), dt);
            break;
        }
    }
    phase_ += dt;
    phase_ -= std::floor(phase_);
    return static_cast<float>(value);
}

float Envelope::At(double t, double held) const {
    auto sustained = [this](double time) {
        // With Attack or Decay at zero, its branch is never entered for t >= 0, so neither
        // division sees a zero.
        if (time < Attack) {
            return time / Attack;
        }
        if (time < Attack + Decay) {
            return 1.0 - (1.0 - Sustain) * (time - Attack) / Decay;
        }
        return Sustain;
    };
    if (t < held) {
        return static_cast<float>(sustained(t));
    }
    if (Release <= 0.0 || t >= held + Release) {
        return 0.0f;
    }
    // The release starts from the level reached at `held`, so a note let go during its attack does
    // not jump. Squaring the fade leaves a quarter of that level halfway through.
    const double fade = 1.0 - (t - held) / Release;
    return static_cast<float>(sustained(held) * fade * fade);
}

void OnePole::SetCutoff(double hz) {
    coefficient_ = static_cast<float>(1.0 - std::exp(-2.0 * kPi * hz / kSampleRate));
}

float OnePole::LowPass(float x) {
    state_ += coefficient_ * (x - state_);
    return state_;
}

void StateVariable::Set(double cutoffHz, double resonance) {
    // The Chamberlin form is stable up to about a sixth of the sample rate.
    const double cutoff = std::clamp(cutoffHz, 20.0, kSampleRate / 6.0);
    // At the upper limit, 3675 Hz, the sine is 0.5 and f_ reaches 1. The filter state is
    // untouched, so the cutoff can be swept mid-sound.
    f_ = static_cast<float>(2.0 * std::sin(kPi * cutoff / kSampleRate));
    damping_ = static_cast<float>(std::clamp(2.0 - 2.0 * resonance, 0.1, 2.0));
}

void StateVariable::Process(float x) {
    // The order matters: low uses the previous band, high uses the new low, and band uses the new
    // high.
    low_ += f_ * band_;
    high_ = x - low_ - damping_ * band_;
    band_ += f_ * high_;
}

Bus::Bus(double seconds, bool wrap)
    : samples_(static_cast<std::size_t>(Samples(seconds)), 0.0f), wrap_(wrap) {}

void Bus::Add(double atSeconds, const Buffer& sound, float gain) {
    const long length = static_cast<long>(samples_.size());
    long index = Samples(atSeconds);
    for (const float sample : sound) {
        long target = index++;
        if (target >= length || target < 0) {
            if (!wrap_ || length == 0) {
                continue;
            }
            // With a length of 100, target 105 lands on 5 and -3 on 97.
            target = ((target % length) + length) % length;
        }
        samples_[static_cast<std::size_t>(target)] += sample * gain;
    }
}

void Bus::Mix(const Bus& other, float gain) {
    const std::size_t count = std::min(samples_.size(), other.samples_.size());
    for (std::size_t i = 0; i < count; ++i) {
        samples_[i] += other.samples_[i] * gain;
    }
}

void Bus::Echo(double delaySeconds, float feedback, float wet) {
    const std::size_t length = samples_.size();
    const std::size_t delay = static_cast<std::size_t>(Samples(delaySeconds));
    if (length == 0 || delay == 0 || delay >= length) {
        return;
    }
    Buffer echo(length, 0.0f);
    // Two laps round a wrapping bus let the echoes of the loop's end reach its start.
    const std::size_t laps = wrap_ ? 2 : 1;
    for (std::size_t n = 0; n < laps * length; ++n) {
        const std::size_t i = n % length;
        if (!wrap_ && i < delay) {
            continue;
        }
        const std::size_t from = (i + length - delay) % length;
        // Echoes feed back through their own buffer, so the dry samples stay intact until the last
        // loop. Feedback 0.3 and wet 0.35 put the first repeat at 0.105 of the original and the
        // second at 0.0315.
        echo[i] = (samples_[from] + echo[from]) * feedback;
    }
    for (std::size_t i = 0; i < length; ++i) {
        samples_[i] += echo[i] * wet;
    }
}

float Peak(const Buffer& samples) {
    float peak = 0.0f;
    for (const float sample : samples) {
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

void Normalize(Buffer& samples, float peak) {
    const float current = Peak(samples);
    if (current <= 0.0f) {
        return;
    }
    const float gain = peak / current;
    for (float& sample : samples) {
        sample *= gain;
    }
}

void SoftClip(Buffer& samples, float drive) {
    // Dividing by tanh(drive) keeps full scale at 1 and lifts quieter samples: at drive 1.4, 0.5
    // becomes about 0.68. Drive must not be zero.
    const float norm = std::tanh(drive);
    for (float& sample : samples) {
        sample = std::tanh(sample * drive) / norm;
    }
}

void FadeEdges(Buffer& samples, double inSeconds, double outSeconds) {
    const std::size_t count = samples.size();
    const std::size_t in = std::min(count, static_cast<std::size_t>(Samples(inSeconds)));
    const std::size_t out = std::min(count, static_cast<std::size_t>(Samples(outSeconds)));
    for (std::size_t i = 0; i < in; ++i) {
        samples[i] *= static_cast<float>(i) / static_cast<float>(in);
    }
    for (std::size_t i = 0; i < out; ++i) {
        samples[count - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
    }
}

}  // namespace soundgen
