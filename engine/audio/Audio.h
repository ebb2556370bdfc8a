#pragma once
// Sound by resource path: effects with a volume and a repeat count, and one
// background music track. The front end supplies the backend (SDL_mixer in the
// window, a recorder in headless runs and tests).

#include <string>
#include <string_view>
#include <vector>

namespace tw {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Plays the sound `times` times in a row (1 = once).
    virtual void PlaySound(std::string_view path, float volume, int times) = 0;
    virtual void PlayMusic(std::string_view path, float volume, bool loop) = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual void StopMusic() = 0;
};

// Remembers every call; plays nothing.
class RecordingAudio final : public AudioBackend {
public:
    struct Call {
        enum class Kind { Sound, Music, MusicVolume, StopMusic };
        Kind kind;
        std::string path;
        float volume = 0;
        int times = 0;
        bool loop = false;
    };

    void PlaySound(std::string_view path, float volume, int times) override {
        calls.push_back({Call::Kind::Sound, std::string(path), volume, times, false});
    }
    void PlayMusic(std::string_view path, float volume, bool loop) override {
        calls.push_back({Call::Kind::Music, std::string(path), volume, 0, loop});
    }
    void SetMusicVolume(float volume) override {
        calls.push_back({Call::Kind::MusicVolume, {}, volume, 0, false});
    }
    void StopMusic() override { calls.push_back({Call::Kind::StopMusic, {}, 0, 0, false}); }

    std::vector<Call> calls;
};

// Process-wide access through the running application's front end.
namespace Audio {
void PlaySound(std::string_view path, float volume = 1.0f, int times = 1);
void PlayMusic(std::string_view path, float volume = 1.0f, bool loop = true);
void SetMusicVolume(float volume);
void StopMusic();
}  // namespace Audio

}  // namespace tw
