// The shops' costly moments, headless in the real main scene (no drawing):
//  - the frame after the car shop button is tapped for the first time: the panel wakes,
//    fills its 40-row list (only the rows in sight get views) and lays itself out; each
//    iteration opens a freshly built shop, so every one is a first opening;
//  - one frame of a swipe across the car library's row: the content follows the finger
//    and every platform is scaled by its distance from the middle.

#include <benchmark/benchmark.h>

#include "MainSceneBenchSupport.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/board/CarLibraryPanel.h"
#include "game/board/CenterOnChild_UGUI.h"
#include "game/board/PlaneShopPanel.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/scenes/MainScenePanels.h"

namespace {

using namespace game;

void BM_CarShopFirstOpeningFrame(benchmark::State& state) {
    bench_support::WithMainScene(
        [] {
            bench_support::FinishTutorial();
            bench_support::FillBoardWithDifferentLevels(20);
        },
        [&](tw::Harness& harness) {
            UIManager& controller = *UIManager::Instance;
            tw::Transform* panels = controller.PlaneShopPanel->GetTransform().Parent();
            harness.RunFor(1.0);
            for (auto _ : state) {
                state.PauseTiming();
                // A shop as the scene builds it, never opened yet.
                controller.OnPanelClose(*controller.PlaneShopPanel);
                tw::Object::Destroy(&controller.PlaneShopPanel->GetGameObject());
                {
                    tw::World::Staging staging(tw::Application::Current().GetWorld());
                    controller.PlaneShopPanel = BuildPlaneShopPanel(panels);
                }
                harness.Step();
                state.ResumeTiming();
                Events::Send(Texts::EventShowPlaneShop);
                harness.Step(1, 1.0f / 60.0f);
            }
            state.counters["rows"] = double(StaticDatas::PlaneStaticDatas.size());
        });
}
BENCHMARK(BM_CarShopFirstOpeningFrame)->Unit(benchmark::kMicrosecond)->Iterations(60);

void BM_CarLibrarySwipeFrame(benchmark::State& state) {
    bench_support::WithMainScene(
        [] {
            bench_support::FinishTutorial();
            bench_support::FillBoardWithDifferentLevels(20);
        },
        [&](tw::Harness& harness) {
            Events::Send(Texts::EventShowCarLibraryPanel);
            harness.RunFor(1.0);
            CenterOnChild_UGUI& row = *UIManager::Instance->CarLibraryPanel->ScrollView;
            const tw::Vector2 middle = tw::RectTransform::Of(row.GetGameObject())->ScreenCenter();
            harness.PressAndHoldScreen(middle);
            harness.MovePointer(middle - tw::Vector2{40, 0});  // past the drag threshold
            int frame = 0;
            for (auto _ : state) {
                // Back and forth across two platforms, a few pixels a frame.
                const float x = float((frame++ % 120) < 60 ? frame % 60 : 60 - frame % 60) * 12.0f;
                harness.MovePointer(middle - tw::Vector2{40 + x, 0});
            }
            harness.Release();
        });
}
BENCHMARK(BM_CarLibrarySwipeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
