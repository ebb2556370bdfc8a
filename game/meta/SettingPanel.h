#pragma once
// Music, sound effects and the fight's steering sensitivity. Shown without the stack by
// the main scene's settings button; hides itself. Switching the music off silences it
// at once; the sound-effects switch is stored for the player and changes nothing else.

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/meta/Panel.h"

namespace game {

class SettingPanel : public Panel {
public:
    // Set by the scene.
    tw::Text* TextSoundFX = nullptr;
    tw::Image* BtnSoundFX = nullptr;  // the toggle's face
    tw::Text* TextMusic = nullptr;
    tw::Image* BtnMusic = nullptr;
    tw::SpriteRef SpriteOn;
    tw::SpriteRef SpriteOff;
    tw::Color ColorOff{0.55f, 0.55f, 0.6f, 1};  // text of a switched-off toggle (on is white)
    tw::Slider* SliderPlayerCtrlDragSpeed = nullptr;

    void OnClickBtnSoundFX();
    void OnClickBtnMusic();
    void OnChangePlayerCtrlDragSpeed(float value);
    void OnClickClose();

    void Start() override;

private:
    void ShowToggle(tw::Image* button, tw::Text* text, bool on) const;
};

}  // namespace game
