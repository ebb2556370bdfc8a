// The UI's per-frame costs on a panel-heavy canvas: the layout pass over an unchanged
// tree (run before every draw), a raycast through every element, a frame with a tap,
// and an idle frame (its cost is mostly the buttons following their interactability).

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/harness/Harness.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace tw;

RectTransform& Add(const std::string& name, Transform& parent, Vector2 position, Vector2 size) {
    GameObject* object = GameObject::Create(name, &parent);
    auto* rect = object->AddComponent<RectTransform>();
    rect->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    object->AddComponent<Image>();
    return *rect;
}

// Ten panels (a canvas group each), each a masked grid of `entriesPerPanel` buttons
// with an icon and a label: 10 * (3 + 3 * entries) objects.
struct PanelScene {
    explicit PanelScene(int entriesPerPanel) {
        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->Tag = "MainCamera";
        cameraObject->AddComponent<Camera>();
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        Canvas::UpdateAllLayouts();
        Transform& root = canvas->GetTransform();
        for (int p = 0; p < 10; ++p) {
            RectTransform& panel = Add("Panel" + std::to_string(p), root, {}, {1000, 1600});
            panel.GetGameObject().AddComponent<CanvasGroup>();
            RectTransform& viewport = Add("Viewport", panel.GetTransform(), {}, {900, 1400});
            viewport.GetGameObject().AddComponent<RectMask2D>();
            RectTransform& content = Add("Content", viewport.GetTransform(), {}, {900, 10});
            content.Place({0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 0});
            auto* grid = content.GetGameObject().AddComponent<GridLayoutGroup>();
            grid->CellSize = {200, 200};
            grid->Spacing = {20, 20};
            content.GetGameObject().AddComponent<ContentSizeFitter>()->VerticalFit =
                ContentSizeFitter::FitMode::PreferredSize;
            for (int e = 0; e < entriesPerPanel; ++e) {
                RectTransform& entry =
                    Add("Entry" + std::to_string(e), content.GetTransform(), {}, {200, 200});
                entry.GetGameObject().AddComponent<Button>();
                Add("Icon", entry.GetTransform(), {0, 20}, {120, 120});
                GameObject* label = GameObject::Create("Label", &entry.GetTransform());
                label->AddComponent<Text>()->Content = "LV.1";
            }
        }
        Canvas::UpdateAllLayouts();
    }
    Canvas* canvas = nullptr;
};

void BM_UiLayoutPassUnchanged(benchmark::State& state) {
    Harness harness;
    PanelScene scene(int(state.range(0)));
    for (auto _ : state) {
        Canvas::UpdateAllLayouts();
    }
    state.counters["objects"] = double(harness.App().GetWorld().ObjectCount());
}
BENCHMARK(BM_UiLayoutPassUnchanged)->Arg(5)->Arg(20);

void BM_UiRaycastAll(benchmark::State& state) {
    Harness harness;
    PanelScene scene(int(state.range(0)));
    std::vector<RaycastResult> hits;
    for (auto _ : state) {
        hits.clear();
        ui::RaycastAll({300, 1200}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_UiRaycastAll)->Arg(5)->Arg(20);

// A frame with a tap (down and up) against one without input.
void BM_UiTapFrame(benchmark::State& state) {
    Harness harness;
    PanelScene scene(20);
    const bool tap = state.range(0) != 0;
    for (auto _ : state) {
        if (tap) {
            Input::Push({PointerSample::Kind::Down, {300, 1200}});
            Input::Push({PointerSample::Kind::Up, {300, 1200}});
        }
        harness.Step();
    }
}
BENCHMARK(BM_UiTapFrame)->Arg(0)->Arg(1);

}  // namespace
