// Ray casts and overlap queries: nearest hit with point, normal and distance, layer
// masks, every shape, and which colliders a query may see.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/harness/Harness.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using tw::Collider2D;
using tw::GameObject;
using tw::Vector2;
namespace Physics2D = tw::Physics2D;

// Each test gets its own fixture, and so a fresh harness, places colliders with Add and queries
// them directly. Most tests never step the harness: a query has to find a collider as soon as it
// has been added.
class PhysicsQueries : public ::testing::Test {
protected:
    // Returns the collider, not its object, so a test can chain SetRadius or SetSize and still
    // reach the object through GetGameObject. Shapes left alone keep their default size, such as a
    // box of 1 by 1.
    template <class C>
    C* Add(const std::string& name, Vector2 position, int layer = 0, float rotation = 0) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform().SetPosition(position);
        go->GetTransform().SetRotationZ(rotation);
        go->Layer = layer;
        return go->AddComponent<C>();
    }
    // Keeps the order of the query's result, so comparing the names checks the order as well as
    // the members.
    static std::vector<std::string> Names(const std::vector<Collider2D*>& colliders) {
        std::vector<std::string> names;
        for (const Collider2D* c : colliders) {
            names.push_back(c->GetGameObject().Name);
        }
        return names;
    }
    tw::Harness harness;
};

TEST_F(PhysicsQueries, RaycastFindsTheNearestHitWithPointNormalAndDistance) {
    // The farthest box is created first, so creation order cannot pass for order by distance.
    // Aside spans y 2.5 to 3.5 and stays clear of the ray along y = 0.
    Add<tw::BoxCollider2D>("Far", {8, 0});
    Add<tw::BoxCollider2D>("Near", {2, 0}, 8);
    Add<tw::BoxCollider2D>("Middle", {5, 0});
    Add<tw::BoxCollider2D>("Aside", {2, 3});

    const tw::RaycastHit2D hit = Physics2D::Raycast({0, 0}, {2, 0});  // the direction need not be unit length
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->GetGameObject().Name, "Near");
    // Near's left face is at 2 - 0.5 = 1.5. The distance is in world units, not in multiples of
    // the direction, which would give 0.75 for a vector of length 2.
    EXPECT_FLOAT_EQ(hit.distance, 1.5f);
    EXPECT_FLOAT_EQ(hit.point.x, 1.5f);
    EXPECT_FLOAT_EQ(hit.point.y, 0);
    EXPECT_FLOAT_EQ(hit.normal.x, -1);
    EXPECT_FLOAT_EQ(hit.normal.y, 0);

    // A mask without layer 8 looks past the near box.
    const tw::RaycastHit2D masked = Physics2D::Raycast({0, 0}, {1, 0}, Physics2D::Infinity, ~(1 << 8));
    ASSERT_TRUE(masked);
    EXPECT_EQ(masked.collider->GetGameObject().Name, "Middle");
    EXPECT_FLOAT_EQ(masked.distance, 4.5f);

    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 1.4f)) << "too short";
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0})) << "pointing away";
    // A zero vector cannot be normalised; the answer is a plain miss.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0})) << "no direction";

    // A length of 8 is enough for Far, whose near face is at 7.5. The hits come back sorted by
    // distance, though Far is the oldest.
    const std::vector<tw::RaycastHit2D> all = Physics2D::RaycastAll({0, 0}, {1, 0}, 8);
    std::vector<std::string> names;
    for (const auto& h : all) {
        names.push_back(h.collider->GetGameObject().Name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Near", "Middle", "Far"}));
}

TEST_F(PhysicsQueries, RaysMeetCirclesCapsulesAndRotatedBoxesWhereTheirSurfaceIs) {
    struct Case {
        const char* what;
        Vector2 origin, direction;
        float distance;
        Vector2 normal;
    };
    // The shapes stand 10 apart in y, so each ray below can meet only the one it is meant for.
    auto* circle = Add<tw::CircleCollider2D>("Circle", {0, 10});
    circle->SetRadius(1);
    auto* capsule = Add<tw::CapsuleCollider2D>("Capsule", {0, 20});
    capsule->SetSize({1, 3});  // core from y 19 to 21, radius 0.5
    // Turned by 45 degrees, the 2 by 2 box reaches sqrt(2), about 1.414, from its centre along
    // both axes.
    Add<tw::BoxCollider2D>("Diamond", {0, 30}, 0, 45)->SetSize({2, 2});

    const float diagonal = std::sqrt(0.5f);
    // Off-centre hits follow from Pythagoras. The circle's ray runs 0.6 above the centre, so the
    // surface is sqrt(1 - 0.36) = 0.8 before it: distance 5 - 0.8, normal (-0.8, 0.6). The lower
    // cap's ray runs 0.3 below the cap's centre at y = 19: sqrt(0.25 - 0.09) = 0.4, and (-0.4,
    // -0.3) divided by the radius 0.5 gives the normal.
    const Case cases[] = {
        {"circle, head on", {-5, 10}, {1, 0}, 4, {-1, 0}},
        {"circle, off centre", {-5, 10.6f}, {1, 0}, 5 - 0.8f, {-0.8f, 0.6f}},
        {"capsule, from above onto the cap", {0, 25}, {0, -1}, 3.5f, {0, 1}},
        {"capsule, onto the side", {-5, 20.5f}, {1, 0}, 4.5f, {-1, 0}},
        {"capsule, onto the lower cap", {-5, 18.7f}, {1, 0}, 5 - 0.4f, {-0.8f, -0.6f}},
        {"diamond, onto the vertex", {-5, 30}, {1, 0}, 5 - std::sqrt(2.0f), {-diagonal, -diagonal}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const tw::RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction, 8);
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        // The vertex belongs to two faces: either normal is right there.
        if (std::string(c.what) != "diamond, onto the vertex") {
            EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-4f);
            EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-4f);
        }
    }
    // Both rays miss narrowly: the capsule ends at y = 21.5 and the diamond at about 31.414.
    EXPECT_FALSE(Physics2D::Raycast({-5, 21.6f}, {1, 0}, 10)) << "past the upper cap";
    EXPECT_FALSE(Physics2D::Raycast({-5, 31.45f}, {1, 0}, 10)) << "above the diamond's top vertex";
}

TEST_F(PhysicsQueries, ARayHittingTwoCollidersAtOnceGivesTheOlderOne) {
    // The boxes overlap between y = -0.1 and 0.1, so the ray meets both left faces at x = 2.5.
    // Equal distances fall back to creation order, in Raycast and RaycastAll alike.
    Add<tw::BoxCollider2D>("Older", {3, 0.4f});
    Add<tw::BoxCollider2D>("Newer", {3, -0.4f});
    const tw::RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->GetGameObject().Name, "Older");
    EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 10).front().collider, hit.collider);
}

TEST_F(PhysicsQueries, ARayStartingInsideAColliderHitsItAtTheOrigin) {
    Add<tw::CircleCollider2D>("Enemy", {0, 0})->SetRadius(1);
    Add<tw::CircleCollider2D>("Beyond", {5, 0});
    const tw::RaycastHit2D hit = Physics2D::Raycast({0.5f, 0}, {1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->GetGameObject().Name, "Enemy");
    // No surface is crossed on the way in, so the hit is the origin itself and the normal points
    // back against the ray. The values are exact, hence no tolerance.
    EXPECT_EQ(hit.distance, 0);
    EXPECT_EQ(hit.point, (Vector2{0.5f, 0}));
    EXPECT_EQ(hit.normal, (Vector2{-1, 0}));
}

TEST_F(PhysicsQueries, TheIgnoreRaycastLayerIsLeftOutByDefault) {
    Add<tw::BoxCollider2D>("Ghost", {2, 0}, Physics2D::IgnoreRaycastLayer);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}));
    EXPECT_FALSE(Physics2D::OverlapPoint({2, 0}));
    EXPECT_TRUE(Physics2D::Raycast({0, 0}, {1, 0}, 10, Physics2D::AllLayers));
    EXPECT_TRUE(Physics2D::OverlapPoint({2, 0}, Physics2D::AllLayers));
}

TEST_F(PhysicsQueries, OverlapCircleFindsWhatIsInReachInCreationOrder) {
    Add<tw::CircleCollider2D>("Right", {3, 0});   // 3.0 away, radius 0.5: touching
    Add<tw::BoxCollider2D>("Left", {-2, 0}, 9);   // inside
    Add<tw::CapsuleCollider2D>("Up", {0, 3.9f});  // its cap reaches down to 3.4: apart
    // Turned boxes whose faces look at the centre: 2.33 and 2.61 away, both with
    // bounds inside the circle's.
    Add<tw::BoxCollider2D>("Corner", {2, 2}, 0, 45);
    // The centre is 3.11 away and the face 0.5 nearer, at 2.61, just outside 2.5. Only a test
    // against the real shape, not its bounds, leaves this box out.
    Add<tw::BoxCollider2D>("OffCorner", {-2.2f, 2.2f}, 0, 45);
    Add<tw::CircleCollider2D>("FarAway", {20, 0});

    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 2.5f)),
              (std::vector<std::string>{"Right", "Left", "Corner"}));
    // The single query gives the oldest match, not the nearest: Left's face is only 1.5 away,
    // Right's edge 2.5.
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 2.5f)->GetGameObject().Name, "Right");
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 2.5f, 1 << 9)), (std::vector<std::string>{"Left"}));
    EXPECT_EQ(Physics2D::OverlapCircle({0, -10}, 1), nullptr);
}

TEST_F(PhysicsQueries, OverlapPointPicksTheDropTargetUnderTheFinger) {
    Add<tw::BoxCollider2D>("Slot1", {0, 0}, 0, 45)->SetSize({2, 2});
    Add<tw::BoxCollider2D>("Slot2", {3, 0})->SetSize({2, 2});
    Add<tw::CircleCollider2D>("Badge", {3.5f, 0.5f});

    // The diamond reaches y = 1.414 here; unturned, the box would end at 1 and miss the point.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 1.3f})->GetGameObject().Name, "Slot1");
    // A point is in the diamond while |x| + |y| is at most 1.414; here the sum is 1.8.
    EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 0.9f}), nullptr) << "in the diamond's bounds, not in it";
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({3.5f, 0.5f})), (std::vector<std::string>{"Slot2", "Badge"}));
}

TEST_F(PhysicsQueries, QueriesSeeLiveCollidersAsPlacedNow) {
    auto* moved = Add<tw::CircleCollider2D>("Moved", {0, 0});
    auto* disabled = Add<tw::CircleCollider2D>("Disabled", {10, 0});
    auto* inactive = Add<tw::CircleCollider2D>("Inactive", {20, 0});
    auto* doomed = Add<tw::CircleCollider2D>("Doomed", {30, 0});
    // Lets physics take in all four colliders first, so the changes below test queries against a
    // state that is already out of date.
    harness.Step();

    // Moved after the last physics step: found where it is now.
    moved->GetTransform().SetPosition({5, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), moved);

    disabled->SetEnabled(false);
    inactive->GetGameObject().SetActive(false);
    // Destroy only marks the object, which lives on until the end of the frame; queries have to
    // skip it from this moment.
    tw::Object::Destroy(&doomed->GetGameObject());
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({20, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({30, 0}), nullptr) << "marked for destruction";
    EXPECT_FALSE(Physics2D::Raycast({30, -5}, {0, 1}));

    // Enabling works at once too, with no step in between.
    disabled->SetEnabled(true);
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), disabled);

    // A layer changed since the step counts for masked queries at once, both ways.
    moved->GetGameObject().Layer = 8;
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0}, 1 << 8), moved);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0}, 1 << 0), nullptr);
    EXPECT_EQ(Physics2D::Raycast({5, -5}, {0, 1}, 10, 1 << 8).collider, moved);
    moved->GetGameObject().Layer = 0;
    harness.Step();  // the destruction happens; nothing may point at the freed collider
    // Moved and the re-enabled collider remain; the inactive one is not counted.
    EXPECT_EQ(harness.App().GetPhysics().ColliderCount(), 2u);
}

TEST_F(PhysicsQueries, LayerMasksByName) {
    tw::LayerMask::SetLayerName(8, "Enemy");
    tw::LayerMask::SetLayerName(9, "Player");
    EXPECT_EQ(tw::LayerMask::NameToLayer("Enemy"), 8);
    EXPECT_EQ(tw::LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(tw::LayerMask::NameToLayer("Nothing"), -1);
    EXPECT_EQ(tw::LayerMask::LayerToName(9), "Player");
    // An unknown name adds no bit to the mask. Its layer number, -1, must not be used as a shift
    // count.
    EXPECT_EQ(tw::LayerMask::GetMask({"Enemy", "Player", "Nothing"}), (1 << 8) | (1 << 9));

    Add<tw::CircleCollider2D>("Friend", {2, 0}, 9);
    Add<tw::CircleCollider2D>("Foe", {4, 0}, 8);
    // Friend is nearer but on layer 9, so the ray passes through it and reaches Foe.
    const tw::RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 10, tw::LayerMask::GetMask({"Enemy"}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->GetGameObject().Name, "Foe");
}

}  // namespace
