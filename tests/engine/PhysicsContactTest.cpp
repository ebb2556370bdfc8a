// The trigger pass as components see it: enter / stay / exit over physics steps,
// early exits (disable, deactivation, destruction), child colliders of a body, the
// contact rules (bodies, layers) and the safety of callbacks that change the scene.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/World.h"
#include "engine/harness/Harness.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using tw::Collider2D;
using tw::GameObject;
using tw::Vector2;
using Log = std::vector<std::string>;

// Writes "<own object> <report> <other collider's object>" for every report.
class Recorder : public tw::Component {
public:
    explicit Recorder(Log& log) : log_(log) {}
    void OnTriggerEnter2D(Collider2D& other) override { Write("enter", other); }
    void OnTriggerStay2D(Collider2D& other) override { Write("stay", other); }
    void OnTriggerExit2D(Collider2D& other) override { Write("exit", other); }

private:
    void Write(const char* what, Collider2D& other) {
        log_.push_back(GetGameObject().Name + " " + what + " " + other.GetGameObject().Name);
    }
    Log& log_;
};

class PhysicsContacts : public ::testing::Test {
protected:
    GameObject* Circle(const std::string& name, Vector2 position, float radius, bool body) {
        GameObject* go = Object(name, position, body);
        go->AddComponent<tw::CircleCollider2D>()->SetRadius(radius);
        return go;
    }
    GameObject* Box(const std::string& name, Vector2 position, Vector2 size, bool body) {
        GameObject* go = Object(name, position, body);
        go->AddComponent<tw::BoxCollider2D>()->SetSize(size);
        return go;
    }
    GameObject* Object(const std::string& name, Vector2 position, bool body,
                       tw::Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->GetTransform().SetLocalPosition(position);
        if (body) {
            go->AddComponent<tw::Rigidbody2D>();
        }
        go->AddComponent<Recorder>(log);
        return go;
    }
    // One frame of exactly one physics step.
    void StepPhysics(int steps = 1) { harness.Step(steps, tw::Time::FixedDeltaTime); }
    Log Take() {
        Log taken;
        taken.swap(log);
        return taken;
    }

    Log log;  // before the harness: shutdown still reports exits into it
    tw::Harness harness;
};

TEST_F(PhysicsContacts, EnterStayExitAsAnObjectMovesThrough) {
    GameObject* mover = Circle("Car", {-3, 0}, 0.5f, true);
    Box("Wall", {0, 0}, {1, 1}, false);
    std::vector<Log> steps;
    for (int x = -3; x <= 3; ++x) {
        mover->GetTransform().SetPosition({float(x), 0});
        StepPhysics();
        steps.push_back(Take());
    }
    const std::vector<Log> expected = {
        {},
        {},
        {"Car enter Wall", "Wall enter Car"},  // x = -1: touching counts
        {"Car stay Wall", "Wall stay Car"},
        {"Car stay Wall", "Wall stay Car"},
        {"Car exit Wall", "Wall exit Car"},
        {},
    };
    EXPECT_EQ(steps, expected);
}

TEST_F(PhysicsContacts, DisabledComponentsStillHearReports) {
    Circle("Car", {0, 0}, 0.5f, true);
    GameObject* wall = Box("Wall", {0, 0}, {1, 1}, false);
    wall->GetComponent<Recorder>()->SetEnabled(false);  // it may wake itself on a contact
    StepPhysics();
    EXPECT_EQ(Take(), (Log{"Car enter Wall", "Wall enter Car"}));
}

TEST_F(PhysicsContacts, ReportsFollowTheCreationOrderOfColliders) {
    Box("Zone", {0, 0}, {20, 2}, false);
    // Placed against their creation order, so the sweep order differs from it.
    Circle("M1", {6, 0}, 0.5f, true);
    Circle("M2", {-6, 0}, 0.5f, true);
    Circle("M3", {0, 0}, 0.5f, true);
    StepPhysics();
    const Log expected = {"Zone enter M1", "M1 enter Zone", "Zone enter M2",
                          "M2 enter Zone", "Zone enter M3", "M3 enter Zone"};
    EXPECT_EQ(Take(), expected);
}

TEST_F(PhysicsContacts, ExitsWithinAStepComeBeforeEnters) {
    // B is created first, so the pair entering sorts before the pair leaving.
    Box("B", {5, 0}, {1, 1}, false);
    GameObject* car = Circle("Car", {0, 0}, 0.5f, true);
    Box("A", {0, 0}, {1, 1}, false);
    StepPhysics();
    Take();
    car->GetTransform().SetPosition({5, 0});
    StepPhysics();
    const Log expected = {"Car exit A", "A exit Car", "B enter Car", "Car enter B"};
    EXPECT_EQ(Take(), expected);
}

enum class Removal { DisableCollider, DeactivateObject, DeactivateParent, DestroyObject };

struct RemovalCase {
    Removal how;
    Log expectedAtOnce;     // right after the removal, before any further frame
    Log expectedNextFrame;  // during the next frame
};

const char* NameOf(Removal how) {
    static const char* const names[] = {"DisableCollider", "DeactivateObject", "DeactivateParent",
                                        "DestroyObject"};
    return names[int(how)];
}
std::string RemovalName(const ::testing::TestParamInfo<RemovalCase>& info) {
    return NameOf(info.param.how);
}
void PrintTo(const RemovalCase& c, std::ostream* os) {
    *os << NameOf(c.how);
}

class PhysicsEarlyExit : public PhysicsContacts, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(PhysicsEarlyExit, EndsTheContactAndBothSurvivingSidesHearIt) {
    const RemovalCase& c = GetParam();
    GameObject* holder = GameObject::Create("Holder");
    GameObject* bullet = Object("Bullet", {0, 0}, true, &holder->GetTransform());
    bullet->AddComponent<tw::CircleCollider2D>();
    Box("Enemy", {0.5f, 0}, {1, 1}, true);
    StepPhysics();
    ASSERT_EQ(Take(), (Log{"Bullet enter Enemy", "Enemy enter Bullet"}));

    switch (c.how) {
        case Removal::DisableCollider:
            bullet->GetComponent<Collider2D>()->SetEnabled(false);
            break;
        case Removal::DeactivateObject:
            bullet->SetActive(false);
            break;
        case Removal::DeactivateParent:
            holder->SetActive(false);
            break;
        case Removal::DestroyObject:
            tw::Object::Destroy(bullet);  // takes effect at the end of the frame
            break;
    }
    EXPECT_EQ(Take(), c.expectedAtOnce);
    StepPhysics();
    EXPECT_EQ(Take(), c.expectedNextFrame);
    StepPhysics(3);
    EXPECT_EQ(Take(), Log{});
    EXPECT_EQ(harness.App().GetPhysics().ContactCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Removals, PhysicsEarlyExit,
    ::testing::Values(RemovalCase{Removal::DisableCollider, {"Bullet exit Enemy", "Enemy exit Bullet"}, {}},
                      RemovalCase{Removal::DeactivateObject, {"Bullet exit Enemy", "Enemy exit Bullet"}, {}},
                      RemovalCase{Removal::DeactivateParent, {"Bullet exit Enemy", "Enemy exit Bullet"}, {}},
                      // Marked in the frame: the step of the next frame ends the contact
                      // and only the survivor hears of it.
                      RemovalCase{Removal::DestroyObject, {}, {"Enemy exit Bullet"}}),
    RemovalName);

TEST_F(PhysicsContacts, DestructionAtTheEndOfTheFrameTellsOnlyTheSurvivor) {
    GameObject* bullet = Circle("Bullet", {0, 0}, 0.5f, true);
    Box("Enemy", {0.5f, 0}, {1, 1}, true);
    StepPhysics();
    Take();
    // Destroyed between steps (say from Update): the flush at the end of the frame ends
    // the contact, after which the freed bullet must never be touched again (ASan).
    tw::Object::Destroy(bullet);
    harness.App().GetWorld().FlushDestroyed();
    EXPECT_EQ(Take(), Log{"Enemy exit Bullet"});
    StepPhysics(2);
    EXPECT_EQ(Take(), Log{});
}

TEST_F(PhysicsContacts, ReenablingACollidingColliderEntersAgain) {
    GameObject* bullet = Circle("Bullet", {0, 0}, 0.5f, true);
    Box("Enemy", {0.5f, 0}, {1, 1}, true);
    StepPhysics();
    bullet->SetActive(false);
    bullet->SetActive(true);
    Take();
    StepPhysics();
    EXPECT_EQ(Take(), (Log{"Bullet enter Enemy", "Enemy enter Bullet"}));
}

// A pooled bullet that despawns itself on its first hit, the way the fight's bullets do.
class DespawnOnHit : public tw::Component {
public:
    void OnTriggerEnter2D(Collider2D&) override { GetGameObject().SetActive(false); }
};

TEST_F(PhysicsContacts, ACallbackThatDeactivatesItsObjectEndsItsPairsCleanly) {
    GameObject* bullet = Circle("Bullet", {0, 0}, 0.5f, true);
    bullet->AddComponent<DespawnOnHit>();
    Box("E1", {0.5f, 0}, {1, 1}, true);
    Box("E2", {-0.6f, 0}, {1, 1}, true);
    StepPhysics();
    // The bullet heard of E1 and left at once: it hears the exit; E1 and E2 never
    // heard an enter from it, so they hear nothing.
    EXPECT_EQ(Take(), (Log{"Bullet enter E1", "Bullet exit E1"}));
    StepPhysics(2);
    EXPECT_EQ(Take(), Log{});
}

// The enemy side kills the player car it touched: the car is switched off and the
// enemy destroyed, both from inside the enemy's report.
class RamAndDie : public tw::Component {
public:
    void OnTriggerEnter2D(Collider2D& other) override {
        other.GetGameObject().SetActive(false);
        tw::Object::Destroy(&GetGameObject());
    }
};

TEST_F(PhysicsContacts, ACallbackThatDisablesTheOtherSideAndDestroysItselfIsSafe) {
    GameObject* enemy = Box("Enemy", {0, 0}, {1, 1}, true);
    enemy->AddComponent<RamAndDie>();
    Circle("Player", {0.5f, 0}, 0.5f, true);
    Circle("Coin", {-0.5f, 0}, 0.25f, true);
    StepPhysics();
    // The enemy hears the player and switches it off: the enemy hears the exit, the
    // player (which never heard the enter) hears nothing. Marked for destruction, the
    // enemy hears nothing more; the coin still hears this step's enter, and the exit
    // when the enemy is destroyed at the end of the frame.
    const Log expected = {"Enemy enter Player", "Enemy exit Player", "Coin enter Enemy", "Coin exit Enemy"};
    EXPECT_EQ(Take(), expected);
    StepPhysics(2);
    EXPECT_EQ(Take(), Log{});
}

// A cluster bomb: on its first hit it releases fragments where it is.
class Burst : public tw::Component {
public:
    explicit Burst(Log& log) : log_(log) {}
    void OnTriggerEnter2D(Collider2D&) override {
        for (int i = 0; i < 8; ++i) {
            GameObject* fragment = GameObject::Create("Fragment" + std::to_string(i));
            fragment->GetTransform().SetPosition(GetTransform().Position());
            fragment->AddComponent<tw::Rigidbody2D>();
            fragment->AddComponent<Recorder>(log_);
            fragment->AddComponent<tw::CircleCollider2D>()->SetRadius(0.1f);
        }
        GetGameObject().SetActive(false);
    }

private:
    Log& log_;
};

TEST_F(PhysicsContacts, CollidersCreatedByACallbackMeetFromTheNextStep) {
    GameObject* bomb = Circle("Bomb", {0, 0}, 0.5f, true);
    bomb->AddComponent<Burst>(log);
    GameObject* player = Box("Player", {0.5f, 0}, {1, 1}, true);
    tw::Physics2D::IgnoreLayerCollision(0, 0);  // fragments ignore each other...
    player->Layer = 1;                          // ...but not the player
    StepPhysics();
    EXPECT_EQ(Take(), (Log{"Bomb enter Player", "Bomb exit Player"}));
    StepPhysics();
    const Log taken = Take();
    ASSERT_EQ(taken.size(), 16u);
    EXPECT_EQ(taken.front(), "Player enter Fragment0");
    EXPECT_EQ(taken.back(), "Fragment7 enter Player");
}

TEST_F(PhysicsContacts, ChildCollidersReportToThemselvesAndToTheirBody) {
    GameObject* car = Object("Car", {0, 0}, true);
    GameObject* hitbox = Object("Hitbox", {0, 0}, false, &car->GetTransform());
    hitbox->AddComponent<tw::BoxCollider2D>();
    GameObject* bumper = Object("Bumper", {0, 0.4f}, false, &car->GetTransform());
    bumper->AddComponent<tw::CircleCollider2D>()->SetRadius(0.25f);
    Box("Wall", {5, 0}, {1, 1}, false);

    StepPhysics();
    EXPECT_EQ(Take(), Log{}) << "colliders of one body never meet each other";

    EXPECT_EQ(hitbox->GetComponent<Collider2D>()->AttachedRigidbody(), car->GetComponent<tw::Rigidbody2D>());
    car->GetTransform().SetPosition({5, 0});  // the children follow their parent
    StepPhysics();
    const Log expected = {"Hitbox enter Wall", "Car enter Wall", "Wall enter Hitbox",
                          "Bumper enter Wall", "Car enter Wall", "Wall enter Bumper"};
    EXPECT_EQ(Take(), expected);

    // Moved under another body, the hitbox reports there.
    GameObject* truck = Object("Truck", {5, 0}, true);
    hitbox->GetTransform().SetParent(&truck->GetTransform());
    EXPECT_EQ(hitbox->GetComponent<Collider2D>()->AttachedRigidbody(),
              truck->GetComponent<tw::Rigidbody2D>());
    StepPhysics();
    // Now in different bodies, the hitbox and the bumper meet too.
    const Log moved = {"Hitbox enter Bumper", "Truck enter Bumper", "Bumper enter Hitbox", "Car enter Hitbox",
                       "Hitbox stay Wall",    "Truck stay Wall",    "Wall stay Hitbox",    "Bumper stay Wall",
                       "Car stay Wall",       "Wall stay Bumper"};
    EXPECT_EQ(Take(), moved);

    // Switching the car off ends the bumper's pairs; the car still hears them end,
    // though its body went off before the bumper did.
    car->SetActive(false);
    const Log off = {"Hitbox exit Bumper", "Truck exit Bumper", "Bumper exit Hitbox", "Car exit Hitbox",
                     "Bumper exit Wall",   "Car exit Wall",     "Wall exit Bumper"};
    EXPECT_EQ(Take(), off);
}

TEST_F(PhysicsContacts, ANestedBodyIsItsOwnBody) {
    GameObject* car = Object("Car", {0, 0}, true);
    car->AddComponent<tw::BoxCollider2D>();
    GameObject* drone = Object("Drone", {0.2f, 0}, true, &car->GetTransform());
    drone->AddComponent<tw::CircleCollider2D>();
    StepPhysics();
    EXPECT_EQ(Take(), (Log{"Car enter Drone", "Drone enter Car"}));
}

TEST_F(PhysicsContacts, TwoStaticCollidersMeetOnlyWhenBodiesAreNotRequired) {
    GameObject* left = Box("Left", {0, 0}, {1, 4}, false);
    Box("Top", {0, 2}, {4, 1}, false);
    StepPhysics();
    EXPECT_EQ(Take(), Log{}) << "walls touching at a corner are scenery";

    tw::Physics2D::SetContactsNeedRigidbody(false);
    StepPhysics();
    EXPECT_EQ(Take(), (Log{"Left enter Top", "Top enter Left"}));

    tw::Physics2D::SetContactsNeedRigidbody(true);
    left->AddComponent<tw::Rigidbody2D>();
    StepPhysics();
    EXPECT_EQ(Take(), (Log{"Left stay Top", "Top stay Left"})) << "one body is enough";

    left->GetComponent<tw::Rigidbody2D>()->SetEnabled(false);
    StepPhysics();
    EXPECT_EQ(Take(), (Log{"Left exit Top", "Top exit Left"})) << "a disabled body is no body";
}

TEST_F(PhysicsContacts, IgnoredLayersNeverMeet) {
    GameObject* bullet = Circle("Bullet", {0, 0}, 0.5f, true);
    GameObject* other = Circle("OtherBullet", {0.5f, 0}, 0.5f, true);
    GameObject* enemy = Circle("Enemy", {-0.5f, 0}, 0.5f, true);
    bullet->Layer = 8;
    other->Layer = 8;
    enemy->Layer = 9;
    tw::Physics2D::IgnoreLayerCollision(8, 8);
    EXPECT_TRUE(tw::Physics2D::GetIgnoreLayerCollision(8, 8));
    EXPECT_FALSE(tw::Physics2D::GetIgnoreLayerCollision(8, 9));
    StepPhysics();
    EXPECT_EQ(Take(), (Log{"Bullet enter Enemy", "Enemy enter Bullet", "OtherBullet enter Enemy",
                           "Enemy enter OtherBullet"}));

    // The matrix is symmetric, and a change ends current contacts at the next step.
    tw::Physics2D::IgnoreLayerCollision(9, 8);
    EXPECT_TRUE(tw::Physics2D::GetIgnoreLayerCollision(8, 9));
    StepPhysics();
    EXPECT_EQ(Take(), (Log{"Bullet exit Enemy", "Enemy exit Bullet", "OtherBullet exit Enemy",
                           "Enemy exit OtherBullet"}));

    tw::Physics2D::IgnoreLayerCollision(8, 9, false);
    enemy->Layer = 8;  // layers are read at every step
    StepPhysics();
    EXPECT_EQ(Take(), Log{});

    EXPECT_THROW(tw::Physics2D::IgnoreLayerCollision(32, 0), tw::ProgrammingError);
    EXPECT_THROW(tw::Physics2D::GetIgnoreLayerCollision(-1, 0), tw::ProgrammingError);
}

TEST_F(PhysicsContacts, ShapeSettingsAndParentMovesRefreshTheCachedShape) {
    GameObject* rig = GameObject::Create("Rig");
    GameObject* sensor = Object("Sensor", {0, 0}, true, &rig->GetTransform());
    auto* circle = sensor->AddComponent<tw::CircleCollider2D>();
    circle->SetRadius(0.25f);
    Box("Target", {1, 0}, {1, 1}, false);
    StepPhysics();
    EXPECT_EQ(Take(), Log{});

    circle->SetRadius(0.5f);  // now it touches the target's edge at x = 0.5
    StepPhysics();
    EXPECT_EQ(Take(), (Log{"Sensor enter Target", "Target enter Sensor"}));

    rig->GetTransform().SetPosition({-2, 0});  // only the parent moves
    StepPhysics();
    EXPECT_EQ(Take(), (Log{"Sensor exit Target", "Target exit Sensor"}));

    circle->SetOffset({2, 0});
    StepPhysics();
    EXPECT_EQ(Take(), (Log{"Sensor enter Target", "Target enter Sensor"}));
}

TEST_F(PhysicsContacts, TimeScaleZeroRunsNoPhysicsStepsAndSoNoContacts) {
    Circle("Car", {0, 0}, 0.5f, true);
    Box("Wall", {0, 0}, {1, 1}, false);
    tw::Time::SetTimeScale(0);
    harness.Step(10, 1.0f / 60.0f);
    EXPECT_EQ(Take(), Log{});
    tw::Time::SetTimeScale(1);
    harness.Step(2, 1.0f / 60.0f);  // 0.033 s: one step
    EXPECT_EQ(Take(), (Log{"Car enter Wall", "Wall enter Car"}));
}

TEST_F(PhysicsContacts, StepFromInsideAReportIsRefused) {
    struct Restep : tw::Component {
        void OnTriggerEnter2D(Collider2D&) override { tw::Application::Current().GetPhysics().Step(0.02f); }
    };
    GameObject* car = Circle("Car", {0, 0}, 0.5f, true);
    car->AddComponent<Restep>();
    Box("Wall", {0, 0}, {1, 1}, false);
    EXPECT_THROW(StepPhysics(), tw::ProgrammingError);
}

}  // namespace
