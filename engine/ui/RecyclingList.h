#pragma once
// A long vertical list or grid of equal cells in a ScrollRect that makes item views only
// for the rows in sight (and a spare row on each side), and re-fills a view when scrolling
// hands it a new entry. The owner says how to make a view and how to fill view i with
// entry i; the list never knows what the entries are.
//
//   list->Create = [](Transform* content) { return MakeRow(content); };
//   list->Fill = [this](int index, GameObject& view) { Bind(index, view); };
//   list->SetCount(int(entries.size()));
//
// The list owns the content rect's shape: it anchors the content to the viewport's top,
// stretched across, and sets its height to fit every row. Views are placed by their centre
// (centre pivot) from the content's top-left, so a view's position is the middle of its
// cell. Cells fill rows left to right; the columns are centred across the content.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tw {

class GameObject;
class RectTransform;
class ScrollRect;
class Transform;

class RecyclingList : public Component {
public:
    struct Padding {
        float Left = 0, Right = 0, Top = 0, Bottom = 0;
    };

    WeakRef<ScrollRect> Scroll;  // its Content holds the views; empty: the one on this object
    Vector2 CellSize{100, 100};
    Vector2 Spacing;
    int Columns = 1;  // cells per row
    Padding Edges;
    // Makes one empty view under the content; Fill(index, view) shows entry index in it.
    std::function<GameObject*(Transform* content)> Create;
    std::function<void(int index, GameObject& view)> Fill;

    // The number of entries; sizes the content and re-fills every view in sight. The list
    // keeps its scroll position (clamped to the new length).
    void SetCount(int count);
    int Count() const { return count_; }
    // Fills every view in sight again (the entries changed, not their number).
    void RefreshAll();
    // Scrolls so that the row of `index` is at the top (as far as the list allows).
    void ScrollToIndex(int index);

    // The view showing entry `index`, or null when that entry is not in sight.
    GameObject* ViewAt(int index) const;
    // Views made so far (shown or kept for reuse).
    int ViewCount() const { return int(views_.size()); }
    // The first and one-past-last entry that have a view.
    int FirstBound() const { return first_; }
    int EndBound() const { return end_; }

    // The content's height for `count` entries.
    float ContentHeight(int count) const;

    void OnEnable() override;
    void LateUpdate() override;

private:
    struct View {
        WeakRef<GameObject> Object;
        int Index = -1;  // the entry shown, -1 when free
    };

    ScrollRect* FindScroll() const;
    RectTransform* ContentRect() const;
    float ViewportHeight() const;
    // Binds views to the entries in sight; `refill` fills every bound view again.
    void Rebind(bool refill);
    void Place(GameObject& view, int index, float contentWidth) const;
    float RowStride() const { return CellSize.y + Spacing.y; }

    int count_ = 0;
    int first_ = 0;
    int end_ = 0;
    std::vector<View> views_;
};

}  // namespace tw
