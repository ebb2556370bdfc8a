/*
 * Checks particle effects by counting live particles rather than by drawing them. Most tests
 * advance an effect by hand with Simulate, so the time of each check is exact; the last one lets
 * harness frames drive it, to cover the time scale and self-destruction.
 */
#include <gtest/gtest.h>

#include "engine/harness/Harness.h"
#include "engine/render/ParticleEffect.h"

namespace {

using tw::ParticleEffect;

class ParticlesTest : public testing::Test {
protected:
    ParticleEffect& Effect() {
        auto* effect = tw::GameObject::Create("Effect")->AddComponent<ParticleEffect>();
        // Leaves the start to the test, which sets its values first and then calls Play.
        effect->PlayOnEnable = false;
        return *effect;
    }
    tw::Harness harness;
};

TEST_F(ParticlesTest, BurstsLiveTheirLifetimeAndEnd) {
    ParticleEffect& effect = Effect();
    effect.Duration = 1;
    effect.Bursts = {{0, 10}, {0.5f, 5}};
    effect.Lifetime = {0.3f, 0.3f};
    effect.Play();
    EXPECT_EQ(effect.ParticleCount(), 10);  // the burst at 0 is there at once
    effect.Simulate(0.25f);
    EXPECT_EQ(effect.ParticleCount(), 10);
    effect.Simulate(0.3f);  // the first burst died, the second was born
    EXPECT_EQ(effect.ParticleCount(), 5);
    // Time is now 1.05, past the duration of 1; the second burst, born at 0.5, died at 0.8.
    effect.Simulate(0.5f);
    EXPECT_FALSE(effect.IsEmitting());
    EXPECT_FALSE(effect.IsAlive());
}

TEST_F(ParticlesTest, LoopingEmitterRunsUntilStopped) {
    ParticleEffect& effect = Effect();
    effect.Loop = true;
    effect.Duration = 0.5f;
    effect.RatePerSecond = 20;
    effect.Lifetime = {0.2f, 0.2f};
    effect.Play();
    // Five seconds in all, ten times the duration, so the emitter has looped repeatedly.
    for (int i = 0; i < 100; ++i) {
        effect.Simulate(0.05f);
    }
    EXPECT_TRUE(effect.IsAlive());
    EXPECT_NEAR(effect.ParticleCount(), 4, 1);  // 20 per second living 0.2 s
    effect.Stop();
    EXPECT_TRUE(effect.IsAlive());  // what was emitted fades out
    // Longer than the 0.2 second lifetime, so the last particle is gone.
    effect.Simulate(0.25f);
    EXPECT_FALSE(effect.IsAlive());
}

TEST_F(ParticlesTest, SameSeedPlaysTheSameWay) {
    auto run = [&](std::uint32_t seed) {
        ParticleEffect& effect = Effect();
        ParticleEffect::MakeExplosion(effect);
        effect.Seed = seed;
        // The wide range makes the counts depend on the random draws; with one fixed lifetime,
        // different seeds could give equal counts.
        effect.Lifetime = {0.2f, 1.0f};
        effect.Play();
        std::vector<int> counts;
        for (int i = 0; i < 20; ++i) {
            effect.Simulate(0.05f);
            counts.push_back(effect.ParticleCount());
        }
        return counts;
    };
    EXPECT_EQ(run(42), run(42));
    EXPECT_NE(run(42), run(43));
}

TEST_F(ParticlesTest, FollowsGameTimeAndCanDestroyItsObject) {
    ParticleEffect& effect = Effect();
    effect.Bursts = {{0, 3}};
    effect.Duration = 0.1f;
    effect.Lifetime = {0.1f, 0.1f};
    effect.DestroyWhenDone = true;
    tw::WeakRef<tw::GameObject> object = &effect.GetGameObject();
    effect.Play();
    tw::Time::SetTimeScale(0);  // a paused game holds its effects
    harness.Step(30);
    EXPECT_TRUE(object);
    tw::Time::SetTimeScale(1);
    harness.Step(30);
    EXPECT_FALSE(object);
}

}  // namespace
