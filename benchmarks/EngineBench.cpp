// The engine core's hot paths: one frame of many components, and event dispatch.

#include <benchmark/benchmark.h>

#include "engine/events/EventBus.h"
#include "engine/harness/Harness.h"

namespace {

class Mover : public tw::Component {
public:
    void FixedUpdate() override { velocity_ += 0.001f; }
    void Update() override {
        tw::Transform& t = GetTransform();
        const tw::Vector3 p = t.LocalPosition();
        t.SetLocalPosition({p.x + velocity_ * tw::Time::DeltaTime(), p.y, p.z});
    }

private:
    float velocity_ = 1;
};

// One frame (one physics step) with 1,000 active components that each have an
// update and a fixed update.
void BM_FrameWith1000Components(benchmark::State& state) {
    tw::Harness harness;
    for (int i = 0; i < 1000; ++i) {
        tw::GameObject::Create("mover")->AddComponent<Mover>();
    }
    harness.Step(1, tw::Time::FixedDeltaTime);  // starts everything
    for (auto _ : state) {
        harness.App().Frame(tw::Time::FixedDeltaTime);
    }
    state.counters["goal_us"] = 50;
}
BENCHMARK(BM_FrameWith1000Components)->Unit(benchmark::kMicrosecond);

void BM_EventDispatchTo50Listeners(benchmark::State& state) {
    std::vector<tw::Subscription> subscriptions;
    double sum = 0;
    for (int i = 0; i < 50; ++i) {
        subscriptions.push_back(
            tw::EventBus::AddListener<double>("EventBossHp", [&sum](const double& hp) { sum += hp; }));
    }
    for (auto _ : state) {
        tw::EventBus::Trigger("EventBossHp", 1.0);
    }
    benchmark::DoNotOptimize(sum);
    state.counters["goal_us"] = 2;
    subscriptions.clear();
    tw::EventBus::Reset();
}
BENCHMARK(BM_EventDispatchTo50Listeners)->Unit(benchmark::kMicrosecond);

}  // namespace
