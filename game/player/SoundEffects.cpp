/*
 * The switch is read on each call, so flipping it affects the next effect requested; clicks take
 * the same path.
 */
#include "game/player/SoundEffects.h"

#include "engine/audio/Audio.h"
#include "game/data/Texts.h"
#include "game/player/UserData.h"

namespace game {

void PlaySoundEffect(std::string_view path, float volume, int times) {
    if (UserData::SoundOn) {
        tw::Audio::PlaySound(path, volume, times);
    }
}

namespace ui {
void PlayClickSound() {
    PlaySoundEffect(Texts::SoundPath_BtnClick, 1.0f, 1);
}
}  // namespace ui

}  // namespace game
