// Drawing costs: one gallery frame on the software renderer at the default window
// size (goal <= 8 ms), and laying out 200 labels that change every frame (goal
// <= 1 ms once the glyphs are cached).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/harness/Harness.h"
#include "engine/platform/GalleryScene.h"
#include "engine/render/Camera.h"
#include "engine/render/TextEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// Measures drawing at three depths: a gallery scene drawn or stepped as a whole, text layout
// alone, and changing labels drawn through a canvas. Each benchmark warms up outside the timed
// loop, so first-time work such as filling the glyph cache stays out of the result. The gallery
// runs register their scene before loading it by name, and clear the scene manager before and
// after because it is reached through static calls. This one calls the front end's Render
// directly, without stepping a frame between draws.
void BM_GalleryFrameSoftware540x960(benchmark::State& state) {
    tw::SceneManager::Clear();
    tw::GalleryScene::Register();
    tw::HarnessOptions options;
    options.screenSize = {540, 960};
    tw::Harness harness(options);
    tw::SceneManager::LoadScene(tw::GalleryScene::Name);
    harness.FrontEnd().EnableRendering();
    harness.Step(10);  // the scene is built, textures and glyphs are cached
    for (auto _ : state) {
        harness.FrontEnd().Render(harness.App());
    }
    state.SetLabel("draw only, frame loop excluded");
    tw::SceneManager::Clear();
}
BENCHMARK(BM_GalleryFrameSoftware540x960)->Unit(benchmark::kMillisecond);

void BM_GalleryFrameLoopSoftware540x960(benchmark::State& state) {
    tw::SceneManager::Clear();
    tw::GalleryScene::Register();
    tw::HarnessOptions options;
    options.screenSize = {540, 960};
    tw::Harness harness(options);
    tw::SceneManager::LoadScene(tw::GalleryScene::Name);
    // Turned on before the warm-up steps, so those draw too and each timed Step includes the
    // drawing.
    harness.FrontEnd().EnableRendering();
    harness.Step(10);
    for (auto _ : state) {
        harness.Step();
    }
    state.SetLabel("whole frame: update, animation, particles, draw");
    tw::SceneManager::Clear();
}
BENCHMARK(BM_GalleryFrameLoopSoftware540x960)->Unit(benchmark::kMillisecond);

// 200 counters and labels of the kind a board shows, every one different each frame.
void BM_TextLayout200ChangingLabels(benchmark::State& state) {
    tw::TextEngine engine;
    tw::TextStyle style;
    style.PixelSize = 28;
    style.BoxWidth = 300;
    style.BoxHeight = 60;
    style.Alignment = tw::TextAnchor::MiddleCenter;
    std::vector<std::string> texts(200);
    long frame = 0;
    auto fill = [&] {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // The frame term changes every text from one frame to the next, and the index term
            // spreads the labels apart. In frame 1, label 0 reads "7919.0K", label 1 has 112648 %
            // 1000 and shows x648%, and label 3 has 322106 % 300 and shows 206.
            const long value = frame * 7919 + long(i) * 104729;
            switch (i % 4) {
                case 0:
                    texts[i] = std::to_string(value % 100000) + "." + std::to_string(i % 10) + "K";
                    break;
                case 1:
                    texts[i] = "收益 x" + std::to_string(value % 1000) + "%";
                    break;
                case 2:
                    // Just the last digit varies here. Each frame moves it by 9 modulo 10, so it
                    // differs from the frame before and comes round again after ten frames.
                    texts[i] = "<color=#FFEC01FF>X" + std::to_string(value % 10) + "</color>钻石";
                    break;
                default:
                    texts[i] = "第" + std::to_string(value % 300) + "关  LV." + std::to_string(i);
                    break;
            }
        }
    };
    for (int warm = 0; warm < 20; ++warm, ++frame) {  // glyphs of every digit are cached
        fill();
        for (const std::string& text : texts) {
            benchmark::DoNotOptimize(engine.Layout(text, style));
        }
    }
    for (auto _ : state) {
        // Building the 200 strings is kept off the clock, so the result covers BeginFrame and the
        // layouts. The frame number carries on from the warm-up, making 21 the first timed frame.
        state.PauseTiming();
        ++frame;
        fill();
        state.ResumeTiming();
        engine.BeginFrame();
        for (const std::string& text : texts) {
            benchmark::DoNotOptimize(engine.Layout(text, style));
        }
    }
    state.SetLabel("200 layouts per iteration");
}
BENCHMARK(BM_TextLayout200ChangingLabels)->Unit(benchmark::kMicrosecond);

// The same 200 changing labels on screen: layout, painting and upload included.
void BM_Draw200ChangingLabelsSoftware540x960(benchmark::State& state) {
    tw::HarnessOptions options;
    options.screenSize = {540, 960};
    tw::Harness harness(options);
    tw::GameObject* cameraObject = tw::GameObject::Create("Camera");
    cameraObject->Tag = "MainCamera";
    cameraObject->AddComponent<tw::Camera>();
    tw::GameObject* canvasObject = tw::GameObject::Create("Canvas");
    canvasObject->AddComponent<tw::RectTransform>();
    canvasObject->AddComponent<tw::Canvas>();
    std::vector<tw::Text*> labels;
    for (int i = 0; i < 200; ++i) {
        tw::GameObject* object = tw::GameObject::Create("Label", &canvasObject->GetTransform());
        // Four columns and fifty rows: label 5 is in column 1, row 1, at (270, -38). The 260 by 36
        // boxes are smaller than the 270 by 38 spacing, so neighbours don't overlap.
        object->AddComponent<tw::RectTransform>()->Place({0, 1}, {0, 1}, {0, 1},
                                                         {float(i % 4) * 270, -float(i / 4) * 38}, {260, 36});
        auto* text = object->AddComponent<tw::Text>();
        text->FontSize = 28;
        labels.push_back(text);
    }
    harness.FrontEnd().EnableRendering();
    long frame = 0;
    auto change = [&] {
        ++frame;
        for (std::size_t i = 0; i < labels.size(); ++i) {
            // The remainder applies to the index term alone, so the number isn't wrapped and grows
            // by 7919 a frame. Label 1 shows 12648 in frame 1 and 20567 in frame 2.
            labels[i]->SetText("收益 " + std::to_string(frame * 7919 + long(i) * 104729 % 100000));
        }
    };
    for (int warm = 0; warm < 5; ++warm) {
        change();
        harness.FrontEnd().Render(harness.App());
    }
    for (auto _ : state) {
        // Unlike the layout benchmark, this one leaves the clock running here, so building the
        // strings and SetText count towards each frame.
        change();
        harness.FrontEnd().Render(harness.App());
    }
    state.SetLabel("every label different each frame");
}
BENCHMARK(BM_Draw200ChangingLabelsSoftware540x960)->Unit(benchmark::kMillisecond);

}  // namespace
