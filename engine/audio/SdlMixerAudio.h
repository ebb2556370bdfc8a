#pragma once
// Sound through SDL_mixer: effects by resource path (.wav or .ogg, found through
// Resources::ResolveFile and decoded once), each on a free mixing channel with its
// own volume and repeat count, and one background music track with a volume and
// looping. When no audio device can be opened it plays nothing (one log line).

#include <string>
#include <unordered_map>

#include "engine/audio/Audio.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace tw {

class SdlMixerAudio final : public AudioBackend {
public:
    SdlMixerAudio();
    ~SdlMixerAudio() override;
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

    bool IsOpen() const { return open_; }
    // Mixing channels playing a sound right now.
    int PlayingChannels() const;

    void PlaySound(std::string_view path, float volume, int times) override;
    void PlayMusic(std::string_view path, float volume, bool loop) override;
    void SetMusicVolume(float volume) override;
    void StopMusic() override;

private:
    Mix_Chunk* Chunk(std::string_view path);

    bool open_ = false;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // null: known to be missing
    _Mix_Music* music_ = nullptr;
    std::string musicPath_;
};

}  // namespace tw
