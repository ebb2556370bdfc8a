#pragma once
// A blank picture for the tools' charts: a canvas of a given size on a headless harness,
// drawn by the game's own UI renderer (boxes and lines are images, lines thin rotated
// ones, labels are texts) and written as PNG. Positions are canvas pixels from the
// bottom-left corner. Used by the pacing chart and the fight bot's difficulty heat map.

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/harness/Harness.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace chart {

class ChartCanvas {
public:
    // `draw(canvas)` draws the picture; false when the file could not be written.
    template <class Draw>
    static bool Write(tw::Vector2 size, const std::filesystem::path& file, Draw&& draw) {
        tw::HarnessOptions options;
        options.screenSize = {int(size.x), int(size.y)};
        tw::Harness harness(options);
        ChartCanvas canvas(size);
        draw(canvas);
        harness.Step();
        tw::Canvas::UpdateAllLayouts();
        return harness.Screenshot(file);
    }

    tw::Vector2 Size() const { return size_; }

    // A filled rectangle from its bottom-left corner.
    void Box(tw::Vector2 corner, tw::Vector2 size, tw::Color colour) {
        tw::RectTransform& rect = Node("Box", corner, size, {0, 0});
        auto* image = rect.GetGameObject().AddComponent<tw::Image>();
        image->Color = colour;
        image->RaycastTarget = false;
    }

    void Line(tw::Vector2 from, tw::Vector2 to, float width, tw::Color colour) {
        const tw::Vector2 delta = to - from;
        const float length = std::sqrt(delta.x * delta.x + delta.y * delta.y);
        if (length < 0.01f) {
            return;
        }
        tw::RectTransform& rect = Node("Line", from, {length + width * 0.5f, width}, {0, 0.5f});
        rect.GetTransform().SetLocalRotationZ(std::atan2(delta.y, delta.x) * 180.0f / 3.14159265f);
        auto* image = rect.GetGameObject().AddComponent<tw::Image>();
        image->Color = colour;
        image->RaycastTarget = false;
    }

    // A text whose left end (or centre) sits at `position`, wrapped at `width`.
    void Label(const std::string& text, tw::Vector2 position, int size, tw::Color colour, bool centred,
               float width = 600) {
        tw::RectTransform& rect = Node("Label", position, {width, float(size) * 1.6f}, {centred ? 0.5f : 0, 0.5f});
        auto* label = rect.GetGameObject().AddComponent<tw::Text>();
        label->Content = text;
        label->FontSize = size;
        label->Color = colour;
        label->Alignment = centred ? tw::TextAnchor::MiddleCenter : tw::TextAnchor::MiddleLeft;
        label->RaycastTarget = false;
    }

private:
    explicit ChartCanvas(tw::Vector2 size) : size_(size) {
        tw::GameObject* cameraObject = tw::GameObject::Create("Main Camera");
        cameraObject->Tag = "MainCamera";
        auto* camera = cameraObject->AddComponent<tw::Camera>();
        camera->OrthographicSize = size.y / 200;
        camera->BackgroundColor = {0.98f, 0.97f, 0.94f, 1};
        canvas_ = tw::GameObject::Create("Canvas")->AddComponent<tw::Canvas>();
        canvas_->ReferenceResolution = size;
        canvas_->MatchWidthOrHeight = 1;
        tw::Canvas::UpdateAllLayouts();
    }

    tw::RectTransform& Node(const std::string& name, tw::Vector2 position, tw::Vector2 size, tw::Vector2 pivot) {
        tw::GameObject* object = tw::GameObject::Create(name, &canvas_->GetTransform());
        auto* rect = object->AddComponent<tw::RectTransform>();
        rect->Place({0, 0}, {0, 0}, pivot, position, size);
        return *rect;
    }

    tw::Vector2 size_;
    tw::Canvas* canvas_ = nullptr;
};

}  // namespace chart
