// The recycling list: views only for the rows in sight (and one spare row each side),
// placed cell by cell and handed on to new entries as the list scrolls; the content
// sized to every row; a shorter count hides the views it no longer needs.

#include <map>

#include "UiTestScene.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace uitest {
namespace {

class UiRecyclingListTest : public UiSceneTest {
protected:
    // A 600 x 1000 list of 100 px cells with 10 px between rows.
    void SetUp() override {
        UiSceneTest::SetUp();
        RectTransform& rect = Element("List", nullptr, {}, {600, 1000});
        RectTransform& viewport = Element("Viewport", &rect);
        viewport.Stretch();
        viewport.GetGameObject().AddComponent<RectMask2D>();
        content = GameObject::Create("Content", &viewport.GetTransform())->AddComponent<RectTransform>();
        scroll = rect.GetGameObject().AddComponent<ScrollRect>();
        scroll->Content = content;
        scroll->Viewport = &viewport;
        scroll->Inertia = false;
        list = rect.GetGameObject().AddComponent<RecyclingList>();
        list->CellSize = {100, 100};
        list->Spacing = {20, 10};
        list->Create = [this](Transform* parent) {
            ++made;
            GameObject* view = GameObject::Create("Row", parent);
            view->AddComponent<RectTransform>();
            return view;
        };
        list->Fill = [this](int index, GameObject& view) { shown[&view] = index; };
    }

    // The entry each active view shows, sorted.
    std::vector<int> ShownEntries() {
        std::vector<int> entries;
        for (Transform* child : content->GetTransform().Children()) {
            if (child->GetGameObject().ActiveSelf()) {
                entries.push_back(shown.at(&child->GetGameObject()));
            }
        }
        std::sort(entries.begin(), entries.end());
        return entries;
    }

    static std::vector<int> Range(int first, int end) {
        std::vector<int> range;
        for (int i = first; i < end; ++i) {
            range.push_back(i);
        }
        return range;
    }

    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    RecyclingList* list = nullptr;
    std::map<GameObject*, int> shown;
    int made = 0;
};

TEST_F(UiRecyclingListTest, MakesViewsOnlyForTheRowsInSightAndHandsThemOnWhileScrolling) {
    struct Case {
        const char* name;
        int columns;
        float offset;  // how far the content is scrolled up
        int first, end;
    };
    // 1000 px show 9.1 rows of 110 px; one spare row below (and above once scrolled).
    const Case cases[] = {
        {"top, one column", 1, 0, 0, 11},
        {"scrolled five rows", 1, 550, 4, 16},
        {"the bottom", 1, 4390 - 1000, 29, 40},
        {"three columns at the top", 3, 0, 0, 33},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list->Columns = c.columns;
        list->SetCount(40);
        list->ScrollToIndex(0);
        made = 0;
        content->SetAnchoredPosition({0, c.offset});
        harness.Step();
        EXPECT_EQ(list->FirstBound(), c.first);
        EXPECT_EQ(list->EndBound(), c.end);
        EXPECT_EQ(ShownEntries(), Range(c.first, c.end));
        EXPECT_LE(list->ViewCount(), 12 * c.columns);  // never one view per entry
    }
}

TEST_F(UiRecyclingListTest, SizesTheContentAndPlacesEachCellByItsCentre) {
    list->Columns = 3;
    list->Edges = {0, 0, 8, 8};
    list->SetCount(7);  // three rows
    EXPECT_FLOAT_EQ(content->Size().y, 8 + 3 * 100 + 2 * 10 + 8);
    EXPECT_FLOAT_EQ(content->Size().x, 600);
    // The 340 px wide grid is centred: columns at 130 + 50, 250 + 50, 370 + 50.
    GameObject* fifth = list->ViewAt(4);
    ASSERT_NE(fifth, nullptr);
    EXPECT_EQ(RectTransform::Of(*fifth)->AnchoredPosition(), (Vector2{300, -(8 + 110 + 50)}));
    EXPECT_EQ(RectTransform::Of(*fifth)->SizeDelta(), (Vector2{100, 100}));
}

TEST_F(UiRecyclingListTest, ADragRefillsRecycledViewsAndAShorterCountHidesTheRest) {
    list->SetCount(40);
    harness.Step();
    harness.DragScreen(Screen({0, -300}), Screen({0, 300}), {.Steps = 6});
    harness.Step();
    EXPECT_NEAR(content->AnchoredPosition().y, 600, 1);
    EXPECT_LE(list->ViewCount(), 12);  // the same views, showing later entries
    EXPECT_EQ(ShownEntries(), Range(4, 16));
    EXPECT_EQ(list->ViewAt(0), nullptr);

    list->SetCount(3);  // the list shrinks to less than a screen: back to the top
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0);
    EXPECT_EQ(ShownEntries(), Range(0, 3));
    list->SetCount(0);
    EXPECT_TRUE(ShownEntries().empty());
}

TEST_F(UiRecyclingListTest, RefreshAllFillsEveryViewInSightAgain) {
    list->SetCount(5);
    int fills = 0;
    list->Fill = [&fills](int, GameObject&) { ++fills; };
    harness.Step();
    EXPECT_EQ(fills, 0);  // nothing moved, nothing is filled again
    list->RefreshAll();
    EXPECT_EQ(fills, 5);
}

}  // namespace
}  // namespace uitest
