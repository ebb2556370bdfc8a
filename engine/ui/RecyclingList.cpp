/*
 * Shows a long grid of equal cells with a small pool of views. A rebind works out from the scroll
 * offset which entries are in sight, keeps the views already showing them, hands freed views to
 * new entries and makes more only when none is free. LateUpdate rebinds each frame, which is how a
 * scroll is picked up. Nothing is bound until Create and Fill are both set and SetCount has given
 * a count above zero.
 */
#include "engine/ui/RecyclingList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace tw {
namespace {

// Rows made beyond each edge of the view, so a fling never shows an empty cell.
constexpr int spareRows = 1;

}  // namespace

ScrollRect* RecyclingList::FindScroll() const {
    if (ScrollRect* scroll = Scroll.Get()) {
        return scroll;
    }
    return GetGameObject().GetComponent<ScrollRect>();
}

RectTransform* RecyclingList::ContentRect() const {
    ScrollRect* scroll = FindScroll();
    return scroll ? scroll->Content.Get() : nullptr;
}

float RecyclingList::ViewportHeight() const {
    ScrollRect* scroll = FindScroll();
    if (!scroll) {
        return 0;
    }
    RectTransform* view = scroll->Viewport.Get();
    if (!view) {
        view = RectTransform::Of(scroll->GetGameObject());
    }
    return view ? view->Size().y : 0;
}

// Rounds the count up to whole rows and puts spacing only between rows: 7 entries in 3 columns
// give (7 + 2) / 3 = 3 rows, so three cell heights and two gaps. An empty list still has its top
// and bottom padding.
float RecyclingList::ContentHeight(int count) const {
    const int columns = std::max(1, Columns);
    const int rows = (std::max(0, count) + columns - 1) / columns;
    const float cells = rows > 0 ? float(rows) * CellSize.y + float(rows - 1) * Spacing.y : 0;
    return Edges.Top + cells + Edges.Bottom;
}

void RecyclingList::SetCount(int count) {
    count_ = std::max(0, count);
    RectTransform* content = ContentRect();
    if (!content) {
        FailProgrammingError("RecyclingList on '" + GetGameObject().Name + "' has no scroll view with a content");
        return;
    }
    // Keep the scroll position, within the new length.
    const float offset = content->AnchoredPosition().y;
    const float height = ContentHeight(count_);
    // Place sets the anchored position to zero, which is why the offset was read first and is put
    // back below.
    content->Place({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, height});
    const float range = std::max(0.0f, height - ViewportHeight());
    content->SetAnchoredPosition({0, std::clamp(offset, 0.0f, range)});
    Rebind(true);
}

void RecyclingList::RefreshAll() {
    Rebind(true);
}

void RecyclingList::ScrollToIndex(int index) {
    RectTransform* content = ContentRect();
    if (!content) {
        return;
    }
    const int row = std::clamp(index, 0, std::max(0, count_ - 1)) / std::max(1, Columns);
    const float range = std::max(0.0f, ContentHeight(count_) - ViewportHeight());
    // Row 0 scrolls to the very start so that the top padding shows; a later row puts its own
    // upper edge at the top.
    const float top = row == 0 ? 0.0f : Edges.Top + float(row) * RowStride();
    content->SetAnchoredPosition({0, std::clamp(top, 0.0f, range)});
    if (ScrollRect* scroll = FindScroll()) {
        scroll->StopMovement();
    }
    Rebind(false);
}

GameObject* RecyclingList::ViewAt(int index) const {
    for (const View& view : views_) {
        // Free views carry -1, so without the sign test a request for -1 would return one of them.
        if (view.Index == index && index >= 0) {
            return view.Object.Get();
        }
    }
    return nullptr;
}

void RecyclingList::OnEnable() {
    Rebind(false);
}

void RecyclingList::LateUpdate() {
    Rebind(false);
}

void RecyclingList::Place(GameObject& view, int index, float contentWidth) const {
    RectTransform* rect = RectTransform::Of(view);
    if (!rect) {
        rect = view.AddComponent<RectTransform>();
    }
    const int columns = std::max(1, Columns);
    const int row = index / columns;
    const int column = index % columns;
    const float gridWidth = float(columns) * CellSize.x + float(columns - 1) * Spacing.x;
    // With a content 500 wide, no padding and three 100-wide cells 10 apart, the grid is 320 wide,
    // starts at 90 and has its first centre at 140.
    const float left = Edges.Left + (contentWidth - Edges.Left - Edges.Right - gridWidth) / 2;
    const Vector2 centre{left + float(column) * (CellSize.x + Spacing.x) + CellSize.x / 2,
                         -(Edges.Top + float(row) * RowStride() + CellSize.y / 2)};
    // Kept views come through here every frame, so the rect is written only when something
    // differs.
    if (rect->AnchorMin() != Vector2{0, 1} || rect->AnchorMax() != Vector2{0, 1} ||
        rect->Pivot() != Vector2{0.5f, 0.5f} || rect->SizeDelta() != CellSize ||
        rect->AnchoredPosition() != centre) {
        rect->Place({0, 1}, {0, 1}, {0.5f, 0.5f}, centre, CellSize);
    }
}

void RecyclingList::Rebind(bool refill) {
    RectTransform* content = ContentRect();
    if (!content || !Create || !Fill) {
        return;
    }
    // Views destroyed elsewhere go first, because the loops below use Object.Get() without a test.
    std::erase_if(views_, [](const View& view) { return !view.Object.Get(); });

    // The rows in sight, from how far the content has moved up.
    const int columns = std::max(1, Columns);
    const float offset = content->AnchoredPosition().y;
    const float stride = std::max(1.0f, RowStride());
    // With one column, stride 100, no padding, a view 250 high and an offset of 320, the rows run
    // from 3 - 1 = 2 to 5 + 1 = 6, so entries 2 up to but not including 7 are bound. Near either
    // end the clamps cut the spare rows off.
    const int firstRow = int(std::floor((offset - Edges.Top) / stride)) - spareRows;
    const int lastRow = int(std::floor((offset + ViewportHeight() - Edges.Top) / stride)) + spareRows;
    const int first = std::clamp(firstRow * columns, 0, count_);
    const int end = std::clamp((lastRow + 1) * columns, first, count_);
    const float width = content->Size().x;

    std::vector<bool> bound(std::size_t(end - first), false);
    // Frees the views that left the range before any entry is handed out, so that the next loop
    // can reuse them.
    for (View& view : views_) {
        if (view.Index >= first && view.Index < end) {
            bound[std::size_t(view.Index - first)] = true;
            GameObject& object = *view.Object.Get();
            Place(object, view.Index, width);
            if (refill) {
                Fill(view.Index, object);
            }
        } else {
            view.Index = -1;
        }
    }
    std::size_t spare = 0;  // the next view to look at for a free one
    for (int index = first; index < end; ++index) {
        if (bound[std::size_t(index - first)]) {
            continue;
        }
        while (spare < views_.size() && views_[spare].Index >= 0) {
            ++spare;
        }
        GameObject* object = nullptr;
        if (spare < views_.size()) {
            object = views_[spare].Object.Get();
            views_[spare].Index = index;
        } else {
            object = Create(&content->GetTransform());
            if (!object) {
                FailProgrammingError("RecyclingList on '" + GetGameObject().Name + "': Create made no view");
                return;
            }
            views_.push_back({WeakRef<GameObject>(object), index});
        }
        Place(*object, index, width);
        if (!object->ActiveSelf()) {
            object->SetActive(true);
        }
        Fill(index, *object);
    }
    // Hiding waits until the end, so a view reused above is not switched off and on again.
    for (const View& view : views_) {
        if (view.Index < 0 && view.Object.Get()->ActiveSelf()) {
            view.Object.Get()->SetActive(false);
        }
    }
    first_ = first;
    end_ = end;
}

}  // namespace tw
