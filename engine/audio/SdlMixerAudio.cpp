/*
 * Plays effects and one music track through SDL_mixer. The constructor opens the device and sets
 * open_, which the public playback methods check before touching the mixer, so a failed start
 * leaves a silent object. Effects go through a cache that keeps decoded sounds until destruction,
 * while only the latest music track stays loaded.
 */
#include "engine/audio/SdlMixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace tw {
namespace {
constexpr int kChannels = 32;
// Clamps to 0..1, scales to the mixer's 0..128 and adds 0.5 so that the cast rounds to nearest:
// 0.7 gives 89.6 + 0.5 = 90.1, hence 90.
int MixerVolume(float volume) {
    return int(std::clamp(volume, 0.0f, 1.0f) * float(MIX_MAX_VOLUME) + 0.5f);
}
}  // namespace

SdlMixerAudio::SdlMixerAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warn("no sound: the audio system did not start ({})", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warn("no sound: cannot open an audio device ({})", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
}

SdlMixerAudio::~SdlMixerAudio() {
    if (!open_) {
        return;
    }
    // Playback stops before its data is freed, and all data is freed before the device closes.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) {
        Mix_FreeMusic(music_);
    }
    for (auto& [path, chunk] : chunks_) {
        if (chunk) {
            Mix_FreeChunk(chunk);
        }
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerAudio::Chunk(std::string_view path) {
    const std::string key(path);
    if (auto found = chunks_.find(key); found != chunks_.end()) {
        return found->second;
    }
    Mix_Chunk* chunk = nullptr;
    if (const auto file = Resources::ResolveFile(path, {".wav", ".ogg"})) {
        chunk = Mix_LoadWAV(file->c_str());
        if (!chunk) {
            Log::WarnOnce("sound-broken:" + key,
                          fmt::format("cannot decode sound '{}': {}", file->string(), Mix_GetError()));
        }
    }
    // Null is stored too, so a missing or undecodable sound is looked up only once. The cache
    // keeps ownership of the chunk.
    chunks_.emplace(key, chunk);
    return chunk;
}

void SdlMixerAudio::PlaySound(std::string_view path, float volume, int times) {
    // A count of 0 must not get through: it would become -1 loops, which the mixer takes as
    // endless.
    if (!open_ || times < 1) {
        return;
    }
    Mix_Chunk* chunk = Chunk(path);
    if (!chunk) {
        return;
    }
    // A repeat count of n plays the sound n times in a row: n - 1 loops.
    const int channel = Mix_PlayChannel(-1, chunk, times - 1);
    // The channel is known only once playback has begun, so the volume follows. With all channels
    // busy the result is -1 and the sound is dropped.
    if (channel >= 0) {
        Mix_Volume(channel, MixerVolume(volume));
    }
}

void SdlMixerAudio::PlayMusic(std::string_view path, float volume, bool loop) {
    if (!open_) {
        return;
    }
    if (path == musicPath_ && music_ && Mix_PlayingMusic()) {  // already playing: keep its place
        Mix_VolumeMusic(MixerVolume(volume));
        return;
    }
    // A stopped track that is still loaded skips this block and restarts below. A failed load
    // leaves music_ null, so the next request tries the file again.
    if (path != musicPath_ || !music_) {
        Mix_HaltMusic();
        if (music_) {
            Mix_FreeMusic(music_);
            music_ = nullptr;
        }
        musicPath_ = std::string(path);
        if (const auto file = Resources::ResolveFile(path, {".ogg", ".wav", ".mp3"})) {
            music_ = Mix_LoadMUS(file->c_str());
            if (!music_) {
                Log::WarnOnce("music-broken:" + musicPath_,
                              fmt::format("cannot decode music '{}': {}", file->string(), Mix_GetError()));
            }
        }
    }
    if (!music_) {
        return;
    }
    Mix_VolumeMusic(MixerVolume(volume));
    Mix_PlayMusic(music_, loop ? -1 : 1);
}

int SdlMixerAudio::PlayingChannels() const {
    return open_ ? Mix_Playing(-1) : 0;
}

void SdlMixerAudio::SetMusicVolume(float volume) {
    if (open_) {
        Mix_VolumeMusic(MixerVolume(volume));
    }
}

void SdlMixerAudio::StopMusic() {
    if (open_) {
        Mix_HaltMusic();
    }
}

}  // namespace tw
