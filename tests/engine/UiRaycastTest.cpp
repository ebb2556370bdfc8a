// What lies under a screen point: drawing order, raycast targets, canvas groups,
// masks, transformed rects, inactive objects, canvas sorting and custom raycasters.

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

namespace {

using namespace tw;
using uitest::UiSceneTest;

// Runs a layout pass first so that the hits are tested against current rects, then lists every hit
// from the topmost down. The expected lists therefore check the order as well as the members.
std::vector<std::string> NamesUnder(Vector2 screen) {
    Canvas::UpdateAllLayouts();
    std::vector<std::string> names;
    for (const RaycastResult& hit : EventSystem::Current().RaycastAll(screen)) {
        names.push_back(hit.GameObject->Name);
    }
    return names;
}

std::string TopUnder(Vector2 screen) {
    Canvas::UpdateAllLayouts();
    // Uses the single-hit query instead of the first entry of RaycastAll. A miss yields an invalid
    // result with no object to name, so validity is checked before GameObject is read.
    const RaycastResult hit = EventSystem::Current().Raycast(screen);
    return hit.IsValid() ? hit.GameObject->Name : "";
}

using Names = std::vector<std::string>;

TEST_F(UiSceneTest, LaterSiblingsAndChildrenLieOnTop) {
    RectTransform& back = Element("Back", nullptr, {}, {400, 400});
    Element("BackChild", &back, {}, {200, 200});
    RectTransform& front = Element("Front", nullptr, {50, 0}, {100, 100});
    Element("FrontChild", &front, {}, {50, 50});

    // At x = 50 all four rects overlap: Back reaches to 200, BackChild to 100, Front spans 0 to
    // 100 and FrontChild 25 to 75. A child precedes its parent, and the later sibling's whole
    // subtree precedes the earlier one's.
    EXPECT_EQ(NamesUnder(Screen({50, 0})), (Names{"FrontChild", "Front", "BackChild", "Back"}));
    EXPECT_EQ(NamesUnder(Screen({-150, 0})), (Names{"Back"}));
    EXPECT_EQ(NamesUnder(Screen({300, 0})), Names{});
    EXPECT_EQ(TopUnder(Screen({50, 0})), "FrontChild");
    // Order changes with the sibling index.
    back.GetTransform().SetAsLastSibling();
    // Moving Back to the end takes its child along, so BackChild now covers even FrontChild.
    EXPECT_EQ(TopUnder(Screen({50, 0})), "BackChild");
}

TEST_F(UiSceneTest, OnlyActiveEnabledRaycastTargetsAreHit) {
    Element("Bottom", nullptr, {}, {400, 400});
    RectTransform& label = Element("Label", nullptr, {}, {300, 300});
    // Label and the next three rects all cover the centre, each ruled out for a different reason.
    // Any of them that still caught the ray would show up beside Bottom in the list.
    label.GetGameObject().GetComponent<Image>()->RaycastTarget = false;
    RectTransform& disabled = Element("Disabled", nullptr, {}, {200, 200});
    disabled.GetGameObject().GetComponent<Image>()->SetEnabled(false);
    RectTransform& inactive = Element("Inactive", nullptr, {}, {100, 100});
    inactive.GetGameObject().SetActive(false);
    GameObject* plain = GameObject::Create("PlainRect", &CanvasRect().GetTransform());
    plain->AddComponent<RectTransform>()->SetSizeDelta({50, 50});  // no graphic at all
    RectTransform& invisible = Element("Invisible", nullptr, {150, 0}, {50, 50});
    invisible.GetGameObject().GetComponent<Image>()->Color.a = 0;  // still catches presses
    GameObject* text = GameObject::Create("Text", &CanvasRect().GetTransform());
    text->AddComponent<Text>()->Content = "x";
    // No RectTransform is added by hand here; this line relies on adding the Text component having
    // supplied one.
    text->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-150, 0}, {50, 50});

    EXPECT_EQ(NamesUnder(Screen({0, 0})), (Names{"Bottom"}));
    EXPECT_EQ(TopUnder(Screen({150, 0})), "Invisible");
    EXPECT_EQ(TopUnder(Screen({-150, 0})), "Text");
}

TEST_F(UiSceneTest, CanvasGroupsTurnRaycastsOffForTheirSubtree) {
    Element("Bottom", nullptr, {}, {400, 400});
    RectTransform& panel = Element("Panel", nullptr, {}, {300, 300});
    RectTransform& button = Element("Button", &panel, {}, {100, 100});
    RectTransform& badge = Element("Badge", &button, {}, {50, 50});
    auto* group = panel.GetGameObject().AddComponent<CanvasGroup>();

    EXPECT_EQ(TopUnder(Screen({})), "Badge");
    // The group sits on Panel alone, yet Button and Badge below it must drop out too, which lets
    // the ray through to Bottom.
    group->BlocksRaycasts = false;
    EXPECT_EQ(NamesUnder(Screen({})), (Names{"Bottom"}));
    // A group that ignores its parents decides for itself.
    auto* own = badge.GetGameObject().AddComponent<CanvasGroup>();
    // Badge's own group blocks raycasts and no longer asks the groups above it, so Badge returns
    // while Button and Panel stay out.
    own->IgnoreParentGroups = true;
    EXPECT_EQ(NamesUnder(Screen({})), (Names{"Badge", "Bottom"}));
    // A disabled group has no say.
    group->SetEnabled(false);
    EXPECT_EQ(NamesUnder(Screen({})), (Names{"Badge", "Button", "Panel", "Bottom"}));
}

TEST_F(UiSceneTest, CanvasGroupAlphasMultiplyDownTheTree) {
    RectTransform& panel = Element("Panel", nullptr, {}, {300, 300});
    RectTransform& row = Element("Row", &panel);
    RectTransform& icon = Element("Icon", &row);
    auto* outer = panel.GetGameObject().AddComponent<CanvasGroup>();
    auto* inner = row.GetGameObject().AddComponent<CanvasGroup>();
    outer->Alpha = 0.5f;
    inner->Alpha = 0.4f;
    auto* image = icon.GetGameObject().GetComponent<Image>();
    image->Color.a = 0.5f;
    // The image's own alpha is multiplied by both groups: 0.5 * 0.4 * 0.5 = 0.1.
    EXPECT_FLOAT_EQ(image->EffectiveAlpha(), 0.1f);
    inner->IgnoreParentGroups = true;
    // Ignoring parents cuts off the outer group but keeps the inner one's own alpha: 0.4 * 0.5 =
    // 0.2.
    EXPECT_FLOAT_EQ(image->EffectiveAlpha(), 0.2f);
    inner->SetEnabled(false);
    // A disabled group loses its ignore flag along with its alpha, so the outer group counts
    // again: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(image->EffectiveAlpha(), 0.25f);
}

TEST_F(UiSceneTest, MasksClipTheirChildren) {
    RectTransform& viewport = Element("Viewport", nullptr, {}, {200, 200});
    viewport.GetGameObject().AddComponent<RectMask2D>();
    // Content spans y from -300 to 100 while the viewport ends at -100, so its lower half hangs
    // outside. Entry, centred at -100 - 150 = -250, lies wholly outside.
    RectTransform& content = Element("Content", &viewport, {0, -100}, {200, 400});
    Element("Entry", &content, {0, -150}, {200, 100});  // lies below the viewport
    Element("Outside", nullptr, {0, -250}, {400, 100});

    EXPECT_EQ(TopUnder(Screen({0, 50})), "Content");
    // Below the viewport the content and its entry are clipped away.
    EXPECT_EQ(NamesUnder(Screen({0, -250})), (Names{"Outside"}));
    auto* mask = viewport.GetGameObject().GetComponent<RectMask2D>();
    mask->SetEnabled(false);
    // Without the mask both become hittable at that point. Outside still comes first because it is
    // a later sibling of the viewport.
    EXPECT_EQ(NamesUnder(Screen({0, -250})), (Names{"Outside", "Entry", "Content"}));
    // Switched on again first, so that the missing clipping below is due to the destroyed
    // component and not to the earlier disabling.
    mask->SetEnabled(true);
    Object::Destroy(mask);
    harness.Step();
    EXPECT_EQ(NamesUnder(Screen({0, -250})), (Names{"Outside", "Entry", "Content"}));
}

TEST_F(UiSceneTest, RotatedAndScaledRectsAreHitInsideTheirShape) {
    RectTransform& bar = Element("Bar", nullptr, {}, {400, 40});
    bar.GetTransform().SetLocalRotationZ(90);
    // Turned by 90 degrees, the bar reaches 200 up and down but only 20 to each side. The two
    // points would give the opposite results if the unrotated rect were tested.
    EXPECT_EQ(TopUnder(Screen({0, 150})), "Bar");
    EXPECT_EQ(TopUnder(Screen({150, 0})), "");

    RectTransform& popup = Element("Popup", nullptr, {300, 0}, {100, 100});
    popup.GetTransform().SetLocalScale({2, 2, 1});
    // Scaled by 2 about its centre at 300, the popup reaches from 200 to 400. Unscaled it would
    // end at 350 and miss this point.
    EXPECT_EQ(TopUnder(Screen({390, 0})), "Popup");
    popup.GetTransform().SetLocalScale({0, 0, 1});  // closed: scaled to nothing
    // Even the popup's exact centre must miss when the rect has no area.
    EXPECT_EQ(TopUnder(Screen({300, 0})), "");
}

TEST_F(UiSceneTest, CanvasesAreSearchedByDescendingSortingOrder) {
    Element("Board", nullptr, {}, {400, 400});
    GameObject* popupObject = GameObject::Create("Popups");
    auto* popups = popupObject->AddComponent<Canvas>();
    Canvas::UpdateAllLayouts();
    Element("Dialog", popupObject->GetComponent<RectTransform>(), {}, {100, 100});

    // Equal orders: the canvas drawn later lies on top.
    EXPECT_EQ(NamesUnder(Screen({})), (Names{"Dialog", "Board"}));
    // The sorting order outranks the order of drawing, so a lower value puts the whole popup
    // canvas beneath the board.
    popups->SortingOrder = -1;
    EXPECT_EQ(NamesUnder(Screen({})), (Names{"Board", "Dialog"}));

    // A nested canvas is searched in its own order, and not twice.
    GameObject* nestedObject = GameObject::Create("Nested", &CanvasRect().GetTransform());
    auto* nested = nestedObject->AddComponent<Canvas>();
    nested->SortingOrder = 5;
    Canvas::UpdateAllLayouts();
    nestedObject->GetComponent<RectTransform>()->Stretch();
    Element("Toast", nestedObject->GetComponent<RectTransform>(), {}, {50, 50});
    // Toast belongs to the nested canvas but also lies in the outer canvas's tree. It must appear
    // once, ranked by the nested order of 5.
    EXPECT_EQ(NamesUnder(Screen({})), (Names{"Toast", "Board", "Dialog"}));
}

// A world hit area that reports one object for every point left of the centre.
class LeftHalfRaycaster : public Raycaster {
public:
    // Appends to the list it is given and leaves the entries already there alone. Each hit carries
    // its source and sorting order, which the merge with the UI hits is tested on.
    void Raycast(Vector2 screen, std::vector<RaycastResult>& hits) override {
        // The centre of the screen is at x = 540, so the canvas points -100 and -300 (440 and 240
        // on screen) hit and 100 (640) does not.
        if (screen.x < 540) {
            RaycastResult hit;
            hit.GameObject = &GetGameObject();
            hit.Source = this;
            hit.SortingOrder = SortingOrder;
            hit.ScreenPosition = screen;
            hits.push_back(hit);
        }
    }
};

TEST_F(UiSceneTest, CustomRaycastersAreMergedByTheirOrder) {
    Element("Button", nullptr, {-100, 0}, {100, 100});
    auto* world = GameObject::Create("World")->AddComponent<LeftHalfRaycaster>();
    // Below the UI's order, so the world object is reported after the button where both are hit
    // and alone where the button, spanning -150 to -50, does not reach.
    world->SortingOrder = -10;

    EXPECT_EQ(NamesUnder(Screen({-100, 0})), (Names{"Button", "World"}));
    EXPECT_EQ(NamesUnder(Screen({-300, 0})), (Names{"World"}));
    EXPECT_EQ(NamesUnder(Screen({100, 0})), Names{});
    world->SortingOrder = 0;  // equal order: the UI stays on top
    EXPECT_EQ(NamesUnder(Screen({-100, 0})), (Names{"Button", "World"}));
    world->SortingOrder = 10;
    EXPECT_EQ(TopUnder(Screen({-100, 0})), "World");
}

TEST_F(UiSceneTest, ScreenPointsMapThroughAMovedCamera) {
    // Moving the camera must not change where the canvas appears on screen, so the same screen
    // points still find the button.
    camera->GetTransform().SetPosition({3, -2, -10});
    RectTransform& button = Element("Button", nullptr, {200, 300}, {100, 100});
    Canvas::UpdateAllLayouts();
    EXPECT_EQ(TopUnder(Screen({200, 300})), "Button");
    const Vector2 centre = button.ScreenCenter();
    // Canvas positions count from the screen's centre at (540, 960), so (200, 300) maps to (740,
    // 1260).
    EXPECT_NEAR(centre.x, 740, 1e-3f);
    EXPECT_NEAR(centre.y, 1260, 1e-3f);
    // The local point is measured from the button's centred pivot: 230 - 200 = 30 and 290 - 300 =
    // -10.
    const Vector2 local = button.ScreenToLocalPoint(Screen({230, 290}));
    EXPECT_NEAR(local.x, 30, 1e-3f);
    EXPECT_NEAR(local.y, -10, 1e-3f);
}

}  // namespace
