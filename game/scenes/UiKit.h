#pragma once
// The building blocks of scene assembly: UI nodes placed by anchors, images (plain,
// 9-sliced, filled), texts in the game's palette, buttons and panel windows in the
// game's look. Scenes and panel builders use these so every screen reads as one game.
//
//   auto* buy = ui::MakeButton(dock, "BtnBuy", ui::Art::ButtonGreen, ui::At({0, 80}, {360, 180},
//   ui::Bottom)); buy->OnClick.AddListener([panel] { panel->OnClickCreatePlane(); });
//
// Positions and sizes are canvas pixels of the 1080x1920 reference resolution.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/player/SoundEffects.h"  // ui::PlayClickSound for the scene builders

namespace game::ui {

// Anchor points of the parent rect.
inline constexpr tw::Vector2 Center{0.5f, 0.5f};
inline constexpr tw::Vector2 Top{0.5f, 1.0f};
inline constexpr tw::Vector2 Bottom{0.5f, 0.0f};
inline constexpr tw::Vector2 Left{0.0f, 0.5f};
inline constexpr tw::Vector2 Right{1.0f, 0.5f};
inline constexpr tw::Vector2 TopLeft{0.0f, 1.0f};
inline constexpr tw::Vector2 TopRight{1.0f, 1.0f};
inline constexpr tw::Vector2 BottomLeft{0.0f, 0.0f};
inline constexpr tw::Vector2 BottomRight{1.0f, 0.0f};

// Where a node sits in its parent's rect.
struct Placement {
    tw::Vector2 AnchorMin{0.5f, 0.5f};
    tw::Vector2 AnchorMax{0.5f, 0.5f};
    tw::Vector2 Pivot{0.5f, 0.5f};
    tw::Vector2 Position;        // from the anchor point
    tw::Vector2 Size{100, 100};  // size delta (the size itself for point anchors)
};

// A fixed-size rect at `position` from the anchor point `anchor` (the pivot sits on
// the same relative point of the rect, so At({0,0}, size, TopLeft) hugs the corner).
Placement At(tw::Vector2 position, tw::Vector2 size, tw::Vector2 anchor = Center);
// Stretched over the parent with insets.
Placement Fill(float left = 0, float bottom = 0, float right = 0, float top = 0);

// The game's palette.
namespace Colors {
inline constexpr tw::Color White{1, 1, 1, 1};
inline constexpr tw::Color Ink{0.24f, 0.17f, 0.12f, 1};  // dark brown body text on cream panels
inline constexpr tw::Color Gold{1.0f, 0.86f, 0.25f, 1};
inline constexpr tw::Color Red{0.95f, 0.25f, 0.22f, 1};  // unaffordable prices
inline constexpr tw::Color Green{0.35f, 0.85f, 0.35f, 1};
inline constexpr tw::Color Outline{0.13f, 0.16f, 0.30f, 0.9f};  // outline of white texts
inline constexpr tw::Color Dim{0, 0, 0, 0.6f};                  // behind a modal panel
}  // namespace Colors

// Common art of the UI kit (see assets/ASSETS.md), with the 9-slice borders the art states.
namespace Art {
inline constexpr std::string_view PanelBackground = "UIAssets/Sprites/Common/panel_bg";
inline constexpr std::string_view PanelInner = "UIAssets/Sprites/Common/panel_inner";
inline constexpr std::string_view Card = "UIAssets/Sprites/Common/card_bg";
inline constexpr std::string_view TitleRibbon = "UIAssets/Sprites/Common/title_ribbon";
inline constexpr std::string_view ButtonGreen = "UIAssets/Sprites/Common/btn_green";
inline constexpr std::string_view ButtonYellow = "UIAssets/Sprites/Common/btn_yellow";
inline constexpr std::string_view ButtonBlue = "UIAssets/Sprites/Common/btn_blue";
inline constexpr std::string_view ButtonRed = "UIAssets/Sprites/Common/btn_red";
inline constexpr std::string_view ButtonGrey = "UIAssets/Sprites/Common/btn_grey";
inline constexpr std::string_view ButtonPurple = "UIAssets/Sprites/Common/btn_purple";
inline constexpr std::string_view ButtonOrange = "UIAssets/Sprites/Common/btn_orange";
inline constexpr std::string_view Close = "UIAssets/Sprites/Common/btn_close";
inline constexpr std::string_view ProgressFrame = "UIAssets/Sprites/Common/progress_frame";
inline constexpr std::string_view ProgressFillGreen = "UIAssets/Sprites/Common/progress_fill_green";
inline constexpr std::string_view ProgressFillYellow = "UIAssets/Sprites/Common/progress_fill_yellow";
inline constexpr std::string_view ProgressFillBlue = "UIAssets/Sprites/Common/progress_fill_blue";
inline constexpr std::string_view Badge = "UIAssets/Sprites/Common/badge_red";
inline constexpr std::string_view White = "UIAssets/Sprites/Common/white";
inline constexpr std::string_view Video = "UIAssets/Sprites/Common/video";
inline constexpr std::string_view Coin = "UIAssets/Sprites/MainPanel/home_icon13";
inline constexpr std::string_view Diamond = "UIAssets/Sprites/MainPanel/home_icon15";
inline constexpr std::string_view Slot = "UIAssets/Sprites/Common/slot_bg";
inline constexpr std::string_view TipBackground = "UIAssets/Sprites/Common/tip_bg";
inline constexpr std::string_view LightRays = "UIAssets/Sprites/Common/light_rays";
inline constexpr std::string_view Glow = "UIAssets/Sprites/Common/glow";
inline constexpr std::string_view Star = "UIAssets/Sprites/Common/star";
inline constexpr std::string_view ToggleOn = "UIAssets/Sprites/Common/toggle_on";
inline constexpr std::string_view ToggleOff = "UIAssets/Sprites/Common/toggle_off";
inline constexpr std::string_view ArrowRight = "UIAssets/Sprites/Common/arrow_right";
}  // namespace Art

// The sprite at a resource path; with a 9-slice border (pixels) when one is given.
// Sliced variants are cached, so asking twice gives the same sprite.
tw::SpriteRef LoadSprite(std::string_view path);
tw::SpriteRef LoadSlicedSprite(std::string_view path, float border);
// The 9-slice border the kit knows for a sprite of the common art, 0 for none.
float KnownBorder(std::string_view path);

tw::GameObject* MakeNode(tw::Transform* parent, std::string name, const Placement& placement);
tw::RectTransform& RectOf(tw::GameObject& object);

// An image; sprites with a known border are drawn sliced. An empty path gives a
// plain rectangle of the colour.
tw::Image* MakeImage(tw::Transform* parent, std::string name, std::string_view sprite,
                     const Placement& placement, tw::Color color = Colors::White);
// A horizontal fill bar (frame + fill); returns the fill, whose FillAmount is the value.
tw::Image* MakeBar(tw::Transform* parent, std::string name, std::string_view fillSprite,
                   const Placement& placement, float value = 1);

struct TextStyle {
    int FontSize = 40;
    tw::Color Color = Colors::White;
    tw::TextAnchor Alignment = tw::TextAnchor::MiddleCenter;
    bool Outline = true;  // white text on the bright art reads best outlined
    bool Bold = false;
};
tw::Text* MakeText(tw::Transform* parent, std::string name, std::string text, const Placement& placement,
                   const TextStyle& style = {});
inline TextStyle InkText(int fontSize) {
    return {fontSize, Colors::Ink, tw::TextAnchor::MiddleCenter, false, false};
}

// A button with the sprite as its face (pressed: a slight shrink) and an optional
// label. The click handler is the game's (it plays the click sound where it should).
tw::Button* MakeButton(tw::Transform* parent, std::string name, std::string_view sprite,
                       const Placement& placement, std::function<void()> onClick = {}, std::string label = {},
                       int labelSize = 44);
// The label text a MakeButton created, or null.
tw::Text* ButtonLabel(tw::Button& button);

// A button whose label has a small picture at its left, the pair centred on the face:
// a video mark on a reward button, a diamond before a price. The picture is the image
// named "Icon" under the button.
tw::Button* MakeIconButton(tw::Transform* parent, std::string name, std::string_view sprite,
                           const Placement& placement, std::string_view icon, std::string label,
                           std::function<void()> onClick = {}, int labelSize = 44);

// Turns the object for as long as it is active (light rays behind a reward). Degrees
// per second; negative turns clockwise.
void Spin(tw::GameObject& object, float degreesPerSecond);

// A modal panel: a dimmed full-screen backdrop that swallows the pointer, and a
// window (panel art) of `size` with a title ribbon and a close button at its top right.
struct PanelWindow {
    tw::GameObject* Root = nullptr;   // the whole panel (carry the Panel component here)
    tw::Transform* Window = nullptr;  // the window: put the content here
    tw::Text* Title = nullptr;
    tw::Button* CloseButton = nullptr;
};
PanelWindow MakePanelWindow(tw::Transform* parent, std::string name, tw::Vector2 size, std::string title);

}  // namespace game::ui
