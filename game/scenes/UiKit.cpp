/*
 * Builds UI objects in layers: a Placement becomes a node with a RectTransform, an image or text
 * is added to a node, and bars, buttons and panel windows are put together from those. Sprite
 * paths pass through a table of known borders, which decides whether an image is drawn sliced or
 * plain. Sliced sprites are copies held in a cache shared by the whole process. The builders
 * return the component or struct a caller is expected to go on adjusting, and children are found
 * again later by fixed names such as "Label".
 */
#include "game/scenes/UiKit.h"

#include <map>
#include <memory>

#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "game/board/BoardText.h"

namespace game::ui {
namespace {

// A sprite missing from this table counts as having no border, so MakeImage draws it unsliced. The
// path is only a view, so entries must point at text that outlives the table, as literals do.
struct KnownSlice {
    std::string_view path;
    // One width in pixels, used for all four sides.
    float border;
};

// The borders assets/ASSETS.md states for the sliced pieces of the common art.
constexpr KnownSlice knownSlices[] = {
    {Art::PanelBackground, 60},
    {Art::PanelInner, 30},
    {Art::Card, 40},
    {Art::ButtonGreen, 50},
    {Art::ButtonYellow, 50},
    {Art::ButtonBlue, 50},
    {Art::ButtonRed, 50},
    {Art::ButtonGrey, 50},
    {Art::ButtonPurple, 50},
    {Art::ButtonOrange, 50},
    {Art::ProgressFrame, 24},
    {Art::ProgressFillGreen, 24},
    {Art::ProgressFillYellow, 24},
    {Art::ProgressFillBlue, 24},
    {"UIAssets/Sprites/Common/progress_fill_purple", 24},
    {Art::TipBackground, 50},
    {Art::Slot, 36},
    {"UIAssets/Sprites/Common/tab_on", 30},
    {"UIAssets/Sprites/Common/tab_off", 30},
    {"UIAssets/Sprites/Common/quest_item_bg", 44},
    {"UIAssets/Sprites/MainPanel/btn_fight", 50},
    {"UIAssets/Sprites/MainPanel/btn_infinity_fight", 50},
    {"UIAssets/Sprites/MainPanel/bottom_dock", 100},  // its rounded inner panel keeps its corners
};

// Keyed by path and border together, so one picture can have several sliced variants. Being a
// local static, it is built on first use.
std::map<std::pair<std::string, float>, tw::SpriteRef>& SlicedCache() {
    static std::map<std::pair<std::string, float>, tw::SpriteRef> cache;
    return cache;
}

// Turns its object at a steady speed on the unscaled clock (decoration keeps moving in
// the fight's slow motion too).
class Spinner final : public tw::Component {
public:
    float DegreesPerSecond = 30;
    void Update() override {
        tw::Transform& transform = GetTransform();
        // Adds to the current angle instead of computing it from a start time, so a rotation set
        // elsewhere is carried on from. At 30 degrees per second, a 0.02 s frame turns it by 0.6
        // degrees.
        transform.SetLocalRotationZ(transform.LocalRotationZ() +
                                    DegreesPerSecond * tw::Time::UnscaledDeltaTime());
    }
};

}  // namespace

// Both anchors are the same point, so the rect keeps its size when the parent is resized.
Placement At(tw::Vector2 position, tw::Vector2 size, tw::Vector2 anchor) {
    return {anchor, anchor, anchor, position, size};
}

// Example: Fill(60, 40, 60, 30) gives position (0, 5) and size (-120, -70). In a 640x150 parent
// that leaves a 520x80 rect, moved up 5 because the bottom inset is 10 larger than the top one.
Placement Fill(float left, float bottom, float right, float top) {
    // For stretched anchors the size delta is the inset sum (negative) and the position
    // centres the rect between the insets.
    return {{0, 0},
            {1, 1},
            {0.5f, 0.5f},
            {(left - right) * 0.5f, (bottom - top) * 0.5f},
            {-(left + right), -(bottom + top)}};
}

tw::SpriteRef LoadSprite(std::string_view path) {
    return tw::Resources::LoadSprite(path);
}

float KnownBorder(std::string_view path) {
    // The path must match exactly.
    for (const KnownSlice& slice : knownSlices) {
        if (slice.path == path) {
            return slice.border;
        }
    }
    return 0;
}

tw::SpriteRef LoadSlicedSprite(std::string_view path, float border) {
    tw::SpriteRef base = tw::Resources::LoadSprite(path);
    // A placeholder is returned as it is, without a border and without being cached, so the real
    // picture can still be sliced on a later call.
    if (border <= 0 || base->IsPlaceholder) {
        return base;
    }
    auto key = std::make_pair(std::string(path), border);
    auto& cache = SlicedCache();
    // A cached copy counts only while it shares its Image with the sprite just loaded. If the path
    // now gives another image, a new copy replaces the old entry.
    if (auto it = cache.find(key); it != cache.end() && it->second->Image == base->Image) {
        return it->second;
    }
    // The border goes on a copy, so the loaded sprite stays unsliced for those who use it plain.
    auto sliced = std::make_shared<tw::Sprite>(*base);
    sliced->Border = {border, border, border, border};
    cache[key] = sliced;
    return sliced;
}

tw::GameObject* MakeNode(tw::Transform* parent, std::string name, const Placement& placement) {
    tw::GameObject* object = tw::GameObject::Create(std::move(name), parent);
    auto* rect = object->AddComponent<tw::RectTransform>();
    rect->Place(placement.AnchorMin, placement.AnchorMax, placement.Pivot, placement.Position,
                placement.Size);
    return object;
}

// The object must have a RectTransform, as those from MakeNode do; the result is dereferenced
// without a check.
tw::RectTransform& RectOf(tw::GameObject& object) {
    return *object.GetComponent<tw::RectTransform>();
}

tw::Image* MakeImage(tw::Transform* parent, std::string name, std::string_view sprite,
                     const Placement& placement, tw::Color color) {
    tw::GameObject* object = MakeNode(parent, std::move(name), placement);
    auto* image = object->AddComponent<tw::Image>();
    image->Color = color;
    if (!sprite.empty()) {
        const float border = KnownBorder(sprite);
        image->Sprite = border > 0 ? LoadSlicedSprite(sprite, border) : LoadSprite(sprite);
        if (border > 0) {
            image->Type = tw::Image::Type::Sliced;
        }
    }
    return image;
}

// The returned fill is a child of the frame. To move or hide the whole bar, go through its parent.
tw::Image* MakeBar(tw::Transform* parent, std::string name, std::string_view fillSprite,
                   const Placement& placement, float value) {
    tw::Image* frame = MakeImage(parent, std::move(name), Art::ProgressFrame, placement);
    frame->RaycastTarget = false;
    tw::Image* fill = MakeImage(&frame->GetTransform(), "Fill", {}, Fill(6, 6, 6, 6));
    // Loaded directly instead of through MakeImage, because the progress fills are in the border
    // table and would come back as sliced sprites. This one is cut by FillAmount instead.
    fill->Sprite = LoadSprite(fillSprite);
    fill->Type = tw::Image::Type::Filled;
    fill->FillMethod = tw::Image::FillMethod::Horizontal;
    fill->FillAmount = value;
    fill->RaycastTarget = false;
    return fill;
}

tw::Text* MakeText(tw::Transform* parent, std::string name, std::string text, const Placement& placement,
                   const TextStyle& style) {
    tw::GameObject* object = MakeNode(parent, std::move(name), placement);
    auto* label = object->AddComponent<tw::Text>();
    label->Content = std::move(text);
    label->FontSize = style.FontSize;
    label->Color = style.Color;
    label->Alignment = style.Alignment;
    label->Outline = style.Outline;
    // Set even when the outline is off, so switching it on later already has the right colour.
    label->OutlineColor = Colors::Outline;
    label->Bold = style.Bold;
    label->RaycastTarget = false;  // texts never take the finger from what they label
    return label;
}

tw::Button* MakeButton(tw::Transform* parent, std::string name, std::string_view sprite,
                       const Placement& placement, std::function<void()> onClick, std::string label,
                       int labelSize) {
    tw::Image* face = MakeImage(parent, std::move(name), sprite, placement);
    auto* button = face->GetGameObject().AddComponent<tw::Button>();
    button->Transition = tw::Selectable::TransitionMode::Scale;
    // An empty handler is not registered, since calling an empty std::function throws.
    if (onClick) {
        button->OnClick.AddListener(std::move(onClick));
    }
    if (!label.empty()) {
        MakeText(&face->GetTransform(), "Label", std::move(label), Fill(12, 12, 12, 12),
                 {labelSize, Colors::White, tw::TextAnchor::MiddleCenter, true, true});
    }
    return button;
}

// Relies on the child name "Label", which MakeIconButton uses too, so it works for both kinds of
// button.
tw::Text* ButtonLabel(tw::Button& button) {
    tw::Transform* label = button.GetTransform().Find("Label");
    return label ? label->GetGameObject().GetComponent<tw::Text>() : nullptr;
}

tw::Button* MakeIconButton(tw::Transform* parent, std::string name, std::string_view sprite,
                           const Placement& placement, std::string_view icon, std::string label,
                           std::function<void()> onClick, int labelSize) {
    // No label is passed on, or the button would get a second, centred "Label" beside the one made
    // below.
    tw::Button* button = MakeButton(parent, std::move(name), sprite, placement, std::move(onClick));
    tw::Transform* face = &button->GetTransform();
    // The pair is centred on the face: the icon a little taller than the label's font,
    // then a gap, then the label at its estimated width.
    const float iconSize = float(labelSize) * 1.5f;
    const float gap = float(labelSize) * 0.25f;
    // Measured here, before the label is moved into MakeText.
    const float labelWidth = float(labelSize) * board_text::EstimatedWidth(label);
    // Example: size 44 and an estimated width of 2.5 give icon 66, gap 11 and label 110, so left
    // is -93.5. The icon is centred at -60.5 and the label at 38.5, ending at +93.5.
    const float left = -(iconSize + gap + labelWidth) / 2;
    tw::Image* picture =
        MakeImage(face, "Icon", icon, At({left + iconSize / 2, 4}, {iconSize, iconSize * 0.8f}));
    picture->PreserveAspect = true;
    picture->RaycastTarget = false;
    // The extra 40 is slack in case the estimate is short; the text is centred, so it doesn't
    // shift the pair.
    MakeText(face, "Label", std::move(label),
             At({left + iconSize + gap + labelWidth / 2, 4}, {labelWidth + 40, iconSize}),
             {labelSize, Colors::White, tw::TextAnchor::MiddleCenter, true, true});
    return button;
}

void Spin(tw::GameObject& object, float degreesPerSecond) {
    // Reuses an existing spinner, so a second call changes the speed instead of adding a second
    // rotation on top.
    Spinner* spinner = object.GetComponent<Spinner>();
    if (!spinner) {
        spinner = object.AddComponent<Spinner>();
    }
    spinner->DegreesPerSecond = degreesPerSecond;
}

// The panel is left visible and its close button has no handler; both are up to the caller.
PanelWindow MakePanelWindow(tw::Transform* parent, std::string name, tw::Vector2 size, std::string title) {
    PanelWindow panel;
    // The backdrop is an image so it catches (and so swallows) every tap around the window.
    tw::Image* backdrop = MakeImage(parent, std::move(name), Art::White, Fill(), Colors::Dim);
    panel.Root = &backdrop->GetGameObject();
    tw::Image* window =
        MakeImage(&backdrop->GetTransform(), "Window", Art::PanelBackground, At({0, 0}, size));
    panel.Window = &window->GetTransform();
    // Anchor and pivot are both at the top, so the 40 lifts the ribbon that far above the window's
    // edge. The close button overhangs its corner by 20 in the same way.
    tw::Image* ribbon =
        MakeImage(panel.Window, "TitleRibbon", Art::TitleRibbon, At({0, 40}, {640, 150}, Top));
    ribbon->RaycastTarget = false;
    panel.Title = MakeText(&ribbon->GetTransform(), "Title", std::move(title), Fill(60, 40, 60, 30),
                           {54, Colors::White, tw::TextAnchor::MiddleCenter, true, true});
    panel.CloseButton = MakeButton(panel.Window, "BtnClose", Art::Close, At({20, 20}, {110, 110}, TopRight));
    return panel;
}

}  // namespace game::ui
