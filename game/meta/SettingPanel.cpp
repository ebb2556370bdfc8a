/*
 * Mirrors the player's stored settings on the toggles and the slider, and writes changes straight
 * back to UserData. Each toggle click flips the stored flag first and then redraws from it, so
 * face and flag agree.
 */
#include "game/meta/SettingPanel.h"

#include "engine/audio/Audio.h"
#include "game/player/SoundEffects.h"
#include "game/player/UserData.h"

namespace game {
namespace {
constexpr std::string_view onText = "开";
constexpr std::string_view offText = "关";
}  // namespace

void SettingPanel::Start() {
    ShowToggle(BtnSoundFX, TextSoundFX, UserData::SoundOn);
    ShowToggle(BtnMusic, TextMusic, UserData::MusicOn);
    // The value is set without raising the slider's change event, so showing the stored speed does
    // not count as a change by the player.
    if (SliderPlayerCtrlDragSpeed) {
        SliderPlayerCtrlDragSpeed->SetValueWithoutNotify(UserData::PlayerCtrlDragSpeed);
    }
}

void SettingPanel::ShowToggle(tw::Image* button, tw::Text* text, bool on) const {
    if (button) {
        button->Sprite = on ? SpriteOn : SpriteOff;
    }
    if (text) {
        text->Content = std::string(on ? onText : offText);
        text->Color = on ? tw::Color{1, 1, 1, 1} : ColorOff;
    }
}

void SettingPanel::OnClickBtnSoundFX() {
    UserData::SoundOn = !UserData::SoundOn;
    ShowToggle(BtnSoundFX, TextSoundFX, UserData::SoundOn);
    ui::PlayClickSound();
}

void SettingPanel::OnClickBtnMusic() {
    UserData::MusicOn = !UserData::MusicOn;
    ShowToggle(BtnMusic, TextMusic, UserData::MusicOn);
    // Sets the volume to 0 or 1 and does not start or stop a track here.
    tw::Audio::SetMusicVolume(UserData::MusicOn ? 1.0f : 0.0f);
    ui::PlayClickSound();
}

void SettingPanel::OnChangePlayerCtrlDragSpeed(float value) {
    UserData::PlayerCtrlDragSpeed = value;
}

void SettingPanel::OnClickClose() {
    Hide();
    ui::PlayClickSound();
}

}  // namespace game
