/*
 * Checks how transforms nest: world placement derived from local values through the parents, what
 * reparenting keeps, and how children are ordered and looked up. Each scene starts with a Harness,
 * then builds its objects through GameObject::Create and compares what the transforms report with
 * hand-worked values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/harness/Harness.h"

using namespace tw;

namespace {

// Compares axis by axis with a tolerance, since rotating and scaling floats leaves rounding error.
// A failure is reported at these lines, not at the caller's.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(TransformTest, WorldPlacementComposesThroughParents) {
    Harness harness;
    Transform& parent = GameObject::Create("parent")->GetTransform();
    Transform& child = GameObject::Create("child", &parent)->GetTransform();
    parent.SetLocalPosition({10, 0, 1});
    parent.SetLocalRotationZ(90);
    parent.SetLocalScale({2, 2, 1});
    child.SetLocalPosition({1, 0, 0.5f});
    // Scale, then rotation, then translation: (1, 0) doubles to (2, 0), turns to (0, 2) and lands
    // at (10, 2); z is 1 + 0.5.
    ExpectNear(child.Position(), {10, 2, 1.5f});
    ExpectNear(child.Up(), {-1, 0, 0});
    EXPECT_NEAR(child.RotationZ(), 90, 1e-4f);
    ExpectNear(child.InverseTransformPoint(child.Position()), {0, 0, 0});

    // The inverse route: less the parent's position this is (0, 4, -1), turned back by 90 degrees
    // (4, 0, -1), halved in x and y (2, 0, -1).
    child.SetPosition({10, 4, 0});
    ExpectNear(child.LocalPosition(), {2, 0, -1});

    parent.SetLocalPosition({0, 0, 0});  // children follow a moved parent
    ExpectNear(child.Position(), {0, 4, -1});
}

TEST(TransformTest, ReparentingKeepsWorldPlacementWhenAsked) {
    Harness harness;
    Transform& a = GameObject::Create("a")->GetTransform();
    Transform& b = GameObject::Create("b")->GetTransform();
    Transform& item = GameObject::Create("item", &a)->GetTransform();
    a.SetLocalPosition({5, 5, 0});
    b.SetLocalPosition({-1, 2, 0});
    b.SetLocalScale({0.5f, 0.5f, 1});
    item.SetLocalPosition({1, 1, 0});

    // With true the world placement stays at (6, 6), so under b's half scale the local position
    // becomes (14, 8) and the local scale 2.
    item.SetParent(&b, true);
    ExpectNear(item.Position(), {6, 6, 0});
    ExpectNear(item.LossyScale(), {1, 1, 1});
    EXPECT_EQ(b.ChildCount(), 1);
    EXPECT_EQ(a.ChildCount(), 0);

    // With false the local (14, 8) is kept as it is and now counts from a's (5, 5).
    item.SetParent(&a, false);
    ExpectNear(item.Position(), {5 + 14, 5 + 8, 0});

    a.SetParent(&item);  // a transform cannot go under its own child
    EXPECT_EQ(a.Parent(), nullptr);
}

TEST(TransformTest, SiblingOrderAndPathLookup) {
    Harness harness;
    Transform& root = GameObject::Create("Canvas")->GetTransform();
    Transform& panel = GameObject::Create("Panel", &root)->GetTransform();
    GameObject::Create("First", &panel);
    Transform& second = GameObject::Create("Second", &panel)->GetTransform();
    second.SetAsFirstSibling();
    EXPECT_EQ(panel.GetChild(0), &second);
    EXPECT_EQ(second.GetSiblingIndex(), 0);
    // A transform's own lookup starts below it, so the path leaves out "Canvas"; First is now at
    // index 1.
    EXPECT_EQ(root.Find("Panel/First"), panel.GetChild(1));
    EXPECT_EQ(root.Find("Panel/Nope"), nullptr);
    EXPECT_EQ(GameObject::Find("Canvas/Panel/Second"), &second.GetGameObject());
    EXPECT_EQ(GameObject::Find("Second"), &second.GetGameObject());
    // Only the panel is switched off; Second drops out of the search through its inactive parent.
    panel.GetGameObject().SetActive(false);
    EXPECT_EQ(GameObject::Find("Canvas/Panel/Second"), nullptr) << "Find sees active objects only";
    EXPECT_EQ(harness.Find("Canvas/Panel/Second"), &second.GetGameObject()) << "the harness sees all";
}

TEST(TransformTest, ChildrenLeavingFromAnyPlaceKeepTheOthersInOrder) {
    // The removal searches from both ends: first, last, middle of odd and even counts.
    struct Case {
        int children;
        int leaving;
    };
    for (const Case c : {Case{1, 0}, Case{5, 0}, Case{5, 4}, Case{5, 2}, Case{6, 2}, Case{6, 3}, Case{6, 5}}) {
        Harness harness;
        Transform& holder = GameObject::Create("Holder")->GetTransform();
        std::vector<Transform*> expected;
        for (int i = 0; i < c.children; ++i) {
            expected.push_back(&GameObject::Create("Child" + std::to_string(i), &holder)->GetTransform());
        }
        // Taken before the erase, which shifts later children into this slot.
        Transform* leaving = expected[std::size_t(c.leaving)];
        leaving->SetParent(nullptr);
        expected.erase(expected.begin() + c.leaving);
        EXPECT_EQ(holder.Children(), expected) << c.children << " children, leaving " << c.leaving;
        EXPECT_EQ(leaving->Parent(), nullptr);
    }
}

}  // namespace
