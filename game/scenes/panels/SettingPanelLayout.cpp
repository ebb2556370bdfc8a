// The settings: music and sound-effect switches, and the fight's steering sensitivity
// on a slider from slow to fast.
#include "engine/ui/Slider.h"
#include "game/meta/SettingPanel.h"
#include "game/scenes/MainScenePanels.h"
#include "game/scenes/panels/PanelLayout.h"

namespace game {
namespace {

constexpr std::string_view musicIcon = "UIAssets/Sprites/Common/icon_music_on";
constexpr std::string_view soundIcon = "UIAssets/Sprites/Common/icon_sound_on";
constexpr std::string_view sliderKnob = "UIAssets/Sprites/Common/btn_yellow";
// The steering sensitivity the slider offers (the default is 1.7).
constexpr float dragSpeedMin = 0.5f;
// The slider runs linearly between the two limits, so the default of 1.7 sits at (1.7 - 0.5) /
// (3.0 - 0.5) = 0.48, just left of the middle.
constexpr float dragSpeedMax = 3.0f;

// The two parts of a row that the panel keeps. The pointers do not own anything; the objects
// belong to the panel's tree.
struct ToggleRow {
    tw::Image* Button = nullptr;
    tw::Text* State = nullptr;
};

// The name is the stem for the objects of the row: "Music" gives "MusicRow", "TextMusic" and
// "BtnMusic". The row is built in the on state, with both the word and the button art showing it,
// and stays so until the panel changes them.
ToggleRow MakeToggleRow(tw::Transform* parent, const std::string& name, std::string_view icon,
                        std::string caption, float y, std::function<void()> onClick) {
    using namespace ui;
    ToggleRow row;
    tw::Image* well = MakeImage(parent, name + "Row", Art::PanelInner, At({0, y}, {740, 150}));
    well->RaycastTarget = false;
    tw::Transform* root = &well->GetTransform();
    MakeImage(root, "Icon", icon, At({-280, 0}, {100, 100}))->RaycastTarget = false;
    MakeText(root, "Caption", std::move(caption), At({-110, 0}, {200, 70}), InkText(48));
    row.State = MakeText(root, "Text" + name, "开", At({110, 0}, {100, 70}),
                         {46, Colors::White, tw::TextAnchor::MiddleCenter, true, true});
    tw::Button* toggle =
        MakeButton(root, "Btn" + name, Art::ToggleOn, At({250, 0}, {170, 88}), std::move(onClick));
    // The image on the button's own object is handed back instead of the button, since the panel
    // keeps it next to the on and off sprites. The click is already wired above.
    row.Button = toggle->GetGameObject().GetComponent<tw::Image>();
    return row;
}

// Turns a progress bar into a slider: the bar's frame becomes the track, its fill the part up to
// the value, and a knob is added on top.
tw::Slider* MakeSpeedSlider(tw::Transform* parent, float y, SettingPanel* panel) {
    using namespace ui;
    tw::Image* fill =
        MakeBar(parent, "SliderPlayerCtrlDragSpeed", Art::ProgressFillBlue, At({0, y}, {560, 48}), 0);
    tw::GameObject& track = fill->GetTransform().Parent()->GetGameObject();  // the bar's frame
    track.GetComponent<tw::Image>()->RaycastTarget = true;  // the whole track takes the finger
    tw::Image* knob = MakeImage(&track.GetTransform(), "Handle", sliderKnob, At({0, 0}, {80, 80}));
    auto* slider = track.AddComponent<tw::Slider>();
    slider->FillRect = fill->GetGameObject().GetComponent<tw::RectTransform>();
    slider->HandleRect = knob->GetGameObject().GetComponent<tw::RectTransform>();
    // The range is set before the listener is added, so a change of value caused by setting it
    // does not reach the panel.
    slider->SetRange(dragSpeedMin, dragSpeedMax);
    slider->OnValueChanged.AddListener([panel](float value) { panel->OnChangePlayerCtrlDragSpeed(value); });
    // The track is 560 wide and ends 280 from the centre; the labels cover 290 to 370, which is
    // the edge of the 740 wide row. A wider track would run under them.
    MakeText(parent, "Slow", "慢", At({-330, y}, {80, 60}), InkText(40));
    MakeText(parent, "Fast", "快", At({330, y}, {80, 60}), InkText(40));
    return slider;
}

}  // namespace

SettingPanel* BuildSettingPanel(tw::Transform* parent) {
    using namespace ui;
    PanelWindow window = MakePanelWindow(parent, "SettingPanel", {860, 980}, "设置");
    auto* panel = panel_layout::AddHiddenPanel<SettingPanel>(*window.Root);
    tw::Transform* body = window.Window;

    panel->SpriteOn = LoadSprite(Art::ToggleOn);
    panel->SpriteOff = LoadSprite(Art::ToggleOff);
    ToggleRow music =
        MakeToggleRow(body, "Music", musicIcon, "音乐", 250, [panel] { panel->OnClickBtnMusic(); });
    panel->BtnMusic = music.Button;
    panel->TextMusic = music.State;
    ToggleRow sound =
        MakeToggleRow(body, "SoundFX", soundIcon, "音效", 80, [panel] { panel->OnClickBtnSoundFX(); });
    panel->BtnSoundFX = sound.Button;
    panel->TextSoundFX = sound.State;

    tw::Image* well = MakeImage(body, "DragSpeedRow", Art::PanelInner, At({0, -150}, {740, 230}));
    well->RaycastTarget = false;
    MakeText(&well->GetTransform(), "Caption", "操控灵敏度", At({0, 55}, {600, 70}), InkText(46));
    panel->SliderPlayerCtrlDragSpeed = MakeSpeedSlider(&well->GetTransform(), -40, panel);

    // This button and the window's close button do the same thing. The slider and the switches
    // report to the panel as they are used, so there is nothing left to apply here and no way to
    // cancel.
    MakeButton(
        body, "BtnOk", Art::ButtonGreen, At({0, -375}, {360, 140}), [panel] { panel->OnClickClose(); },
        "确定", 50);
    window.CloseButton->OnClick.AddListener([panel] { panel->OnClickClose(); });
    return panel;
}

}  // namespace game
