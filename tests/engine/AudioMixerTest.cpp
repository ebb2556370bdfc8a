/*
 * Runs the SDL_mixer back end against a tone that the test writes itself as a WAV file under a
 * temporary folder. The folder name holds the process id, so test processes running side by side
 * don't share files. The harness is given that folder for both asset paths, and the mixer finds
 * the sound in the generated one by a name without its extension.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/audio/SdlMixerAudio.h"
#include "engine/harness/Harness.h"

namespace {

namespace fs = std::filesystem;

// A short mono 16-bit tone as a WAV file.
void WriteWav(const fs::path& file, int samples) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // Two bytes per mono sample: 22050 samples give 44100 data bytes and a RIFF size of 44136,
    // which leaves out the first 8 bytes.
    const std::uint32_t rate = 22050, bytes = std::uint32_t(samples) * 2;
    out.write("RIFF", 4), u32(36 + bytes), out.write("WAVEfmt ", 8), u32(16), u16(1), u16(1), u32(rate);
    u32(rate * 2), u16(2), u16(16), out.write("data", 4), u32(bytes);
    for (int i = 0; i < samples; ++i) {
        // The sign flips after 20 samples, so a period is 40 samples, about 551 Hz.
        u16(std::uint16_t((i / 20) % 2 ? 8000 : -8000));
    }
}

// The mixer on SDL's dummy audio driver: real decoding and mixing, no sound card.
class AudioMixerTest : public testing::Test {
protected:
    static fs::path Folder() {
        return fs::temp_directory_path() / ("tidewell-audio-" + std::to_string(::getpid()));
    }
    // Runs as the initializer of `harness`, so the driver is chosen before the harness or a mixer
    // exists.
    static tw::HarnessOptions Options() {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        tw::HarnessOptions options;
        options.app.assetsDir = Folder() / "assets";
        options.app.generatedAssetsDir = Folder() / "generated";
        return options;
    }
    void TearDown() override { fs::remove_all(Folder()); }
    tw::Harness harness{Options()};
};

TEST_F(AudioMixerTest, PlaysGeneratedSoundsAndIgnoresMissingOnes) {
    WriteWav(Folder() / "generated" / "Audio" / "BtnClick.wav", 22050);  // one second
    tw::SdlMixerAudio mixer;
    ASSERT_TRUE(mixer.IsOpen());
    mixer.PlaySound("Audio/BtnClick", 1.0f, 1);
    mixer.PlaySound("Audio/BtnClick", 0.5f, 2);
    // Repeats stay on their own channel: two calls give 2, not 3 plays.
    EXPECT_EQ(mixer.PlayingChannels(), 2);
    mixer.PlaySound("Audio/NotThere", 1.0f, 1);  // logged once, nothing plays
    mixer.PlaySound("Audio/BtnClick", 1.0f, 0);  // zero times: nothing
    mixer.PlaySound("../escape", 1.0f, 1);
    EXPECT_EQ(mixer.PlayingChannels(), 2);
    mixer.PlayMusic("Audio/BtnClick", 0.3f, true);
    mixer.SetMusicVolume(0.1f);
    mixer.StopMusic();
}

}  // namespace
