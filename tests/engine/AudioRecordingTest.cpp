/*
 * Drives the static audio functions with and without a running application. While a harness is
 * alive, each call ends up as an entry in its recorder, in call order and with its arguments.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/harness/Harness.h"

namespace {

using Kind = tw::RecordingAudio::Call::Kind;

TEST(AudioRecording, SoundsAndMusicReachTheHeadlessRecorder) {
    tw::Harness harness;
    tw::Audio::PlaySound("Audio/BtnClick");
    tw::Audio::PlaySound("FightAssets/Audio/weapon_player", 0.4f, 3);
    tw::Audio::PlayMusic("Audio/BGM", 0.7f, true);
    tw::Audio::SetMusicVolume(0.2f);
    tw::Audio::StopMusic();

    const auto& calls = harness.Audio().calls;
    // Stops here on a wrong count, because the lines below index up to `calls[4]`.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].kind, Kind::Sound);
    EXPECT_EQ(calls[0].path, "Audio/BtnClick");
    // The first call passed just a path, so this and the next check pin the defaults: full volume,
    // played once.
    EXPECT_FLOAT_EQ(calls[0].volume, 1.0f);
    EXPECT_EQ(calls[0].times, 1);
    EXPECT_EQ(calls[1].path, "FightAssets/Audio/weapon_player");
    EXPECT_FLOAT_EQ(calls[1].volume, 0.4f);
    EXPECT_EQ(calls[1].times, 3);
    EXPECT_EQ(calls[2].kind, Kind::Music);
    EXPECT_EQ(calls[2].path, "Audio/BGM");
    EXPECT_FLOAT_EQ(calls[2].volume, 0.7f);
    EXPECT_TRUE(calls[2].loop);
    EXPECT_EQ(calls[3].kind, Kind::MusicVolume);
    EXPECT_FLOAT_EQ(calls[3].volume, 0.2f);
    EXPECT_EQ(calls[4].kind, Kind::StopMusic);
}

TEST(AudioRecording, WithoutAnApplicationNothingHappens) {
    // The harness of the test above ended with that test, so nothing receives this call.
    tw::Audio::PlaySound("Audio/BtnClick");  // no front end: silently ignored, no crash
    SUCCEED();
}

}  // namespace
