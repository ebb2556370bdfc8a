// The tween service under load: a busy board has a few dozen tweens, a fight scene's
// UI a few more; these runs show the cost per tween per frame well beyond that.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/harness/Harness.h"
#include "engine/tween/SplinePath.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace tw;

std::vector<GameObject*> MakeObjects(int count) {
    std::vector<GameObject*> objects;
    objects.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        objects.push_back(GameObject::Create("Tweened"));
    }
    return objects;
}

// One frame's tween pass over N endless ping-pong moves.
void BM_TweenAdvanceMoves(benchmark::State& state) {
    Harness harness;
    for (GameObject* go : MakeObjects(int(state.range(0)))) {
        Tweens::LocalMove(go->GetTransform(), {3, 2, 0}, 1.0f).SetLoops(-1, LoopType::Yoyo);
    }
    TweenManager& tweens = harness.App().GetTweens();
    for (auto _ : state) {
        tweens.AdvanceFrame(1.0f / 60, 1.0f / 60);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenAdvanceMoves)->Arg(100)->Arg(1000);

// N sequences of three tweens and two callbacks, looping.
void BM_TweenAdvanceSequences(benchmark::State& state) {
    Harness harness;
    int calls = 0;
    for (GameObject* go : MakeObjects(int(state.range(0)))) {
        Transform& t = go->GetTransform();
        TweenSequence s = Tweens::Sequence(go);
        s.Append(Tweens::Scale(t, 1.2f, 0.2f))
            .Join(Tweens::LocalMoveY(t, 1, 0.2f))
            .AppendCallback([&] { ++calls; })
            .Append(Tweens::Scale(t, 1.0f, 0.1f))
            .AppendInterval(0.1f)
            .AppendCallback([&] { ++calls; })
            .SetLoops(-1);
    }
    TweenManager& tweens = harness.App().GetTweens();
    for (auto _ : state) {
        tweens.AdvanceFrame(1.0f / 60, 1.0f / 60);
    }
    benchmark::DoNotOptimize(calls);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenAdvanceSequences)->Arg(100)->Arg(1000);

// Short tweens made and finished all the time (floating labels, fly-in icons).
void BM_TweenCreateAndFinish(benchmark::State& state) {
    Harness harness;
    std::vector<GameObject*> objects = MakeObjects(64);
    TweenManager& tweens = harness.App().GetTweens();
    for (auto _ : state) {
        for (GameObject* go : objects) {
            Tweens::LocalMoveY(go->GetTransform(), 1, 0.05f).OnComplete([] {});
        }
        for (int frame = 0; frame < 4; ++frame) {
            tweens.AdvanceFrame(1.0f / 60, 1.0f / 60);
        }
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(objects.size()));
}
BENCHMARK(BM_TweenCreateAndFinish);

// Stepping the board's manual clock while other clocks hold most of the tweens.
void BM_TweenManualClockStep(benchmark::State& state) {
    Harness harness;
    ManualClock board;
    std::vector<GameObject*> objects = MakeObjects(int(state.range(0)));
    for (std::size_t i = 0; i < objects.size(); ++i) {
        Tween t = Tweens::Scale(objects[i]->GetTransform(), 1.2f, 0.5f).SetLoops(-1, LoopType::Yoyo);
        if (i % 10 == 0) {
            t.SetClock(board);
        }
    }
    for (auto _ : state) {
        board.Step(Time::FixedDeltaTime * 2);
    }
}
BENCHMARK(BM_TweenManualClockStep)->Arg(1000);

void BM_SplineEvaluate(benchmark::State& state) {
    const SplinePath path({{-5, 3, 0}, {-2, 5, 0}, {0, 4, 0}, {2, 5, 0}, {5, 3, 0}});
    float fraction = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(path.Evaluate(fraction));
        fraction = fraction > 1 ? 0 : fraction + 0.001f;
    }
}
BENCHMARK(BM_SplineEvaluate);

}  // namespace
