/*
 * Forwards each call to the audio backend of the running application's front end. Backend() is
 * looked up afresh for every call and gives null when no application exists, so a sound requested
 * before start-up or after teardown is silently dropped.
 */
#include "engine/audio/Audio.h"

#include "engine/core/Application.h"
#include "engine/core/FrontEnd.h"

namespace tw::Audio {
namespace {
AudioBackend* Backend() {
    return Application::HasCurrent() ? &Application::Current().GetFrontEnd().Audio() : nullptr;
}
}  // namespace

void PlaySound(std::string_view path, float volume, int times) {
    if (AudioBackend* backend = Backend()) {
        backend->PlaySound(path, volume, times);
    }
}
void PlayMusic(std::string_view path, float volume, bool loop) {
    if (AudioBackend* backend = Backend()) {
        backend->PlayMusic(path, volume, loop);
    }
}
void SetMusicVolume(float volume) {
    if (AudioBackend* backend = Backend()) {
        backend->SetMusicVolume(volume);
    }
}
void StopMusic() {
    if (AudioBackend* backend = Backend()) {
        backend->StopMusic();
    }
}

}  // namespace tw::Audio
