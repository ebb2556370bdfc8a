// The music: one relaxed theme for the board and four driving fight tracks.
//
// Every track is 16 bars of 4/4 rendered on wrapping buses, so the tails of the last bar
// (cymbals, echoes, releases) sound again at the start and the loop has no seam. Drum and
// bass lines are written as 16-step patterns, one character per sixteenth note.

#include <algorithm>
#include <cmath>
#include <string_view>

#include "Catalogue.h"
#include "Instruments.h"

namespace soundgen::music {

namespace {

// MainTheme indexes its 16-chord progression directly by bar, and Render restarts the lead at beat
// 32, so a new bar count means rewriting both.
constexpr int kBars = 16;
constexpr int kSteps = 16;  // sixteenth notes per bar

// Turns musical positions into seconds. At 150 BPM a beat is 0.4 s, so StepAt(1, 6) is beat 5.5,
// or 2.2 s, and the 64 beats of a track last 25.6 s.
struct Song {
    double Bpm;
    double Beat() const { return 60.0 / Bpm; }
    double Length() const { return kBars * 4 * Beat(); }
    double At(double beat) const { return beat * Beat(); }
    double StepAt(int bar, int step) const { return At(bar * 4.0 + step / 4.0); }
};

// A triad as MIDI numbers, not frequencies; callers pass each note through MidiToHz. With Root 57
// and Minor set, Notes(-1) gives 45, 48 and 52.
struct Chord {
    int Root;  // MIDI note of the root in the octave the pad plays
    bool Minor;
    std::vector<double> Notes(int octaveShift = 0) const {
        const int base = Root + 12 * octaveShift;
        return {static_cast<double>(base), static_cast<double>(base + (Minor ? 3 : 4)),
                static_cast<double>(base + 7)};
    }
};

// Melody adds the start beat and the tonic, so one tune can be placed later or in another octave
// unchanged. Pitch 12 over tonic 57 is MIDI 69, which is 440 Hz.
struct Note {
    double Beat;    // from the start of the melody
    int Pitch;      // semitones above the melody's tonic
    double Length;  // in beats
};

// One drum voice along a pattern: 'x' a full hit, 'o' a soft one, anything else a rest.
void Drums(Bus& bus, const Song& song, int bar, std::string_view pattern, const Buffer& hit, float gain) {
    for (int step = 0; step < kSteps && step < static_cast<int>(pattern.size()); ++step) {
        if (pattern[static_cast<std::size_t>(step)] == 'x') {
            bus.Add(song.StepAt(bar, step), hit, gain);
        } else if (pattern[static_cast<std::size_t>(step)] == 'o') {
            bus.Add(song.StepAt(bar, step), hit, gain * 0.45f);
        }
    }
}

// A bass line along a pattern: 'r' root, 'f' fifth, 'o' octave, '-' holds the note before.
template <typename Voice>
void BassLine(Bus& bus, const Song& song, int bar, int root, std::string_view pattern, Voice voice,
              float gain) {
    // Every step is read without a length check, so the pattern must have at least 16 characters,
    // unlike the ones given to Drums.
    for (int step = 0; step < kSteps; ++step) {
        const char c = pattern[static_cast<std::size_t>(step)];
        // A '-' met here was already counted into the note before it. Holds stop at the bar line,
        // so a '-' that opens a pattern is silent instead of extending the previous bar's last
        // note.
        if (c != 'r' && c != 'f' && c != 'o') {
            continue;
        }
        // In "r-----r-f-----o-" the first note counts six steps, or 1.5 beats, and is held for 90%
        // of that, which leaves a short gap before the next one.
        int length = 1;
        while (step + length < kSteps && pattern[static_cast<std::size_t>(step + length)] == '-') {
            ++length;
        }
        const int midi = root + (c == 'f' ? 7 : c == 'o' ? 12 : 0);
        bus.Add(song.StepAt(bar, step), voice(MidiToHz(midi), song.At(length / 4.0) * 0.9), gain);
    }
}

// Renders each note afresh through `voice`, a callable taking frequency and held seconds, and sums
// it onto the bus. Overlapping notes add up, and a tail that runs past the end wraps if the bus
// does.
template <typename Voice>
void Melody(Bus& bus, const Song& song, double startBeat, int tonic, const std::vector<Note>& notes,
            Voice voice, float gain) {
    for (const Note& note : notes) {
        bus.Add(song.At(startBeat + note.Beat),
                voice(MidiToHz(tonic + note.Pitch), song.At(note.Length) * 0.92), gain);
    }
}

// Works on a copy of the bus, so the mix itself stays as it was. The offset goes first because
// removing it shifts the peak that Normalize measures.
Buffer Master(Bus& mix, float drive) {
    Buffer out = mix.Data();
    // Remove any offset so the loop sits centred (a steady offset wastes headroom and clicks
    // when the music starts or stops).
    double mean = 0.0;
    for (const float sample : out) {
        mean += sample;
    }
    mean /= static_cast<double>(std::max<std::size_t>(1, out.size()));
    for (float& sample : out) {
        sample -= static_cast<float>(mean);
    }
    // Scaling to a peak of 1 first makes the saturation depend on `drive` alone, not on how loud
    // the buses summed. SoftClip maps 1 to 1, so the result still peaks at 1.
    Normalize(out, 1.0f);
    SoftClip(out, drive);
    return out;
}

// ---------------------------------------------------------------------------------------------
// The fight tracks share one arrangement: four-on-the-floor drums, a driving bass, chords
// and a lead that states its 8-bar tune twice (the second time doubled an octave down).

struct FightTrack {
    double Bpm;
    int Tonic;                  // MIDI tonic of the lead
    // Must not be empty: Render takes the bar number modulo its size.
    std::vector<Chord> Chords;  // one per bar, repeated over the 16 bars
    std::vector<Note> Tune;     // 8 bars
    // The five patterns are views, so their text must outlive the track; the literals used below
    // do. Bass needs the full 16 steps.
    std::string_view Kick;
    std::string_view Snare;
    std::string_view Hats;
    std::string_view OpenHats;
    std::string_view Bass;
    enum class Rhythm { Chug, Stabs, Arpeggio, Strum } Guitar;
    enum class Voice { SawLead, SquareLead, Pluck } LeadVoice;
    double BassCutoff;
};

// Gives each part its own wrapping bus, so the lead can take an echo while the drums and bass stay
// dry, and one gain per part sets the balance.
Buffer Render(const FightTrack& track) {
    const Song song{track.Bpm};
    const double length = song.Length();
    Bus drums(length, true);
    Bus bass(length, true);
    Bus chords(length, true);
    Bus lead(length, true);

    // Drum hits are identical each time, so they are rendered once here and reused; pitched notes
    // are rendered one by one further down.
    const Buffer kick = Kick();
    const Buffer snare = Snare();
    const Buffer clap = Clap();
    const Buffer hat = HiHat(false);
    const Buffer open = HiHat(true);
    const Buffer crash = Crash();

    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = track.Chords[static_cast<std::size_t>(bar) % track.Chords.size()];
        // True in bars 7 and 15, the last of each 8-bar half, so the snare fill leads into the
        // crash and the tune's restart.
        const bool fill = bar % 8 == 7;
        Drums(drums, song, bar, track.Kick, kick, 1.0f);
        Drums(drums, song, bar, fill ? std::string_view("....x.......xoxx") : track.Snare, snare, 0.6f);
        Drums(drums, song, bar, track.Snare, clap, 0.2f);
        Drums(drums, song, bar, track.Hats, hat, 0.22f);
        Drums(drums, song, bar, track.OpenHats, open, 0.16f);
        if (bar % 8 == 0) {
            drums.Add(song.StepAt(bar, 0), crash, 0.35f);
        }

        // Two octaves under the chord: root 57 becomes 33, which is 55 Hz.
        const int bassRoot = chord.Root - 24;
        BassLine(
            bass, song, bar, bassRoot, track.Bass,
            [&](double hz, double held) { return SynthBass(hz, held, track.BassCutoff); }, 0.9f);

        const double barStart = song.StepAt(bar, 0);
        const double hz = MidiToHz(chord.Root - 12);
        switch (track.Guitar) {
            case FightTrack::Rhythm::Chug:
                for (int step = 0; step < kSteps; step += 2) {
                    const bool accent = step == 0 || step == 6 || step == 12;
                    chords.Add(song.StepAt(bar, step), PowerChord(hz, song.At(0.4), 2200.0, !accent),
                               accent ? 0.5f : 0.35f);
                }
                break;
            case FightTrack::Rhythm::Stabs:
                // The stabs fall on beats 0, 1.5 and 2.5 of the bar. The first is held 1.25 beats
                // and the others 0.75, so each is released before the next one starts.
                for (const int step : {0, 6, 10}) {
                    chords.Add(song.StepAt(bar, step), PowerChord(hz, song.At(step == 0 ? 1.25 : 0.75)),
                               0.45f);
                }
                break;
            case FightTrack::Rhythm::Arpeggio: {
                const std::vector<double> notes = chord.Notes(0);
                const int order[] = {0, 1, 2, 1, 0, 2, 1, 2};
                for (int step = 0; step < kSteps; ++step) {
                    // The second half of the bar repeats the figure an octave higher. For a major
                    // chord on 60, step 3 plays 64 and step 11 plays 76.
                    const double midi =
                        notes[static_cast<std::size_t>(order[step % 8])] + (step >= 8 ? 12 : 0);
                    // Steps stay below 31, so step + 31 * bar gives every pluck in the track a
                    // different seed.
                    chords.Add(
                        song.StepAt(bar, step),
                        Pluck(MidiToHz(midi), song.At(0.2), 0.8, static_cast<std::uint32_t>(step + 31 * bar)),
                        0.3f);
                }
                std::vector<double> pad;
                for (const double n : chord.Notes(-1)) {
                    pad.push_back(MidiToHz(n));
                }
                chords.Add(barStart, Pad(pad, song.At(3.8), 1800.0), 0.45f);
                break;
            }
            case FightTrack::Rhythm::Strum:
                chords.Add(barStart, PowerChord(hz, song.At(1.8)), 0.4f);
                chords.Add(song.StepAt(bar, 10), PowerChord(hz, song.At(1.2)), 0.3f);
                break;
        }
    }

    auto leadVoice = [&](double hz, double held) {
        switch (track.LeadVoice) {
            case FightTrack::Voice::SawLead:
                return Lead(hz, held, Wave::Saw, 3200.0);
            case FightTrack::Voice::SquareLead:
                return Lead(hz, held, Wave::Square, 2800.0);
            case FightTrack::Voice::Pluck:
                break;
        }
        return Pluck(hz, held, 0.7);
    };
    Melody(lead, song, 0.0, track.Tonic, track.Tune, leadVoice, 0.5f);
    // Beat 32 is the start of bar 8, so the 8-bar tune runs again over the second half. The
    // quieter copy an octave down plays together with this pass.
    Melody(lead, song, 32.0, track.Tonic, track.Tune, leadVoice, 0.5f);
    Melody(lead, song, 32.0, track.Tonic - 12, track.Tune, leadVoice, 0.3f);
    // Three sixteenths of delay. It must come after the melodies, since Echo only repeats what the
    // bus already holds.
    lead.Echo(song.At(0.75), 0.3f, 0.35f);

    Bus mix(length, true);
    mix.Mix(drums, 0.8f);
    mix.Mix(bass, 0.8f);
    mix.Mix(chords, 0.6f);
    mix.Mix(lead, 0.75f);
    return Master(mix, 1.4f);
}

}  // namespace

// ---------------------------------------------------------------------------------------------

Buffer MainTheme() {
    // Cheerful and relaxed: marimba arpeggios, a soft pad, a plucked tune, brushed drums.
    const Song song{104.0};
    const double length = song.Length();
    // One chord per bar, indexed without wrapping, so there must be at least kBars entries.
    const std::vector<Chord> progression = {
        {60, false}, {57, true},  {53, false}, {55, false}, {60, false}, {52, true},
        {53, false}, {55, false}, {53, false}, {55, false}, {52, true},  {57, true},
        {53, false}, {55, false}, {60, false}, {55, false},
    };
    // Unlike the fight tunes, this one fills the whole loop: the last note starts at beat 63 and
    // lasts one beat, ending at 64.
    const std::vector<Note> tune = {
        {0, 16, 1},     {1, 19, 1},  {2, 21, .5}, {2.5, 19, .5}, {3, 16, 1},     {4, 12, 1.5},
        {5.5, 16, .5},  {6, 14, 1},  {7, 12, 1},  {8, 9, 1},     {9, 12, 1},     {10, 17, 1.5},
        {11.5, 16, .5}, {12, 14, 2}, {14, 11, 1}, {15, 7, 1},    {16, 16, 1},    {17, 19, 1},
        {18, 24, 1},    {19, 23, 1}, {20, 19, 2}, {22, 16, 1},   {23, 14, 1},    {24, 17, 1},
        {25, 16, 1},    {26, 14, 1}, {27, 12, 1}, {28, 14, 3},   {32, 21, 1.5},  {33.5, 19, .5},
        {34, 17, 1},    {35, 16, 1}, {36, 14, 1}, {37, 16, .5},  {37.5, 17, .5}, {38, 19, 2},
        {40, 19, 1},    {41, 16, 1}, {42, 11, 1}, {43, 16, 1},   {44, 12, 2},    {46, 16, 1},
        {47, 21, 1},    {48, 21, 1}, {49, 19, 1}, {50, 17, 1},   {51, 12, 1},    {52, 14, 1.5},
        {53.5, 16, .5}, {54, 19, 2}, {56, 16, 1}, {57, 14, 1},   {58, 12, 2},    {60, 7, 1},
        {61, 11, 1},    {62, 14, 1}, {63, 11, 1},
    };

    Bus drums(length, true);
    Bus bass(length, true);
    Bus keys(length, true);
    Bus lead(length, true);
    const Buffer kick = Kick(0.4f);
    const Buffer clap = Clap();
    const Buffer shaker = Shaker();
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = progression[static_cast<std::size_t>(bar)];
        Drums(drums, song, bar, "x.......x.....o.", kick, 0.7f);
        Drums(drums, song, bar, "....x.......x...", clap, 0.22f);
        Drums(drums, song, bar, "o.x.o.x.o.x.o.x.", shaker, 0.35f);
        BassLine(bass, song, bar, chord.Root - 24, "r-----r-f-----o-", SoftBass, 0.9f);

        std::vector<double> pad;
        for (const double n : chord.Notes(-1)) {
            pad.push_back(MidiToHz(n));
        }
        keys.Add(song.StepAt(bar, 0), Pad(pad, song.At(3.9), 1100.0), 0.35f);
        const std::vector<double> notes = chord.Notes(0);
        // Climbs to the octave and falls back in eighth notes. Over the first chord, root 60, that
        // is 60, 64, 67, 72, 67, 64, 67, 64.
        const double arp[] = {notes[0], notes[1], notes[2], notes[0] + 12,
                              notes[2], notes[1], notes[2], notes[1]};
        for (int i = 0; i < 8; ++i) {
            keys.Add(song.StepAt(bar, i * 2), Marimba(MidiToHz(arp[i]), song.At(0.4)), 0.3f);
        }
    }
    Melody(
        lead, song, 0.0, 60, tune, [](double hz, double held) { return Pluck(hz, held, 0.65); }, 0.6f);
    Melody(
        lead, song, 0.0, 72, tune, [](double hz, double held) { return Bell(hz, held, 0.3); }, 0.08f);
    lead.Echo(song.At(0.75), 0.28f, 0.3f);

    Bus mix(length, true);
    mix.Mix(drums, 0.7f);
    mix.Mix(bass, 0.7f);
    mix.Mix(keys, 0.7f);
    mix.Mix(lead, 0.8f);
    return Master(mix, 1.1f);
}

// Designated initializers must follow the order in which FightTrack declares its fields. The final
// 'or' of the bass pattern puts a root on the last sixteenth, right before the next bar's
// downbeat.
Buffer FatalityRacer() {
    FightTrack track{
        .Bpm = 150.0,
        .Tonic = 57,
        .Chords = {{57, true}, {53, false}, {60, false}, {55, false}},
        .Tune = {{0, 12, .5},   {.5, 15, .5},   {1, 19, .5},    {1.5, 17, .5}, {2, 15, 1},
                 {3, 12, .5},   {3.5, 10, .5},  {4, 12, 1.5},   {5.5, 15, .5}, {6, 17, 1},
                 {7, 15, .5},   {7.5, 12, .5},  {8, 10, .5},    {8.5, 12, .5}, {9, 15, .5},
                 {9.5, 17, .5}, {10, 19, 1},    {11, 15, 1},    {12, 14, 1},   {13, 10, 1},
                 {14, 7, 1},    {15, 10, .5},   {15.5, 14, .5}, {16, 12, .5},  {16.5, 15, .5},
                 {17, 19, .5},  {17.5, 17, .5}, {18, 15, 1},    {19, 12, .5},  {19.5, 10, .5},
                 {20, 12, 1.5}, {21.5, 15, .5}, {22, 17, 1},    {23, 15, .5},  {23.5, 12, .5},
                 {24, 15, .5},  {24.5, 19, .5}, {25, 24, 1},    {26, 22, .5},  {26.5, 19, .5},
                 {27, 15, 1},   {28, 14, 1.5},  {29.5, 17, .5}, {30, 19, 2}},
        .Kick = "x...x...x...x...",
        .Snare = "....x.......x...",
        .Hats = "x.x.x.x.x.x.x.x.",
        .OpenHats = "..x...x...x...x.",
        .Bass = "r.o.r.o.r.o.r.or",
        .Guitar = FightTrack::Rhythm::Stabs,
        .LeadVoice = FightTrack::Voice::SawLead,
        .BassCutoff = 1100.0,
    };
    return Render(track);
}

namespace {

// "Lets Rock" and its first version share the tune and the chords.
const std::vector<Chord> kRockChords = {{52, true}, {48, false}, {55, false}, {50, false}};
// Spans 32 beats, the last note running from 31 to 32, because Render starts the second pass at
// beat 32. Both tables are filled during static initialization, so the tracks that use them must
// not be rendered from another file's static initializer.
const std::vector<Note> kRockTune = {
    {0, 12, 1},     {1, 10, .5}, {1.5, 7, .5}, {2, 10, 1},    {3, 12, 1},   {4, 15, 1.5},   {5.5, 14, .5},
    {6, 12, 1},     {7, 10, 1},  {8, 7, .5},   {8.5, 10, .5}, {9, 12, 1},   {10, 15, 1},    {11, 14, .5},
    {11.5, 12, .5}, {12, 14, 2}, {14, 10, 1},  {15, 7, 1},    {16, 12, .5}, {16.5, 12, .5}, {17, 15, 1},
    {18, 17, 1},    {19, 15, 1}, {20, 19, 2},  {22, 17, 1},   {23, 15, 1},  {24, 14, 1},    {25, 12, 1},
    {26, 10, 1},    {27, 12, 1}, {28, 14, 3},  {31, 7, 1},
};

}  // namespace

// The lead's tonic, 64, lies an octave above the first chord root, 52. The bass holds each note
// for two steps, which puts it on the same eighth-note grid as the chugging chords.
Buffer LetsRock() {
    FightTrack track{
        .Bpm = 140.0,
        .Tonic = 64,
        .Chords = kRockChords,
        .Tune = kRockTune,
        .Kick = "x...x...x...x...",
        .Snare = "....x.......x...",
        .Hats = "x.x.x.x.x.x.x.x.",
        .OpenHats = "......x.......x.",
        .Bass = "r-r-r-r-r-r-o-r-",
        .Guitar = FightTrack::Rhythm::Chug,
        .LeadVoice = FightTrack::Voice::SquareLead,
        .BassCutoff = 900.0,
    };
    return Render(track);
}

// At 128 BPM the 16 bars last exactly 30 s. The bass pattern holds four steps per note, one note a
// beat, against two steps in LetsRock.
Buffer LetsRockFirstVersion() {
    // The early take: slower, a clean plucked lead over open chords and a looser beat.
    FightTrack track{
        .Bpm = 128.0,
        .Tonic = 64,
        .Chords = kRockChords,
        .Tune = kRockTune,
        .Kick = "x.....x.x.......",
        .Snare = "....x.......x...",
        .Hats = "x.x.x.x.x.x.x.x.",
        .OpenHats = "..............x.",
        .Bass = "r---r---f---r---",
        .Guitar = FightTrack::Rhythm::Strum,
        .LeadVoice = FightTrack::Voice::Pluck,
        .BassCutoff = 800.0,
    };
    return Render(track);
}

// Closed hats strike on all sixteen steps, in line with the plucked arpeggio, which also plays one
// note per sixteenth.
Buffer Unbreakable() {
    FightTrack track{
        .Bpm = 145.0,
        .Tonic = 62,
        .Chords = {{62, true}, {58, false}, {53, false}, {60, false}},
        .Tune = {{0, 7, 2},   {2, 5, 1},    {3, 3, 1},   {4, 2, 2},   {6, 3, 1},  {7, 5, 1},
                 {8, 7, 1.5}, {9.5, 8, .5}, {10, 7, 1},  {11, 3, 1},  {12, 5, 3}, {15, 2, 1},
                 {16, 7, 2},  {18, 10, 1},  {19, 12, 1}, {20, 10, 2}, {22, 8, 1}, {23, 7, 1},
                 {24, 8, 1},  {25, 7, 1},   {26, 5, 1},  {27, 3, 1},  {28, 5, 2}, {30, 7, 2}},
        .Kick = "x...x...x...x...",
        .Snare = "....x.......x...",
        .Hats = "xxxxxxxxxxxxxxxx",
        .OpenHats = "..x...x...x...x.",
        .Bass = "r.r.r.r.r.r.r.o.",
        .Guitar = FightTrack::Rhythm::Arpeggio,
        .LeadVoice = FightTrack::Voice::SawLead,
        .BassCutoff = 1000.0,
    };
    return Render(track);
}

}  // namespace soundgen::music
