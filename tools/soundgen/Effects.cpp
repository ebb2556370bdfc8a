// The game's sound effects. Frequent sounds (the lap coin, the player's gun, the gatling)
// are short and soft so that dozens a minute never tire the ear; rare ones (a new car level,
// a fight won) get a little fanfare.

#include <algorithm>
#include <cmath>
#include <functional>

#include "Catalogue.h"
#include "Instruments.h"

namespace soundgen::effects {

namespace {

// The buffer starts as silence and its length alone decides how long the loops below run, so a
// sound that has not died away by then is cut off, not faded.
Buffer Make(double seconds) {
    return Buffer(static_cast<std::size_t>(Samples(seconds)), 0.0f);
}

// Time comes from the index instead of a running sum, so rounding errors do not build up along the
// buffer.
double Time(std::size_t i) {
    return static_cast<double>(i) / kSampleRate;
}

// A tone gliding exponentially from `from` to `to` Hz over `glide` seconds, dying away at
// `decay` per second, softened by a low-pass at `cutoff`.
Buffer Glide(double from, double to, double glide, double seconds, Wave wave, double decay, double cutoff) {
    Buffer out = Make(seconds);
    Oscillator osc(wave);
    OnePole soften;
    soften.SetCutoff(cutoff);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        // k climbs from 0 to 1 during the glide and then stays at 1, so the pitch holds at `to`
        // for the rest of the sound.
        const double k = std::min(1.0, t / glide);
        // Equal times cover equal musical intervals: a glide from 260 to 880 Hz passes about 478
        // Hz halfway, not 570. Both ends must be above zero for the ratio and its power to make
        // sense; equal ends give a steady tone.
        const double hz = from * std::pow(to / from, k);
        // A 3 ms ramp from zero avoids the click of a sudden start.
        const double attack = std::min(1.0, t / 0.003);
        // The decay is per second, so it has to be chosen together with the length: 55 over 0.07 s
        // leaves about 2% at the end.
        out[i] = static_cast<float>(soften.LowPass(osc.Next(hz)) * std::exp(-t * decay) * attack);
    }
    return out;
}

// Noise through a band (high-pass at `low`, low-pass at `high`) with an exponential decay.
Buffer Hiss(std::uint32_t seed, double seconds, double low, double high, double decay,
            double attack = 0.002) {
    Buffer out = Make(seconds);
    Noise noise(seed);
    OnePole lowCut;
    lowCut.SetCutoff(low);
    OnePole highCut;
    highCut.SetCutoff(high);
    // Two low-pass stages in a row make the upper edge of the band fall off more steeply than one
    // would. They are separate objects because a filter carries its state from sample to sample.
    OnePole highCut2;
    highCut2.SetCutoff(high);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        const float band = highCut2.LowPass(highCut.LowPass(lowCut.HighPass(noise.Next())));
        // Attack and decay run on the same clock, so a slow attack costs level: with an attack of
        // 0.02 s and a decay of 9, the ramp completes when the decay is already at about 0.84.
        out[i] = static_cast<float>(band * std::exp(-t * decay) * std::min(1.0, t / attack));
    }
    return out;
}

// Noise swept through a resonant band-pass from `from` to `to` Hz: whooshes and roars.
Buffer Sweep(std::uint32_t seed, double seconds, double from, double to, double resonance,
             const std::function<double(double)>& envelope) {
    Buffer out = Make(seconds);
    Noise noise(seed);
    StateVariable filter;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        // The filter is retuned for every sample, and the sweep spans the whole sound, unlike
        // Glide, which can arrive early. From 500 to 2600 Hz it passes about 1140 Hz at the
        // midpoint.
        filter.Set(from * std::pow(to / from, t / seconds), resonance);
        filter.Process(noise.Next());
        // The envelope receives the position from 0 to 1, not seconds, so one shape fits any
        // length. Sweep adds no attack of its own: an envelope that does not start at 0 would
        // click.
        out[i] = static_cast<float>(filter.Band() * envelope(t / seconds));
    }
    return out;
}

// Notes one after another on a voice: arpeggios and jingles.
Buffer Run(const std::vector<double>& midi, double step, double held, double seconds,
           const std::function<Buffer(double hz, double held)>& voice, float gain = 1.0f) {
    Bus bus(seconds, false);
    for (std::size_t i = 0; i < midi.size(); ++i) {
        // Note i starts at i * step whatever `held` is, so notes ring over one another when the
        // voice outlasts the step, and a step of 0 stacks them into a chord. The bus length comes
        // from `seconds`, not from the notes, so it must leave room for the last tail.
        bus.Add(static_cast<double>(i) * step, voice(MidiToHz(midi[i]), held), gain);
    }
    return bus.Data();
}

// Sound is borrowed and must not be null. The callers keep the buffers in named locals so that
// they are still alive while Layer reads them.
struct Part {
    double At;
    const Buffer* Sound;
    float Gain;
};

// Several sounds placed on one bus of `seconds`.
Buffer Layer(double seconds, std::initializer_list<Part> parts) {
    Bus bus(seconds, false);
    for (const Part& part : parts) {
        // The gains set the balance between the parts and may go above 1; the final level of the
        // sound is the Peak in the catalogue.
        bus.Add(part.At, *part.Sound, part.Gain);
    }
    return bus.Data();
}

// The explosion shared by Dead, RocketHit and CannonHit: a long rumble, a 0.12 s crack and a
// falling sine thump. `depth` moves only the rumble's low-pass, so a higher value sounds brighter:
// 0.6 gives 1980 Hz and 1.0 gives 2700 Hz.
Buffer Boom(std::uint32_t seed, double seconds, double depth) {
    Buffer rumble = Hiss(seed, seconds, 40.0, 900.0 + 1800.0 * depth, 5.5);
    // The neighbouring seed gives the crack its own noise instead of a repeat of the rumble's
    // sequence.
    Buffer crack = Hiss(seed + 1, 0.12, 1200.0, 7000.0, 30.0);
    Buffer thump = Glide(110.0, 38.0, 0.25, seconds * 0.8, Wave::Sine, 6.0, 400.0);
    return Layer(seconds, {{0.0, &rumble, 1.0f}, {0.0, &crack, 0.5f}, {0.0, &thump, 1.3f}});
}

Buffer Zap(std::uint32_t seed, double seconds, double from, double to) {
    Buffer out = Make(seconds);
    Noise noise(seed);
    Oscillator buzz(Wave::Square);
    OnePole soften;
    soften.SetCutoff(3500.0);
    double gate = 1.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        // Index 0 passes this test too, so the starting value of gate is replaced at once. A draw
        // of 0 still leaves 0.35 of the level, so the buzz flickers without dropping out. The draw
        // comes from the same generator as the hiss, which ties both to one seed.
        if (i % 220 == 0) {
            gate = 0.35 + 0.65 * noise.Unit();  // the crackle: random flicker every 10 ms
        }
        const double hz = from * std::pow(to / from, t / seconds);
        const double value = buzz.Next(hz) * 0.5 + noise.Next() * 0.35;
        // The gate multiplies after the low-pass, so its jumps stay sharp and are heard as
        // crackle. Dividing the decay by the length brings any Zap to under 1% at its end,
        // whatever its duration.
        out[i] = static_cast<float>(soften.LowPass(static_cast<float>(value)) * gate *
                                    std::exp(-t * 5.0 / seconds));
    }
    return out;
}

Buffer Sparkle(std::uint32_t seed, double seconds, double baseMidi) {
    Bus bus(seconds, false);
    Noise pick(seed);
    const double scale[] = {0, 4, 7, 12, 16, 19, 24};
    for (int i = 0; i < 7; ++i) {
        // The table holds a major chord spread over two octaves, so whichever notes are drawn,
        // repeats included, they fit together. The % 7 keeps the index inside the table even for a
        // draw of exactly 1, where 7 wraps to 0.
        const double midi = baseMidi + scale[static_cast<int>(pick.Unit() * 7) % 7];
        // Dividing by 9, not 7, leaves room for the last bell to ring: in 0.9 s it starts at 0.6
        // s.
        bus.Add(i * seconds / 9.0, Bell(MidiToHz(midi), 0.05, 0.6), 0.35f);
    }
    return bus.Data();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Board and menus

Buffer ButtonClick() {
    // The pitch drop is over after 30 ms of the 70 ms, so the ear takes it as a pop and not as a
    // slide.
    Buffer pop = Glide(1500.0, 820.0, 0.03, 0.07, Wave::Sine, 55.0, 6000.0);
    Buffer tick = Hiss(101, 0.012, 2000.0, 8000.0, 300.0);
    return Layer(0.07, {{0.0, &pop, 1.0f}, {0.0, &tick, 0.25f}});
}

Buffer LapGoal() {
    // Plays at every car's every lap: a small, soft two-note coin chime.
    Buffer first = Bell(MidiToHz(91), 0.02, 0.35);
    Buffer second = Bell(MidiToHz(96), 0.05, 0.35);
    Buffer mix = Layer(0.45, {{0.0, &first, 0.6f}, {0.055, &second, 0.8f}});
    // A Bell rings for 0.9 s beyond its held time, so the second one is still at about a fifth of
    // its level when the 0.45 s mix ends. Without this fade the chime would stop with a click.
    FadeEdges(mix, 0.0, 0.1);
    return mix;
}

Buffer Merge() {
    Buffer bloop = Glide(260.0, 880.0, 0.14, 0.3, Wave::Sine, 9.0, 4000.0);
    // Exactly one octave below the bloop with the same glide time, so the two rise together and
    // are heard as one sound.
    Buffer body = Glide(130.0, 440.0, 0.14, 0.3, Wave::Triangle, 12.0, 2000.0);
    Buffer pop = Hiss(102, 0.03, 500.0, 5000.0, 90.0);
    Buffer chime = Bell(MidiToHz(88), 0.05, 0.5);
    return Layer(0.55, {{0.0, &pop, 0.6f}, {0.0, &bloop, 0.9f}, {0.0, &body, 0.4f}, {0.12, &chime, 0.35f}});
}

Buffer MergeNew() {
    Buffer arp = Run({72, 76, 79, 84, 88}, 0.075, 0.1, 1.3,
                     [](double hz, double held) { return Bell(hz, held, 0.8); });
    // The same chord an octave lower with the same step, so its four notes land together with the
    // first four of the arpeggio. Changing one step means changing the other.
    Buffer under =
        Run({60, 64, 67, 72}, 0.075, 0.5, 1.3, [](double hz, double held) { return Marimba(hz, held); });
    // Mixed in at 0.38 s, just after the last arpeggio note, which starts at 0.05 + 4 * 0.075 =
    // 0.35 s.
    Buffer shimmer = Sparkle(103, 0.9, 96);
    Buffer bloop = Glide(300.0, 900.0, 0.12, 0.25, Wave::Sine, 10.0, 4000.0);
    return Layer(1.3,
                 {{0.0, &bloop, 0.6f}, {0.05, &arp, 0.8f}, {0.05, &under, 0.5f}, {0.38, &shimmer, 0.6f}});
}

Buffer Swap() {
    // The squared sine starts and ends at zero with no slope, so the whoosh needs no fade at
    // either edge.
    return Sweep(104, 0.28, 500.0, 2600.0, 0.55,
                 [](double x) { return std::sin(kPi * x) * std::sin(kPi * x); });
}

Buffer OpenBox() {
    Buffer pop = Glide(240.0, 90.0, 0.06, 0.18, Wave::Sine, 18.0, 1500.0);
    Buffer burst = Hiss(105, 0.1, 600.0, 6000.0, 40.0);
    Buffer chime =
        Run({79, 83, 86, 91}, 0.06, 0.06, 0.9, [](double hz, double held) { return Bell(hz, held, 0.7); });
    return Layer(0.9, {{0.0, &pop, 1.0f}, {0.0, &burst, 0.6f}, {0.06, &chime, 0.6f}});
}

Buffer BoxDrop() {
    Buffer thump = Glide(150.0, 60.0, 0.08, 0.3, Wave::Sine, 14.0, 800.0);
    Buffer knock = Hiss(106, 0.08, 500.0, 1800.0, 45.0);
    // A second, smaller landing: higher, shorter and at about a third of the thump's gain, 0.16 s
    // after it.
    Buffer bounce = Glide(180.0, 90.0, 0.05, 0.15, Wave::Sine, 25.0, 800.0);
    return Layer(0.45, {{0.0, &thump, 1.0f}, {0.0, &knock, 0.7f}, {0.16, &bounce, 0.35f}});
}

Buffer LevelUp() {
    Bus bus(2.0, false);
    const std::vector<std::vector<double>> chords = {
        {60, 64, 67}, {65, 69, 72}, {67, 71, 74}, {72, 76, 79, 84}};
    const double at[] = {0.0, 0.22, 0.44, 0.7};
    const double held[] = {0.18, 0.18, 0.22, 0.9};
    // `chords`, `at` and `held` are matched by index, and the loop counts only the chords: a fifth
    // chord needs an entry in both other tables or they are read past their ends.
    for (std::size_t c = 0; c < chords.size(); ++c) {
        for (const double midi : chords[c]) {
            bus.Add(at[c], Brass(MidiToHz(midi), held[c]), 0.3f);
        }
        // Index 3 is the long final chord, which gets the deeper tom. The crash below repeats its
        // start time of 0.7 s, so the two must be moved together.
        bus.Add(at[c], Tom(c == 3 ? 90.0 : 120.0), 0.5f);
    }
    bus.Add(0.7, Crash(107), 0.25f);
    bus.Add(0.75, Sparkle(108, 1.0, 96), 0.5f);
    return bus.Data();
}

Buffer Reward() {
    // A step of 0 starts all three notes at once, which turns Run into a chord player.
    Buffer chord =
        Run({76, 79, 84}, 0.0, 0.3, 1.0, [](double hz, double held) { return Bell(hz, held, 0.6); });
    Buffer sparkle = Sparkle(109, 0.8, 91);
    // x * (1 - x) * 4 is zero at both ends and exactly 1 in the middle, at 0.2 s, so the chord at
    // 0.1 s enters while the swell is still rising.
    Buffer swell = Sweep(110, 0.4, 1500.0, 5000.0, 0.3, [](double x) { return x * (1.0 - x) * 4.0; });
    return Layer(1.0, {{0.0, &swell, 0.4f}, {0.1, &chord, 0.6f}, {0.15, &sparkle, 0.7f}});
}

Buffer CoinCollect() {
    Bus bus(0.8, false);
    for (int i = 0; i < 8; ++i) {
        // Even coins play 91 and odd ones 96, and the gain falls from 0.45 to 0.24 over the eight.
        // It would reach zero at index 15 and turn negative after that, so a longer run needs a
        // smaller step.
        bus.Add(i * 0.055, Bell(MidiToHz(i % 2 ? 96 : 91), 0.02, 0.3), 0.45f - 0.03f * static_cast<float>(i));
    }
    return bus.Data();
}

Buffer Denied() {
    Buffer first = Glide(330.0, 300.0, 0.1, 0.12, Wave::Square, 10.0, 900.0);
    Buffer second = Glide(250.0, 220.0, 0.1, 0.16, Wave::Square, 10.0, 900.0);
    // The first buzz lasts 0.12 s, so the second begins 10 ms after it has ended and the two stay
    // distinct.
    Buffer mix = Layer(0.32, {{0.0, &first, 0.8f}, {0.13, &second, 0.8f}});
    FadeEdges(mix, 0.002, 0.03);
    return mix;
}

Buffer WheelTick() {
    Buffer tick = Glide(2400.0, 1600.0, 0.01, 0.03, Wave::Triangle, 120.0, 7000.0);
    // The decay still leaves about 3% after 30 ms, and the fade takes it to zero. Glide has its
    // own attack, hence no fade-in here.
    FadeEdges(tick, 0.0, 0.005);
    return tick;
}

Buffer UfoHum() {
    // Two seconds that loop: every frequency and wobble completes whole cycles in the loop.
    Buffer out = Make(2.0);
    Oscillator low(Wave::Sine);
    Oscillator fifth(Wave::Sine);
    Oscillator high(Wave::Triangle);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        // In 2 s the wobble completes 8 cycles and the wah 1, while the tones complete 220, 330
        // and 1760. Any new rate must be a multiple of 0.5 Hz, or the wave jumps where the loop
        // restarts.
        const double wobble = 1.0 + 0.5 * std::sin(2.0 * kPi * 4.0 * t);
        const double wah = 0.5 + 0.5 * std::sin(2.0 * kPi * 0.5 * t);
        const double value =
            low.Next(110.0) * 0.6 * wobble + fifth.Next(165.0) * 0.3 + high.Next(880.0) * 0.12 * wah;
        // No attack or decay is applied here: either would be heard as a dip every two seconds.
        out[i] = static_cast<float>(value);
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Fight

Buffer Dead() {
    // The longest of the three booms, with the rumble low-passed at 2340 Hz.
    return Boom(120, 0.8, 0.8);
}

Buffer PlayerShot() {
    // Fires several times a second while a finger is down: a light, rounded "pew".
    Buffer pew = Glide(1250.0, 520.0, 0.06, 0.09, Wave::Square, 30.0, 2600.0);
    Buffer puff = Hiss(121, 0.03, 800.0, 4000.0, 100.0);
    Buffer mix = Layer(0.09, {{0.0, &pew, 0.8f}, {0.0, &puff, 0.25f}});
    // The pew still has about 7% of its level at 0.09 s, so the last 20 ms are faded to keep rapid
    // fire from clicking.
    FadeEdges(mix, 0.001, 0.02);
    return mix;
}

Buffer MissileWarning() {
    Buffer high = Glide(988.0, 988.0, 0.1, 0.13, Wave::Square, 4.0, 2200.0);
    Buffer low = Glide(740.0, 740.0, 0.1, 0.13, Wave::Square, 4.0, 2200.0);
    // With a decay of 4 a beep is still at about 0.6 when its 0.13 s are over, so both are faded
    // before the mix. Fading the mix instead would miss them: the second beep ends at 0.28 s, and
    // the rest up to 0.36 s is silence.
    FadeEdges(high, 0.004, 0.02);
    FadeEdges(low, 0.004, 0.02);
    // A little silence at the end: the game plays it three times in a row.
    return Layer(0.36, {{0.0, &high, 0.8f}, {0.15, &low, 0.8f}});
}

Buffer CoinPickup() {
    Buffer first = Glide(MidiToHz(83), MidiToHz(83), 0.1, 0.06, Wave::Square, 20.0, 3000.0);
    Buffer second = Glide(MidiToHz(88), MidiToHz(88), 0.1, 0.16, Wave::Square, 14.0, 3000.0);
    // The first note ends inside the mix, at 0.06 s, and needs a fade of its own. The second
    // reaches the end of the mix, so the fade on the mix below takes care of it.
    FadeEdges(first, 0.002, 0.01);
    Buffer mix = Layer(0.2, {{0.0, &first, 0.6f}, {0.05, &second, 0.6f}});
    FadeEdges(mix, 0.0, 0.03);
    return mix;
}

Buffer DiamondPickup() {
    Buffer gem =
        Run({88, 95, 100}, 0.045, 0.05, 0.6, [](double hz, double held) { return Bell(hz, held, 1.0); });
    Buffer shimmer = Hiss(122, 0.3, 5000.0, 9000.0, 9.0, 0.02);
    return Layer(0.6, {{0.0, &gem, 0.7f}, {0.02, &shimmer, 0.25f}});
}

Buffer PowerUp() {
    // Vibrato is 0 because these notes last only 0.17 s, while Lead lets vibrato in after 0.15 s.
    // The last of the seven starts at 0.3 s.
    Buffer arp = Run({60, 64, 67, 72, 76, 79, 84}, 0.05, 0.05, 0.75,
                     [](double hz, double held) { return Lead(hz, held, Wave::Square, 2600.0, 0.0); });
    Buffer swell = Sweep(123, 0.45, 400.0, 4000.0, 0.5, [](double x) { return std::sin(kPi * x); });
    return Layer(0.75, {{0.0, &swell, 0.35f}, {0.0, &arp, 0.55f}});
}

Buffer FightWin() {
    Bus bus(2.4, false);
    const double melody[] = {67, 72, 76, 79, 76, 79, 84};
    const double at[] = {0.0, 0.12, 0.24, 0.36, 0.6, 0.72, 0.9};
    const double held[] = {0.1, 0.1, 0.1, 0.2, 0.1, 0.15, 1.0};
    // The three tables are read by the same index and the count is written out, so a change to the
    // melody touches all of them and this 7.
    for (int i = 0; i < 7; ++i) {
        bus.Add(at[i], Brass(MidiToHz(melody[i]), held[i]), 0.45f);
    }
    // The chord, the crash and the kick share 0.9 s with the last melody note; moving that note in
    // `at` means moving them as well.
    for (const double midi : {60.0, 64.0, 67.0}) {
        bus.Add(0.9, Brass(MidiToHz(midi), 1.0), 0.22f);
    }
    bus.Add(0.9, Crash(124), 0.3f);
    bus.Add(0.9, Kick(), 0.6f);
    bus.Add(1.0, Sparkle(125, 1.2, 96), 0.5f);
    return bus.Data();
}

Buffer FightLose() {
    // Halving the frequency puts the falling semitones an octave lower than the numbers say. A
    // Brass note runs 0.2 s past `held`, so neighbours overlap slightly.
    return Run({67, 66, 65, 64}, 0.28, 0.22, 1.6,
               [](double hz, double held) { return Brass(hz * 0.5, held); });
}

// Drone weapons: each has its own colour of sound, like its shots on screen.

Buffer GatlingFire() {
    Buffer tick = Hiss(130, 0.05, 1200.0, 5000.0, 80.0);
    Buffer thud = Glide(400.0, 160.0, 0.03, 0.05, Wave::Sine, 60.0, 1500.0);
    // Both parts are down to about 5% or less at 50 ms, which lets the shot be this short.
    return Layer(0.05, {{0.0, &tick, 0.7f}, {0.0, &thud, 0.6f}});
}

Buffer GatlingHit() {
    Buffer tick = Hiss(131, 0.04, 2500.0, 8000.0, 120.0);
    FadeEdges(tick, 0.0, 0.01);
    return tick;
}

Buffer ShotgunFire() {
    Buffer blast = Hiss(132, 0.3, 200.0, 3500.0, 14.0);
    Buffer boom = Glide(160.0, 55.0, 0.1, 0.25, Wave::Sine, 14.0, 600.0);
    Buffer rack = Hiss(133, 0.04, 1500.0, 6000.0, 60.0);
    // The rack comes at 0.3 s, just as the blast has run out, so it is heard as a separate action.
    return Layer(0.42, {{0.0, &blast, 0.8f}, {0.0, &boom, 1.0f}, {0.3, &rack, 0.3f}});
}

Buffer ShotgunHit() {
    return Hiss(134, 0.09, 300.0, 2500.0, 40.0);
}

Buffer RocketFire() {
    // Full ramp after an eighth of the sound, about 60 ms, then a straight fall to zero: a quick
    // ignition and a long fade into the distance.
    Buffer launch =
        Sweep(135, 0.5, 300.0, 2400.0, 0.4, [](double x) { return std::min(1.0, x * 8.0) * (1.0 - x); });
    Buffer thump = Glide(120.0, 60.0, 0.1, 0.2, Wave::Sine, 14.0, 500.0);
    return Layer(0.5, {{0.0, &thump, 0.7f}, {0.0, &launch, 1.0f}});
}

Buffer RocketHit() {
    return Boom(136, 0.6, 0.6);
}

Buffer EmpFire() {
    Buffer charge = Glide(300.0, 1400.0, 0.25, 0.35, Wave::Saw, 2.0, 2500.0);
    Buffer zap = Zap(137, 0.35, 900.0, 150.0);
    // The zap enters at 0.2 s, while the charge is still climbing to its top at 0.25 s, so the
    // build-up runs into the discharge without a gap.
    Buffer mix = Layer(0.6, {{0.0, &charge, 0.35f}, {0.2, &zap, 0.8f}});
    FadeEdges(mix, 0.005, 0.05);
    return mix;
}

Buffer EmpHit() {
    return Zap(138, 0.18, 1200.0, 400.0);
}

Buffer FlamethrowerFire() {
    // 1 - x * x holds the level up for long, still 0.75 at the midpoint, and ends at zero. The
    // sine adds 9 flutters per sound, 20 a second at this length, moving the level between half
    // and full.
    return Sweep(139, 0.45, 250.0, 900.0, 0.15, [](double x) {
        return std::min(1.0, x * 6.0) * (1.0 - x * x) * (0.75 + 0.25 * std::sin(2.0 * kPi * 9.0 * x));
    });
}

Buffer FlamethrowerHit() {
    return Hiss(140, 0.16, 1800.0, 7000.0, 20.0, 0.01);
}

Buffer FrozenFire() {
    Buffer chime =
        Run({96, 100, 103}, 0.03, 0.03, 0.45, [](double hz, double held) { return Bell(hz, held, 1.2); });
    // Unlike most sweeps here it falls, from 6000 to 3000 Hz, with its ramp complete after 30 ms.
    Buffer frost =
        Sweep(141, 0.3, 6000.0, 3000.0, 0.5, [](double x) { return (1.0 - x) * std::min(1.0, x * 10.0); });
    return Layer(0.45, {{0.0, &frost, 0.4f}, {0.0, &chime, 0.6f}});
}

Buffer FrozenHit() {
    Buffer crack = Hiss(142, 0.05, 3000.0, 9000.0, 70.0);
    Buffer glass = Bell(MidiToHz(103), 0.02, 1.5);
    return Layer(0.35, {{0.0, &crack, 0.6f}, {0.0, &glass, 0.5f}});
}

Buffer ThunderFire() {
    Buffer zap = Zap(143, 0.42, 1800.0, 200.0);
    Buffer rumble = Hiss(144, 0.45, 60.0, 700.0, 7.0);
    // The rumble follows the zap by 50 ms, and its 0.45 s then end exactly with the mix.
    return Layer(0.5, {{0.0, &zap, 0.8f}, {0.05, &rumble, 0.6f}});
}

Buffer ThunderHit() {
    return Zap(145, 0.25, 2500.0, 700.0);
}

Buffer CannonFire() {
    Buffer boom = Glide(130.0, 38.0, 0.2, 0.55, Wave::Sine, 6.0, 500.0);
    Buffer blast = Hiss(146, 0.35, 80.0, 1800.0, 10.0);
    return Layer(0.6, {{0.0, &boom, 1.2f}, {0.0, &blast, 0.8f}});
}

Buffer CannonHit() {
    // The greatest depth of the three booms, so its rumble is the brightest.
    return Boom(147, 0.7, 1.0);
}

}  // namespace soundgen::effects
