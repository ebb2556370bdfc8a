// The trigger pass of 1,000 moving colliders (boxes, circles and capsules, a few per
// cent of them touching something at any time, all moving and most turning every
// step, inside four static boundary walls), through our PhysicsWorld2D::Step and
// through a Box2D world holding the same shapes as sensors.
//
// Both sides do the same work per step: move every shape, find the pairs that began
// and ended touching, and report them (component callbacks here, a contact listener
// there). On our side the game moves transforms and the trigger pass follows them; on
// Box2D's, bodies carry the velocities and b2World::Step moves them. The movers are
// dynamic bodies without gravity, because Box2D pairs sensors only when one side is
// dynamic. Box2D 2.4 has no capsule: a capsule is a box of almost no width with the
// capsule's radius as its polygon skin, which Box2D's overlap test treats exactly as
// a capsule.
//
//   BM_TriggerPass_Tidewell   one step of ours (move + Step)
//   BM_TriggerPass_Box2D      one b2World::Step
//   BM_TriggerPass_Ratio      both, alternating in one loop; reports tidewell_ms,
//                             box2d_ms and ratio = ours / Box2D
// Counters "touching" (pairs touching after a step) and "begins" (pairs beginning per
// step) show that both sides see the same scene.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/HeadlessFrontEnd.h"

namespace {

constexpr int kMovers = 1000;
constexpr float kStep = 0.02f;
// The square field the movers bounce in. Its size sets how crowded the scene is: at
// this size about 3 % of the movers touch another shape or a wall after a step.
constexpr float kHalfField = 90.0f;
constexpr int kWarmUpSteps = 50;

enum class ShapeKind { Box, Circle, Capsule };

struct Mover {
    ShapeKind kind;
    float width, height;  // box and capsule size; circle: width is the diameter
    float x, y, angle;    // angle in degrees
    float vx, vy, spin;   // units and degrees per second
};

// A small fixed generator, so that both worlds and every run get the same scene.
class Random {
public:
    explicit Random(std::uint32_t seed) : state_(seed) {}
    float Range(float lo, float hi) {
        state_ = state_ * 1664525u + 1013904223u;
        return lo + (hi - lo) * float(state_ >> 8) / float(1u << 24);
    }

private:
    std::uint32_t state_;
};

std::vector<Mover> MakeMovers() {
    Random random(20260601u);
    std::vector<Mover> movers;
    movers.reserve(kMovers);
    for (int i = 0; i < kMovers; ++i) {
        Mover m{};
        m.kind = ShapeKind(i % 3);
        switch (m.kind) {
            case ShapeKind::Box:
                m.width = random.Range(0.2f, 0.9f);
                m.height = random.Range(0.2f, 0.9f);
                break;
            case ShapeKind::Circle:
                m.width = m.height = random.Range(0.2f, 0.8f);
                break;
            case ShapeKind::Capsule:
                m.width = random.Range(0.2f, 0.5f);
                m.height = random.Range(0.6f, 1.4f);
                break;
        }
        m.x = random.Range(-kHalfField + 1, kHalfField - 1);
        m.y = random.Range(-kHalfField + 1, kHalfField - 1);
        m.angle = random.Range(0, 360);
        m.vx = random.Range(-5, 5);
        m.vy = random.Range(-5, 5);
        m.spin = m.kind == ShapeKind::Circle ? 0 : random.Range(-180, 180);
        movers.push_back(m);
    }
    return movers;
}

// The same bounce on both sides: a mover past the field's edge turns back inward.
void Bounce(float position, float& velocity) {
    if ((position > kHalfField - 0.5f && velocity > 0) || (position < -kHalfField + 0.5f && velocity < 0)) {
        velocity = -velocity;
    }
}

struct Wall {
    float x, y, width, height;
};
const Wall kWalls[4] = {{-kHalfField - 0.5f, 0, 1, 2 * kHalfField + 2},
                        {kHalfField + 0.5f, 0, 1, 2 * kHalfField + 2},
                        {0, kHalfField + 0.5f, 2 * kHalfField + 2, 1},
                        {0, -kHalfField - 0.5f, 2 * kHalfField + 2, 1}};

// --- our side ---

class ContactTally : public tw::Component {
public:
    void OnTriggerEnter2D(tw::Collider2D&) override { ++begins; }
    void OnTriggerExit2D(tw::Collider2D&) override { ++ends; }
    inline static std::int64_t begins = 0, ends = 0;
};

class TidewellScene {
public:
    TidewellScene() : app_(std::make_unique<tw::HeadlessFrontEnd>()), movers_(MakeMovers()) {
        ContactTally::begins = ContactTally::ends = 0;
        for (const Wall& wall : kWalls) {
            tw::GameObject* go = tw::GameObject::Create("Wall");
            go->GetTransform().SetPosition({wall.x, wall.y});
            go->AddComponent<tw::BoxCollider2D>()->SetSize({wall.width, wall.height});
        }
        for (const Mover& m : movers_) {
            tw::GameObject* go = tw::GameObject::Create("Mover");
            go->GetTransform().SetPosition({m.x, m.y});
            go->GetTransform().SetRotationZ(m.angle);
            go->AddComponent<tw::Rigidbody2D>();
            go->AddComponent<ContactTally>();
            switch (m.kind) {
                case ShapeKind::Box:
                    go->AddComponent<tw::BoxCollider2D>()->SetSize({m.width, m.height});
                    break;
                case ShapeKind::Circle:
                    go->AddComponent<tw::CircleCollider2D>()->SetRadius(m.width * 0.5f);
                    break;
                case ShapeKind::Capsule:
                    go->AddComponent<tw::CapsuleCollider2D>()->SetSize({m.width, m.height});
                    break;
            }
            transforms_.push_back(&go->GetTransform());
        }
        for (int i = 0; i < kWarmUpSteps; ++i) {
            Step();
        }
        beginsAtStart_ = ContactTally::begins;
    }

    void Step() {
        for (std::size_t i = 0; i < movers_.size(); ++i) {
            Mover& m = movers_[i];
            m.x += m.vx * kStep;
            m.y += m.vy * kStep;
            m.angle += m.spin * kStep;
            transforms_[i]->SetPosition({m.x, m.y});
            if (m.spin != 0) {
                transforms_[i]->SetRotationZ(m.angle);
            }
            Bounce(m.x, m.vx);
            Bounce(m.y, m.vy);
        }
        app_.GetPhysics().Step(kStep);
    }

    // Every pair is reported to both of its sides.
    std::int64_t Begins() const { return (ContactTally::begins - beginsAtStart_) / 2; }
    std::int64_t Touching() const { return (ContactTally::begins - ContactTally::ends) / 2; }

private:
    std::int64_t beginsAtStart_ = 0;
    tw::Application app_;
    std::vector<Mover> movers_;
    std::vector<tw::Transform*> transforms_;
};

// --- Box2D's side ---

class Box2DScene {
public:
    Box2DScene() : world_(b2Vec2(0, 0)) {
        world_.SetAllowSleeping(false);
        world_.SetContactListener(&listener_);
        for (const Wall& wall : kWalls) {
            b2BodyDef def;
            def.position.Set(wall.x, wall.y);
            b2PolygonShape shape;
            shape.SetAsBox(wall.width * 0.5f, wall.height * 0.5f);
            AddSensor(world_.CreateBody(&def), shape);
        }
        for (const Mover& m : MakeMovers()) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(m.x, m.y);
            def.angle = m.angle * tw::Deg2Rad;
            def.linearVelocity.Set(m.vx, m.vy);
            def.angularVelocity = m.spin * tw::Deg2Rad;
            def.gravityScale = 0;
            b2Body* body = world_.CreateBody(&def);
            switch (m.kind) {
                case ShapeKind::Box: {
                    b2PolygonShape shape;
                    shape.SetAsBox(m.width * 0.5f, m.height * 0.5f);
                    AddSensor(body, shape);
                    break;
                }
                case ShapeKind::Circle: {
                    b2CircleShape shape;
                    shape.m_radius = m.width * 0.5f;
                    AddSensor(body, shape);
                    break;
                }
                case ShapeKind::Capsule: {
                    const float radius = m.width * 0.5f;
                    constexpr float sliver = 0.001f;
                    b2PolygonShape shape;
                    shape.SetAsBox(sliver, std::max(sliver, m.height * 0.5f - radius));
                    shape.m_radius = radius;
                    AddSensor(body, shape);
                    break;
                }
            }
            bodies_.push_back(body);
        }
        for (int i = 0; i < kWarmUpSteps; ++i) {
            Step();
        }
        beginsAtStart_ = listener_.begins;
    }

    void Step() {
        world_.Step(kStep, 8, 3);
        for (b2Body* body : bodies_) {
            b2Vec2 velocity = body->GetLinearVelocity();
            const b2Vec2 position = body->GetPosition();
            const b2Vec2 before = velocity;
            Bounce(position.x, velocity.x);
            Bounce(position.y, velocity.y);
            if (velocity.x != before.x || velocity.y != before.y) {
                body->SetLinearVelocity(velocity);
            }
        }
    }

    std::int64_t Begins() const { return listener_.begins - beginsAtStart_; }
    std::int64_t Touching() const { return listener_.begins - listener_.ends; }

private:
    struct Listener : b2ContactListener {
        void BeginContact(b2Contact*) override { ++begins; }
        void EndContact(b2Contact*) override { ++ends; }
        std::int64_t begins = 0, ends = 0;
    };

    static void AddSensor(b2Body* body, const b2Shape& shape) {
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.isSensor = true;
        fixture.density = 1;
        body->CreateFixture(&fixture);
    }

    b2World world_;
    Listener listener_;
    std::vector<b2Body*> bodies_;
    std::int64_t beginsAtStart_ = 0;
};

void ReportScene(benchmark::State& state, double begins, double touching) {
    state.counters["begins"] = benchmark::Counter(begins, benchmark::Counter::kAvgIterations);
    state.counters["touching"] = benchmark::Counter(touching, benchmark::Counter::kAvgIterations);
}

void BM_TriggerPass_Tidewell(benchmark::State& state) {
    TidewellScene scene;
    double touching = 0;
    for (auto _ : state) {
        scene.Step();
        touching += double(scene.Touching());
    }
    ReportScene(state, double(scene.Begins()), touching);
}

void BM_TriggerPass_Box2D(benchmark::State& state) {
    Box2DScene scene;
    double touching = 0;
    for (auto _ : state) {
        scene.Step();
        touching += double(scene.Touching());
    }
    ReportScene(state, double(scene.Begins()), touching);
}

void BM_TriggerPass_Ratio(benchmark::State& state) {
    TidewellScene ours;
    Box2DScene theirs;
    using Clock = std::chrono::steady_clock;
    double oursSeconds = 0, theirSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        ours.Step();
        const auto t1 = Clock::now();
        theirs.Step();
        const auto t2 = Clock::now();
        const double mine = std::chrono::duration<double>(t1 - t0).count();
        oursSeconds += mine;
        theirSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(mine);
    }
    const double steps = double(state.iterations());
    state.counters["tidewell_ms"] = oursSeconds / steps * 1e3;
    state.counters["box2d_ms"] = theirSeconds / steps * 1e3;
    state.counters["ratio"] = theirSeconds > 0 ? oursSeconds / theirSeconds : 0;
}

}  // namespace

BENCHMARK(BM_TriggerPass_Tidewell)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TriggerPass_Box2D)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TriggerPass_Ratio)->Unit(benchmark::kMicrosecond)->UseManualTime();
