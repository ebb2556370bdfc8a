// Exact overlap of every pair of trigger shapes (touching, just apart, rotated), and
// how colliders place their shapes from the object's transform.

#include <gtest/gtest.h>

#include <string>

#include "engine/harness/Harness.h"
#include "engine/physics/Collider2D.h"

namespace {

using tw::Shape2D;
using tw::Vector2;

constexpr Vector2 kUp{0, 1};
constexpr Vector2 kRight{1, 0};
const Vector2 kDiagonal = Vector2{1, 1}.Normalized();
const Vector2 kAntiDiagonal = Vector2{1, -1}.Normalized();

struct OverlapCase {
    std::string name;
    Shape2D a, b;
    bool overlap;
};

void PrintTo(const OverlapCase& c, std::ostream* os) {
    *os << c.name;
}

class ShapePairs : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(ShapePairs, OverlapIsExactAndSymmetric) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(tw::ShapesOverlap(c.a, c.b), c.overlap);
    EXPECT_EQ(tw::ShapesOverlap(c.b, c.a), c.overlap);
}

const Shape2D kUnitBox = Shape2D::Box({0, 0}, {1, 1});
const Shape2D kUnitCircle = Shape2D::Circle({0, 0}, 1);
// Vertical capsule: core segment from (0, -1) to (0, 1), radius 0.5.
const Shape2D kCapsule = Shape2D::Capsule({0, 0}, kUp, 1, 0.5f);

INSTANTIATE_TEST_SUITE_P(
    Table, ShapePairs,
    ::testing::Values(
        OverlapCase{"CircleCircleTouching", kUnitCircle, Shape2D::Circle({2, 0}, 1), true},
        OverlapCase{"CircleCircleApart", kUnitCircle, Shape2D::Circle({2.01f, 0}, 1), false},
        OverlapCase{"CircleInsideCircle", kUnitCircle, Shape2D::Circle({0.1f, 0}, 0.1f), true},

        OverlapCase{"BoxBoxTouching", kUnitBox, Shape2D::Box({2, 0}, {1, 1}), true},
        OverlapCase{"BoxBoxApart", kUnitBox, Shape2D::Box({2.01f, 0}, {1, 1}), false},
        OverlapCase{"BoxBoxCornerTouching", kUnitBox, Shape2D::Box({2, 2}, {1, 1}), true},
        OverlapCase{"BoxInsideBox", kUnitBox, Shape2D::Box({0, 0}, {0.1f, 0.1f}, 30), true},
        // A diamond's corner reaches 2.3 - sqrt(2) = 0.886 < 1.
        OverlapCase{"BoxRotatedBoxOverlapping", kUnitBox, Shape2D::Box({2.3f, 0}, {1, 1}, 45), true},
        // Two diamonds on a diagonal: their boxes overlap, their edges are 0.26 apart.
        OverlapCase{"RotatedBoxesApartThoughBoundsOverlap", Shape2D::Box({0, 0}, {1, 1}, 45),
                    Shape2D::Box({1.6f, 1.6f}, {1, 1}, 45), false},
        OverlapCase{"RotatedBoxesOverlapping", Shape2D::Box({0, 0}, {1, 1}, 45),
                    Shape2D::Box({1.4f, 1.4f}, {1, 1}, 45), true},
        // A long thin box rotated across the corner (1, 1), and just past it (0.14
        // away, with its bounds well inside the other box's).
        OverlapCase{"ThinRotatedBoxAcrossCorner", kUnitBox, Shape2D::Box({1.02f, 1.02f}, {2, 0.05f}, -45),
                    true},
        OverlapCase{"ThinRotatedBoxPastCorner", kUnitBox, Shape2D::Box({1.1f, 1.1f}, {2, 0.05f}, -45), false},

        OverlapCase{"BoxCircleTouching", kUnitBox, Shape2D::Circle({2, 0}, 1), true},
        OverlapCase{"BoxCircleApart", kUnitBox, Shape2D::Circle({2.01f, 0}, 1), false},
        // Near the corner (1, 1): 0.99 away overlaps, 1.018 away does not, though the
        // circle's box overlaps the box in both.
        OverlapCase{"BoxCircleNearCorner", kUnitBox, Shape2D::Circle({1.7f, 1.7f}, 1), true},
        OverlapCase{"BoxCircleOffCorner", kUnitBox, Shape2D::Circle({1.72f, 1.72f}, 1), false},
        OverlapCase{"RotatedBoxCircleAtVertex", Shape2D::Box({0, 0}, {1, 1}, 45),
                    Shape2D::Circle({1.9f, 0}, 0.5f), true},
        OverlapCase{"RotatedBoxCirclePastVertex", Shape2D::Box({0, 0}, {1, 1}, 45),
                    Shape2D::Circle({1.95f, 0}, 0.5f), false},
        OverlapCase{"CircleInsideBox", kUnitBox, Shape2D::Circle({0.5f, 0.5f}, 0.1f), true},

        OverlapCase{"BoxCapsuleSideTouching", kUnitBox, Shape2D::Capsule({1.5f, 0}, kUp, 1, 0.5f), true},
        OverlapCase{"BoxCapsuleSideApart", kUnitBox, Shape2D::Capsule({1.51f, 0}, kUp, 1, 0.5f), false},
        OverlapCase{"BoxCapsuleEndTouching", kUnitBox, Shape2D::Capsule({2.5f, 0}, kRight, 1, 0.5f), true},
        OverlapCase{"BoxCapsuleEndApart", kUnitBox, Shape2D::Capsule({2.51f, 0}, kRight, 1, 0.5f), false},
        // The core passes 0.707 from the corner (1, 1).
        OverlapCase{"BoxCapsuleDiagonalNearCorner", kUnitBox,
                    Shape2D::Capsule({1.5f, 1.5f}, kAntiDiagonal, 1, 0.75f), true},
        OverlapCase{"BoxCapsuleDiagonalOffCorner", kUnitBox,
                    Shape2D::Capsule({1.5f, 1.5f}, kAntiDiagonal, 1, 0.65f), false},
        // A thin capsule right through a rotated box, both ends outside it.
        OverlapCase{"CapsuleThroughRotatedBox", Shape2D::Box({0, 0}, {1, 1}, 30),
                    Shape2D::Capsule({0, 0}, kRight, 3, 0.01f), true},

        OverlapCase{"CircleCapsuleSideTouching", kCapsule, Shape2D::Circle({1, 0}, 0.5f), true},
        OverlapCase{"CircleCapsuleSideApart", kCapsule, Shape2D::Circle({1.01f, 0}, 0.5f), false},
        OverlapCase{"CircleCapsuleCapTouching", kCapsule, Shape2D::Circle({0, 2}, 0.5f), true},
        OverlapCase{"CircleCapsuleCapApart", kCapsule, Shape2D::Circle({0, 2.01f}, 0.5f), false},
        OverlapCase{"CircleRotatedCapsule", Shape2D::Capsule({0, 0}, kDiagonal, 1, 0.25f),
                    Shape2D::Circle({1, 1}, 0.35f), true},

        OverlapCase{"CapsuleCapsuleSideTouching", kCapsule, Shape2D::Capsule({1, 0}, kUp, 1, 0.5f), true},
        OverlapCase{"CapsuleCapsuleSideApart", kCapsule, Shape2D::Capsule({1.01f, 0}, kUp, 1, 0.5f), false},
        OverlapCase{"CapsuleCapsuleCrossing", Shape2D::Capsule({0, 0}, kRight, 2, 0.01f),
                    Shape2D::Capsule({0, 0}, kUp, 2, 0.01f), true},
        // A T: the vertical core ends 0.25 above the horizontal one.
        OverlapCase{"CapsuleCapsuleTeeTouching", Shape2D::Capsule({0, 0}, kRight, 2, 0.125f),
                    Shape2D::Capsule({0, 2.25f}, kUp, 2, 0.125f), true},
        OverlapCase{"CapsuleCapsuleTeeApart", Shape2D::Capsule({0, 0}, kRight, 2, 0.125f),
                    Shape2D::Capsule({0, 2.3f}, kUp, 2, 0.125f), false},
        OverlapCase{"CapsuleCapsuleRotatedParallelApart", Shape2D::Capsule({0, 0}, kDiagonal, 2, 0.3f),
                    Shape2D::Capsule({0.5f, -0.5f}, kDiagonal, 2, 0.3f), false}),
    [](const ::testing::TestParamInfo<OverlapCase>& param) { return param.param.name; });

TEST(ShapePoints, ContainmentIncludesTheEdge) {
    const Shape2D diamond = Shape2D::Box({0, 0}, {1, 1}, 45);
    EXPECT_TRUE(tw::ShapeContainsPoint(diamond, {1.4f, 0}));
    EXPECT_FALSE(tw::ShapeContainsPoint(diamond, {0.9f, 0.9f}));  // inside its bounds, outside the box
    EXPECT_TRUE(tw::ShapeContainsPoint(kUnitCircle, {1, 0}));
    EXPECT_TRUE(tw::ShapeContainsPoint(kCapsule, {0, 1.5f}));
    EXPECT_FALSE(tw::ShapeContainsPoint(kCapsule, {0.45f, 1.45f}));  // the rounded corner
}

// --- placement of collider shapes from the transform ---

class ColliderPlacement : public ::testing::Test {
protected:
    tw::GameObject& Make(Vector2 position, float rotation, Vector2 scale) {
        tw::GameObject* go = tw::GameObject::Create("Shape");
        go->GetTransform().SetLocalPosition(position);
        go->GetTransform().SetLocalRotationZ(rotation);
        go->GetTransform().SetLocalScale({scale.x, scale.y, 1});
        return *go;
    }
    static void ExpectRect(const tw::Rect& actual, const tw::Rect& expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-5f);
        EXPECT_NEAR(actual.y, expected.y, 1e-5f);
        EXPECT_NEAR(actual.width, expected.width, 1e-5f);
        EXPECT_NEAR(actual.height, expected.height, 1e-5f);
    }
    tw::Harness harness;
};

TEST_F(ColliderPlacement, BoxFollowsPositionRotationScaleAndOffset) {
    auto* box = Make({10, 0}, 90, {2, 2}).AddComponent<tw::BoxCollider2D>();
    box->SetSize({2, 1});
    box->SetOffset({1, 0});
    // The offset turns with the object: (1, 0) x 2, turned 90 degrees, lands at (10, 2);
    // the 4 x 2 box stands upright there.
    ExpectRect(box->Bounds(), {9, 0, 2, 4});
    EXPECT_TRUE(box->OverlapPoint({10.9f, 3.9f}));
    EXPECT_FALSE(box->OverlapPoint({11.1f, 2}));
}

TEST_F(ColliderPlacement, CircleScalesWithTheLargerScale) {
    auto* circle = Make({0, 0}, 0, {1, 3}).AddComponent<tw::CircleCollider2D>();
    circle->SetRadius(0.5f);
    ExpectRect(circle->Bounds(), {-1.5f, -1.5f, 3, 3});
}

TEST_F(ColliderPlacement, CapsuleDirectionAndShortCapsules) {
    auto* vertical = Make({0, 0}, 0, {1, 1}).AddComponent<tw::CapsuleCollider2D>();
    vertical->SetSize({1, 3});
    const Shape2D v = vertical->WorldShape();
    EXPECT_FLOAT_EQ(v.radius, 0.5f);
    EXPECT_FLOAT_EQ(v.halfLength, 1);
    ExpectRect(vertical->Bounds(), {-0.5f, -1.5f, 1, 3});

    auto* horizontal = Make({0, 0}, 0, {2, 1}).AddComponent<tw::CapsuleCollider2D>();
    horizontal->SetSize({1.5f, 1});
    horizontal->SetDirection(tw::CapsuleDirection2D::Horizontal);
    ExpectRect(horizontal->Bounds(), {-1.5f, -0.5f, 3, 1});  // scaled to 3 x 1

    auto* stubby = Make({0, 0}, 0, {1, 1}).AddComponent<tw::CapsuleCollider2D>();
    stubby->SetSize({2, 1});  // vertical, but wider than tall: a circle of radius 1
    EXPECT_FLOAT_EQ(stubby->WorldShape().radius, 1);
    EXPECT_FLOAT_EQ(stubby->WorldShape().halfLength, 0);
}

TEST_F(ColliderPlacement, ChildShapesUseTheWorldPlacement) {
    tw::GameObject& parent = Make({5, 5}, 90, {2, 2});
    tw::GameObject* child = tw::GameObject::Create("Child", &parent.GetTransform());
    child->GetTransform().SetLocalPosition({1, 0});
    auto* capsule = child->AddComponent<tw::CapsuleCollider2D>();
    capsule->SetSize({0.5f, 1});
    // Local (1, 0) under the parent is world (5, 7); the capsule, scaled to 1 x 2 and
    // turned a quarter, lies along x.
    ExpectRect(capsule->Bounds(), {4, 6.5f, 2, 1});
}

}  // namespace
