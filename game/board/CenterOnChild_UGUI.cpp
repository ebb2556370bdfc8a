/*
 * Snaps a scroll view's content to its children and enlarges those near the middle. The first
 * enable measures the layout into a list of content offsets, one per active child, and the drag
 * handlers and SetCenterChild pick an index in that list and tween the content to its offset. The
 * list is built once, so it describes the children as they were at that first enable. Scaling
 * doesn't use the list: LateUpdate works from where the children really are, so it follows drags
 * and glides alike.
 */
#include "game/board/CenterOnChild_UGUI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/player/UserData.h"

namespace game {
namespace {

float Along(tw::Vector2 v, ScrollDir_UGUI dir) {
    return dir == ScrollDir_UGUI::Horizontal ? v.x : v.y;
}

}  // namespace

// Null until Measure has found the scroll view, and so callers test the result before using it.
tw::RectTransform* CenterOnChild_UGUI::Content() const {
    tw::ScrollRect* view = scroll.Get();
    return view ? view->Content.Get() : nullptr;
}

float CenterOnChild_UGUI::Offset() const {
    tw::RectTransform* content = Content();
    return content ? Along(content->AnchoredPosition(), Dir) : 0;
}

bool CenterOnChild_UGUI::Measure() {
    scroll = GetGameObject().GetComponent<tw::ScrollRect>();
    tw::ScrollRect* view = scroll.Get();
    if (!view) {
        tw::Log::Warn("错误：ScrollRect为空");
        return false;
    }
    tw::RectTransform* content = Content();
    tw::LayoutGroup* layout = content ? content->GetGameObject().GetComponent<tw::LayoutGroup>() : nullptr;
    if (!layout) {
        tw::Log::Warn("错误：LayoutGroup Component为空");
        return false;
    }
    // The offsets that centre the first and last child lie outside the normal scroll range, so a
    // clamped or elastic view would pull the content away from them.
    view->Movement = tw::ScrollRect::MovementType::Unrestricted;
    tw::RectTransform* viewport = view->Viewport.Get() ? view->Viewport.Get() : tw::RectTransform::Of(GetGameObject());
    const bool horizontal = Dir == ScrollDir_UGUI::Horizontal;
    const float viewSize = Along(viewport->Size(), Dir);
    // The row may be measured while its own subtree is still waking, so the children are
    // taken by their own active flag.
    std::vector<tw::RectTransform*> children;
    for (tw::Transform* child : content->GetTransform().Children()) {
        tw::RectTransform* rect = tw::RectTransform::Of(child->GetGameObject());
        if (rect && child->GetGameObject().ActiveSelf()) {
            children.push_back(rect);
        }
    }

    _childrenPos.clear();
    // Grid children share one cell size, so the step is constant. Horizontal example with a
    // viewport of 600, cells of 200 and spacing of 20: the offsets are 200, -20 and -240.
    if (auto* grid = dynamic_cast<tw::GridLayoutGroup*>(layout)) {
        const float cell = Along(grid->CellSize, Dir);
        const float step = cell + Along(grid->Spacing, Dir);
        for (std::size_t i = 0; i < children.size(); ++i) {
            // A column has the opposite signs because y grows upwards: the content moves down to
            // centre its first child and up to reach later ones. The same sizes give -200, 20 and
            // 240.
            const float first = horizontal ? viewSize / 2 - cell / 2 : cell / 2 - viewSize / 2;
            _childrenPos.push_back(horizontal ? first - float(i) * step : first + float(i) * step);
        }
        return true;
    }
    // The scroll direction must match the layout's direction, as offsets summed along the other
    // axis would centre nothing.
    const bool row = dynamic_cast<tw::HorizontalLayoutGroup*>(layout) != nullptr;
    if (horizontal != row) {
        if (horizontal) {
            tw::Log::Warn("错误：Horizontal ScrollView正在使用VerticalLayoutGroup");
        } else {
            tw::Log::Warn("错误：Vertical ScrollView正在使用HorizontalLayoutGroup");
        }
        return false;
    }
    const float spacing = static_cast<tw::HorizontalOrVerticalLayoutGroup*>(layout)->Spacing;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const float size = Along(children[i]->Size(), Dir);
        if (i == 0) {
            _childrenPos.push_back(horizontal ? viewSize / 2 - size / 2 : size / 2 - viewSize / 2);
            continue;
        }
        const float previous = Along(children[i - 1]->Size(), Dir);
        // From centre to centre: half the previous child, the gap, then half this child. With a
        // viewport of 600, spacing of 20 and widths of 200 and 100, the first offset is 200, the
        // step is 20 + 50 + 100 = 170 and the second offset is 30.
        const float step = spacing + size / 2 + previous / 2;
        _childrenPos.push_back(horizontal ? _childrenPos.back() - step : _childrenPos.back() + step);
    }
    return true;
}

void CenterOnChild_UGUI::OnEnable() {
    if (!measured) {
        // Set before measuring, so a failed attempt is not repeated or logged again on later
        // enables. The list then stays empty and SetCenterChild does nothing.
        measured = true;
        if (!Measure()) {
            return;
        }
    }
    if (ScrollType == ScrollType::ShowingCar) {
        // Car levels are matched to children from 1, so level 1 centres child 0. SetCenterChild
        // clamps levels outside the row.
        SetCenterChild(UserData::ShowingCarLevel - 1);
    }
}

// Out-of-range indices go to the nearest end. The callback runs as the glide starts, not when it
// arrives, and it is the same one a finished drag calls, so listeners can't tell the two apart.
void CenterOnChild_UGUI::SetCenterChild(int index) {
    if (_childrenPos.empty()) {
        return;
    }
    index = std::clamp(index, 0, int(_childrenPos.size()) - 1);
    _curCenterChildIndex = index;
    GlideTo(index);
    if (ActionOnEndDrag) {
        ActionOnEndDrag(index);
    }
}

// `index` must be valid for _childrenPos; both callers make sure of that by returning on an empty
// list first.
void CenterOnChild_UGUI::GlideTo(int index) {
    tw::RectTransform* content = Content();
    if (!content) {
        return;
    }
    _targetPos = _childrenPos[std::size_t(index)];
    // A glide still running would write the same position as the new one, so it has to end first.
    tw::Tweens::Kill(glide);
    // The lambdas outlive this call, so they hold their own copy of the direction.
    const ScrollDir_UGUI dir = Dir;
    glide = tw::Tweens::To(
                content, [content, dir] { return Along(content->AnchoredPosition(), dir); },
                [content, dir](float value) {
                    // Only the coordinate along the row is replaced; the other keeps its current
                    // value.
                    tw::Vector2 position = content->AnchoredPosition();
                    (dir == ScrollDir_UGUI::Horizontal ? position.x : position.y) = value;
                    content->SetAnchoredPosition(position);
                },
                _targetPos, MoveTime)
                .SetEase(tw::Ease::InSine)
                .SetUpdate(tw::UpdateType::Unscaled);
}

// Compares offsets rather than places on screen. With offsets 200, -20 and -240 and the content at
// -150, the distances are 350, 130 and 90, so child 2 wins. An empty list also gives 0, which is
// no valid index then, so check for that before using the result.
int CenterOnChild_UGUI::NearestChildIndex() const {
    const float offset = Offset();
    int nearest = 0;
    for (std::size_t i = 1; i < _childrenPos.size(); ++i) {
        if (std::fabs(_childrenPos[i] - offset) < std::fabs(_childrenPos[std::size_t(nearest)] - offset)) {
            nearest = int(i);
        }
    }
    return nearest;
}

void CenterOnChild_UGUI::OnBeginDrag(tw::PointerEventData& /*eventData*/) {
    // Otherwise the tween would keep moving the content against the finger.
    tw::Tweens::Kill(glide);
    _curCenterChildIndex = -1;
    if (ActionOnBeginDrag) {
        ActionOnBeginDrag();
    }
}

void CenterOnChild_UGUI::OnEndDrag(tw::PointerEventData& /*eventData*/) {
    if (_childrenPos.empty()) {
        return;
    }
    if (tw::ScrollRect* view = scroll.Get()) {
        view->StopMovement();  // the glide to the child takes over from the finger
    }
    const int index = NearestChildIndex();
    _curCenterChildIndex = index;
    GlideTo(index);
    if (ActionOnEndDrag) {
        ActionOnEndDrag(index);
    }
}

void CenterOnChild_UGUI::LateUpdate() {
    ScaleChildren();
}

void CenterOnChild_UGUI::ScaleChildren() {
    tw::ScrollRect* view = scroll.Get();
    tw::RectTransform* content = Content();
    if (!view || !content) {
        return;
    }
    tw::RectTransform* viewport = view->Viewport.Get() ? view->Viewport.Get() : tw::RectTransform::Of(GetGameObject());
    // The viewport's middle in the viewport's own space; each child's centre is brought there.
    const tw::Rect rect = viewport->GetRect();
    const tw::Vector3 middle{rect.x + rect.width / 2, rect.y + rect.height / 2, 0};
    for (tw::Transform* child : content->GetTransform().Children()) {
        tw::RectTransform* item = tw::RectTransform::Of(child->GetGameObject());
        if (!item || !child->GetGameObject().ActiveSelf()) {
            continue;
        }
        const tw::Rect own = item->GetRect();
        // The centre is taken from the child's rect, so its pivot doesn't matter, and goes through
        // world space into the viewport's space, where the two middles can be compared.
        const tw::Vector3 centre = viewport->GetTransform().InverseTransformPoint(
            child->TransformPoint({own.x + own.width / 2, own.y + own.height / 2, 0}));
        // The child's own size before scaling, so that enlarging it doesn't change the distance
        // over which it shrinks.
        const float size = Along({own.width, own.height}, Dir);
        const float distance = std::fabs(Along(centre.XY() - middle.XY(), Dir));
        // A child of width 200 whose centre is 50 from the middle has d = 0.25, and with MaxScale
        // 3 its scale is 0.75 * 2 + 1 = 2.5. A child of zero size counts as far away, which avoids
        // dividing by zero.
        const float d = size > 0 ? std::clamp(distance / size, 0.0f, 1.0f) : 1.0f;
        const float scale = (1 - d) * (MaxScale - 1) + 1;
        if (child->LocalScale() != tw::Vector3{scale, scale, scale}) {
            child->SetLocalScale({scale, scale, scale});
        }
    }
}

}  // namespace game
