/*
 * Moves a tween along its play time and turns each stop into a rendered value. Advance uses up the
 * delay and hands the new position to Goto, which shuts out re-entry and walks forwards or
 * backwards round by round. RenderRound maps each round through the ping-pong reversal and the
 * ease to the subclass's Render. A sequence's Render calls Goto on its children, so nested tweens
 * take the same route below Advance. Callbacks and renders may set the killed flag, so the walks
 * test it between steps.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"

namespace tw::detail {

TweenCore::TweenCore(Object* target) : target(target), bound(target != nullptr) {}

bool TweenCore::Orphaned() const {
    if (bound && !target.Get()) {
        return true;
    }
    // Inside a sequence the sequence's clock counts, not the child's own.
    return !parent && update == UpdateType::Manual && (!clock || !clock->alive);
}

double TweenCore::FullDuration() const {
    // A zero-length tween counts as one round even when set to loop for ever, so it yields 0, not
    // infinity. Otherwise GotoForward would step through empty rounds without end.
    const int rounds = EffectiveLoops();
    if (rounds < 0) {
        return std::numeric_limits<double>::infinity();
    }
    return duration * double(rounds);
}

double TweenCore::EaseAt(double linear) const {
    if (easeCurve) {
        return easeCurve(float(linear));
    }
    // Linear stays in double: a sequence's timeline keeps its exact times.
    return ease == Ease::Linear ? linear : double(Eases::Evaluate(ease, float(linear)));
}

void TweenCore::Fire(std::function<void()> TweenCore::*which) {
    std::function<void()>& slotRef = this->*which;
    if (!slotRef) {
        return;
    }
    // Moved out while it runs: a callback may replace itself (the UFO swaps its
    // step-complete action at the turn) or kill this very tween.
    std::function<void()> callback = std::move(slotRef);
    slotRef = nullptr;
    callback();
    // A replacement set during the call stays. If the slot is still empty, the old callback goes
    // back in so that it can run again next round.
    if (!slotRef) {
        slotRef = std::move(callback);
    }
}

void TweenCore::Prepare() {
    if (!prepared) {
        // Set before the capture, so a getter that leads back here does not capture twice.
        prepared = true;
        CaptureStart();
    }
}

void TweenCore::Advance(double deltaSeconds) {
    advancedOnce = true;
    if (killed || paused || complete) {
        return;
    }
    if (Orphaned()) {
        Kill(false);
        return;
    }
    if (delayElapsed < delay) {
        delayElapsed += deltaSeconds;
        // With a delay of 0.5, 0.4 elapsed and a step of 0.25, the delay ends and the remaining
        // 0.15 becomes play time. The max below covers a delay that ends by tolerance, a hair
        // short of its full length.
        if (delay - delayElapsed > kTimeEpsilon) {
            return;
        }
        deltaSeconds = std::max(0.0, delayElapsed - delay);
        delayElapsed = delay;
    }
    // A zero step still gets through before the start, so onStart runs and the first value is
    // rendered even on a stopped clock.
    if (deltaSeconds <= 0 && started) {
        return;  // a stopped clock (time scale 0): nothing moved, no OnUpdate
    }
    Goto(position + deltaSeconds);
}

void TweenCore::Goto(double to, bool silent) {
    if (killed || busy_) {
        return;  // busy: a callback of this tween stepped the clock it runs on
    }
    {
        busy_ = true;
        // A destructor clears the flag, so it is also cleared when a callback throws.
        struct Release {
            bool& flag;
            ~Release() { flag = false; }
        } release{busy_};
        GotoNow(to, silent);
    }
    // Must come after the release above: while busy, CompleteNow would merely set the request
    // again.
    if (completeRequested_ && !killed) {
        completeRequested_ = false;
        CompleteNow();
    }
}

void TweenCore::GotoNow(double to, bool silent) {
    if (Orphaned()) {
        Kill(false);
        return;
    }
    Prepare();
    // Capturing runs a value tween's getter, and for a from-tween its setter; either may kill the
    // tween.
    if (killed) {
        return;
    }
    if (!started) {
        started = true;
        if (!silent) {
            Fire(&TweenCore::onStart);
            if (killed) {
                return;
            }
        }
    }
    const double full = FullDuration();
    to = std::clamp(to, 0.0, full);
    // Snapping to the exact end lets later comparisons with the full duration be exact. An endless
    // tween has an infinite end and does not snap.
    if (full - to <= kTimeEpsilon) {
        to = full;
    }
    if (to >= position) {
        GotoForward(to, silent);
    } else {
        GotoBackward(to, silent);
    }
}

// Renders the end of each round it crosses before entering the next. With duration 1 and three
// loops, going from 0.5 to 2.25 renders round 0 at 1, round 1 at 1, then round 2 at 0.25, with two
// onStepComplete calls but one onUpdate. Landing exactly on an inner boundary goes on to show the
// start of the next round.
void TweenCore::GotoForward(double to, bool silent) {
    if (complete) {
        return;
    }
    const int rounds = EffectiveLoops();
    for (;;) {
        const double roundStart = double(loopIndex) * duration;
        const double roundEnd = roundStart + duration;
        if (roundEnd - to > kTimeEpsilon) {
            RenderRound(loopIndex, to - roundStart, silent);
            position = to;
            break;
        }
        RenderRound(loopIndex, duration, silent);
        position = roundEnd;
        if (killed) {
            return;
        }
        // The last round keeps its index (2 of three loops), so GotoBackward can start from it.
        if (rounds >= 0 && loopIndex + 1 >= rounds) {
            Finish(silent);
            return;
        }
        if (!silent) {
            Fire(&TweenCore::onStepComplete);
            if (killed) {
                return;
            }
        }
        ++loopIndex;
        // A ping-pong round begins where the previous one ended, so its timeline has nothing to
        // jump over.
        if (loopType != LoopType::Yoyo) {
            JumpTimeline(true);
            if (killed) {
                return;
            }
        }
    }
    if (!silent) {
        Fire(&TweenCore::onUpdate);
    }
}

void TweenCore::Finish(bool silent) {
    // Set before the callbacks, so a Complete asked for inside them returns at once.
    complete = true;
    if (!silent) {
        for (auto which : {&TweenCore::onUpdate, &TweenCore::onStepComplete, &TweenCore::onComplete}) {
            Fire(which);
            if (killed) {
                return;
            }
        }
    }
    if (!parent) {
        Kill(true);  // a finished top-level tween is done; one in a sequence may play again
    }
}

void TweenCore::GotoBackward(double to, bool silent) {
    // GotoForward ignores a complete tween; clearing the flag lets a rewound child play again.
    // From 2.25 to 0.5 with duration 1, rounds 2 and 1 are rendered at their starts, then round 0
    // at 0.5. Going back fires neither onUpdate nor onStepComplete of this tween.
    complete = false;
    for (;;) {
        const double roundStart = double(loopIndex) * duration;
        if (loopIndex == 0 || to - roundStart > -kTimeEpsilon) {
            RenderRound(loopIndex, std::max(0.0, to - roundStart), silent);
            position = to;
            return;
        }
        RenderRound(loopIndex, 0, silent);
        if (killed) {
            return;
        }
        --loopIndex;
        position = roundStart;
        if (loopType != LoopType::Yoyo) {
            JumpTimeline(false);
            if (killed) {
                return;
            }
        }
    }
}

void TweenCore::RenderRound(int loop, double local, bool silent) {
    // The clamp absorbs the tolerance at round boundaries. A zero duration shows the end value and
    // avoids the division.
    double linear = duration > 0 ? std::clamp(local / duration, 0.0, 1.0) : 1.0;
    if (loopType == LoopType::Yoyo && loop % 2 == 1) {
        linear = 1.0 - linear;  // the way back retraces the way there
    }
    Render(loop, EaseAt(linear), silent);
}

void TweenCore::CompleteNow() {
    if (killed || complete) {
        return;
    }
    if (busy_) {
        completeRequested_ = true;  // one of its own callbacks asked; done when it returns
        return;
    }
    delayElapsed = delay;
    // Without a finite loop count the target would be infinite and GotoForward would never return.
    // In round 4 the count becomes 5.
    if (EffectiveLoops() < 0) {
        loops = loopIndex + 1;  // an endless loop ends with the round it is in
    }
    Goto(FullDuration());
}

void TweenCore::Kill(bool runOnKill) {
    if (killed) {
        return;
    }
    // Set first, so a Kill from within onKill returns at once.
    killed = true;
    KillChildren();
    if (runOnKill) {
        Fire(&TweenCore::onKill);
    }
}

// ---------------------------------------------------------------------------------------
// Path tweens

PathTweenCore::PathTweenCore(Transform& transform, std::vector<Vector3> points, float seconds,
                             const PathOptions& options, bool local)
    : TweenCore(&transform.GetGameObject()),
      transform_(transform),
      points_(std::move(points)),
      type_(options.Type),
      closed_(options.Closed),
      fromCurrent_(options.FromCurrentPosition),
      local_(local),
      orientation_(options.Orientation) {
    duration = seconds;
    // A path from the current position cannot be built until CaptureStart knows that position.
    if (!fromCurrent_) {
        path_ = SplinePath(points_, type_, closed_);
    }
}

Vector3 PathTweenCore::CurrentPosition() const {
    return local_ ? transform_.LocalPosition() : transform_.Position();
}

void PathTweenCore::CaptureStart() {
    if (fromCurrent_) {
        points_.insert(points_.begin(), CurrentPosition());
        path_ = SplinePath(points_, type_, closed_);
    }
}

void PathTweenCore::SetPoints(std::vector<Vector3> points) {
    points_ = std::move(points);
    // Before the capture, a path from the current position waits: CaptureStart will put the start
    // in front and build it.
    if (prepared || !fromCurrent_) {
        path_ = SplinePath(points_, type_, closed_);
    }
}

void PathTweenCore::Render(int loop, double eased, bool /*silent*/) {
    if (Orphaned()) {
        Kill(false);
        return;
    }
    if (path_.Empty()) {
        return;
    }
    Vector3 position = path_.Evaluate(float(eased));
    // An open path from (0, 0) to (3, 1) is shifted by (6, 2) in round 2. A closed path gets no
    // shift.
    if (loopType == LoopType::Incremental && !path_.Closed()) {
        position += (path_.Points().back() - path_.Points().front()) * float(loop);
    }
    if (local_) {
        transform_.SetLocalPosition(position);
    } else {
        transform_.SetPosition(position);
    }
    if (orientation_ == PathOrientation::None) {
        return;
    }
    Vector3 direction = path_.Direction(float(eased));
    if (loopType == LoopType::Yoyo && loop % 2 == 1) {
        direction = -direction;  // facing the way it travels on the way back
    }
    // Without a direction in the plane the last rotation stays.
    if (direction.XY().SqrLength() <= 0) {
        return;
    }
    // For a direction of (1, 0), Up gives -90 degrees, so the local y axis points along the path;
    // the other case gives 0, so the x axis does.
    const float radians = orientation_ == PathOrientation::Up ? std::atan2(-direction.x, direction.y)
                                                              : std::atan2(direction.y, direction.x);
    if (local_) {
        transform_.SetLocalRotationZ(radians * Rad2Deg);
    } else {
        transform_.SetRotationZ(radians * Rad2Deg);
    }
}

// ---------------------------------------------------------------------------------------
// Sequences

SequenceCore::SequenceCore(Object* owner) : TweenCore(owner) {
    // The default ease would warp the children's times.
    ease = Ease::Linear;
    isSequence_ = true;
}

void SequenceCore::Insert(double at, TweenCore& child) {
    at = std::max(0.0, at);
    child.parent = this;
    Item item;
    // The child's delay becomes its offset on the timeline.
    item.start = at + child.delay;
    item.span = child.FullDuration();
    item.child = &child;
    child.delay = 0;
    child.delayElapsed = 0;
    duration = std::max(duration, item.start + item.span);
    items_.push_back(std::move(item));
    lastInsert_ = at;
}

void SequenceCore::Prepend(TweenCore& child) {
    // Read before the delay is zeroed below. Shift moves the existing items and lengthens the
    // timeline by this much, so the duration needs no further update.
    const double length = child.delay + child.FullDuration();
    Shift(length);
    child.parent = this;
    Item item;
    item.start = child.delay;
    item.span = child.FullDuration();
    item.child = &child;
    child.delay = 0;
    child.delayElapsed = 0;
    items_.insert(items_.begin(), std::move(item));
    lastInsert_ = 0;
}

void SequenceCore::PrependInterval(double seconds) {
    Shift(std::max(0.0, seconds));
}

void SequenceCore::Shift(double seconds) {
    for (Item& item : items_) {
        item.start += seconds;
    }
    duration += seconds;
    lastInsert_ += seconds;
}

void SequenceCore::InsertCallback(double at, std::function<void()> callback, bool atFront) {
    Item item;
    item.start = std::max(0.0, at);
    item.callback = std::move(callback);
    duration = std::max(duration, item.start);
    if (atFront) {
        items_.insert(items_.begin(), std::move(item));
    } else {
        items_.push_back(std::move(item));
    }
}

std::vector<TweenCore*> SequenceCore::Children() const {
    std::vector<TweenCore*> children;
    for (const Item& item : items_) {
        if (item.child) {
            children.push_back(item.child);
        }
    }
    return children;
}

void SequenceCore::CaptureStart() {
    timeline_ = 0;
    atRoundStart_ = true;
}

void SequenceCore::Render(int /*loop*/, double eased, bool silent) {
    // Eases that overshoot would leave the timeline; it stops at its ends.
    Play(std::clamp(eased * duration, 0.0, duration), silent);
}

void SequenceCore::JumpTimeline(bool toStart) {
    Play(toStart ? 0.0 : duration, true);
    // Set after Play, which clears the flag when moving forwards. After a rewind, callbacks at
    // time 0 are due again.
    atRoundStart_ = toStart;
}

void SequenceCore::KillChildren() {
    for (Item& item : items_) {
        if (item.child) {
            item.child->Kill(false);
        }
    }
}

void SequenceCore::Play(double to, bool silent) {
    const double from = timeline_;
    timeline_ = to;
    if (to >= from) {
        const bool fromStart = atRoundStart_;
        atRoundStart_ = false;
        // Forwards in the order of insertion, so of two tweens on one value the one put
        // in later wins.
        for (std::size_t i = 0; i < items_.size() && !killed; ++i) {
            Item& item = items_[i];
            const bool reached = item.start - to <= kTimeEpsilon;
            if (!reached) {
                continue;
            }
            if (item.child) {
                PlayChild(item, to, silent);
            } else if (!silent && (fromStart || item.start - from > kTimeEpsilon)) {
                RunCallback(item);
            }
        }
        return;
    }
    // Backwards in reverse order: the tween put in first ends up showing its start.
    for (std::size_t i = items_.size(); i-- > 0 && !killed;) {
        Item& item = items_[i];
        if (item.child) {
            // The mirror image: a callback at 1 runs on 1.2 to 1.0, but not again on 1.0 to 0.8.
            PlayChild(item, to, silent);
        } else if (!silent && item.start - to >= -kTimeEpsilon && from - item.start > kTimeEpsilon) {
            RunCallback(item);
        }
    }
}

void SequenceCore::PlayChild(Item& item, double to, bool silent) {
    TweenCore& child = *item.child;
    if (child.killed) {
        return;
    }
    // Moving such a child would capture its start values too early.
    if (!child.prepared && to < item.start) {
        return;  // never reached: nothing to take back
    }
    double local = std::clamp(to - item.start, 0.0, item.span);
    if (item.span - local <= kTimeEpsilon) {
        local = item.span;
    }
    // A child with no play time is at its end from the outset, so position alone cannot tell
    // whether it has played; complete can.
    if (child.prepared && local == child.position && (local < item.span || child.complete)) {
        return;  // already there: a finished child is not rendered again over later ones
    }
    child.Goto(local, silent);
}

void SequenceCore::RunCallback(Item& item) {
    if (!item.callback) {
        return;
    }
    // As in Fire, the slot is empty during the call, so a nested play cannot run the callback
    // again; it is put back for later rounds.
    std::function<void()> callback = std::move(item.callback);
    item.callback = nullptr;
    callback();
    if (!item.callback) {
        item.callback = std::move(callback);
    }
}

}  // namespace tw::detail
