#pragma once
// A small UI scene for the UI tests: the harness on a 1080 x 1920 screen, a main
// camera that shows 10.8 x 19.2 units, and a canvas filling it, so one canvas pixel is
// one screen pixel and the canvas centre is the screen point (540, 960). Plus handler
// components that write what they hear into a shared log.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/harness/Harness.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

using namespace tw;

inline std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

// Down, up and click.
class ClickRecorder : public Component,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler {
public:
    void OnPointerDown(PointerEventData&) override { Log().push_back(Name() + ":down"); }
    void OnPointerUp(PointerEventData&) override { Log().push_back(Name() + ":up"); }
    void OnPointerClick(PointerEventData&) override { Log().push_back(Name() + ":click"); }

private:
    std::string Name() const { return GetGameObject().Name; }
};

// The drag events; adds up the drag deltas.
class DragRecorder : public Component,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    Vector2 DragSum;
    int Drags = 0;

    void OnInitializePotentialDrag(PointerEventData&) override { Log().push_back(Name() + ":potential"); }
    void OnBeginDrag(PointerEventData&) override { Log().push_back(Name() + ":begin"); }
    void OnDrag(PointerEventData& data) override {
        DragSum += data.Delta;
        ++Drags;
    }
    void OnEndDrag(PointerEventData&) override { Log().push_back(Name() + ":end"); }

private:
    std::string Name() const { return GetGameObject().Name; }
};

class DropRecorder : public Component, public IDropHandler {
public:
    void OnDrop(PointerEventData& data) override {
        Log().push_back(GetGameObject().Name + ":drop from " + data.PointerDrag->Name);
    }
};

class HoverRecorder : public Component, public IPointerEnterHandler, public IPointerExitHandler {
public:
    void OnPointerEnter(PointerEventData&) override { Log().push_back(GetGameObject().Name + ":enter"); }
    void OnPointerExit(PointerEventData&) override { Log().push_back(GetGameObject().Name + ":exit"); }
};

class UiSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log().clear();
        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->Tag = "MainCamera";
        camera = cameraObject->AddComponent<Camera>();
        camera->OrthographicSize = 9.6f;
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        Canvas::UpdateAllLayouts();
    }
    void TearDown() override { Log().clear(); }

    RectTransform& CanvasRect() { return *canvas->GetGameObject().GetComponent<RectTransform>(); }

    // A centred element with an image, `size` canvas pixels, at `position` from the
    // parent's centre.
    RectTransform& Element(const std::string& name, RectTransform* parent = nullptr, Vector2 position = {},
                           Vector2 size = {100, 100}) {
        RectTransform& up = parent ? *parent : CanvasRect();
        GameObject* object = GameObject::Create(name, &up.GetTransform());
        auto* rect = object->AddComponent<RectTransform>();
        rect->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
        object->AddComponent<Image>();
        return *rect;
    }

    // Screen point of a canvas point measured from the canvas centre.
    static Vector2 Screen(Vector2 fromCentre) { return Vector2{540, 960} + fromCentre; }

    Harness harness;
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace uitest
