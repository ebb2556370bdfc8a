/*
 * Implements the handles through which game code controls tweens. A handle holds only an id; each
 * call resolves it to a core through the current application's manager, then reads or changes that
 * core. A dead id resolves to null, which turns setters into no-ops and getters into neutral
 * values. Timing and sequence layout may change only before the first advance, and misuse is
 * reported through FailProgrammingError with the core left as it was. Manual clocks pass their
 * steps to the same manager.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Errors.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"

namespace tw {
namespace {

// Null when there is no current application, so handles and clocks that outlive it can still be
// called.
TweenManager* Manager() {
    return Application::HasCurrent() ? &Application::Current().GetTweens() : nullptr;
}

// A core marked as killed counts as gone even if the manager still resolves its id. Every handle
// call goes through here, so callers need only a null check.
detail::TweenCore* Live(TweenId id) {
    TweenManager* manager = Manager();
    detail::TweenCore* core = manager ? manager->Resolve(id) : nullptr;
    return core && !core->killed ? core : nullptr;
}

// Negative, infinite and not-a-number times all become 0, so they never reach a delay or a
// timeline.
double Seconds(float seconds) {
    return std::isfinite(seconds) && seconds > 0 ? double(seconds) : 0.0;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Manual clock

ManualClock::ManualClock() : state_(std::make_shared<detail::ManualClockState>()) {}

// Tweens on this clock share the state and can keep it in existence after the clock; the flag
// tells them that nobody will step it again.
ManualClock::~ManualClock() {
    state_->alive = false;
}

void ManualClock::Step(float deltaSeconds) {
    // Written as a negated comparison because a comparison with NaN is false; `deltaSeconds < 0`
    // would let NaN into the running sum. A step of 0 goes through.
    if (!(deltaSeconds >= 0)) {
        return;  // negative or not a number
    }
    // The sum moves first, so a callback run by this step reads the new time from Elapsed(). The
    // clock keeps counting even without a manager.
    state_->elapsed += deltaSeconds;
    if (TweenManager* manager = Manager()) {
        manager->AdvanceManual(*state_, deltaSeconds);
    }
}

double ManualClock::Elapsed() const {
    return state_->elapsed;
}

namespace detail {

// ---------------------------------------------------------------------------------------
// Common handle

TweenCore* TweenHandle::Core() const {
    return Live(id_);
}

// Separates two kinds of null: a dead handle is ignored silently, while a live tween that is
// nested or has already advanced is reported, with `what` opening the message.
TweenCore* TweenHandle::CoreForTiming(const char* what) const {
    TweenCore* core = Core();
    if (!core) {
        return nullptr;
    }
    if (core->IsNested() || core->started || core->advancedOnce) {
        FailProgrammingError(std::string(what) +
                             " is set when the tween is made, before it first plays or goes into a sequence");
        return nullptr;
    }
    return core;
}

bool TweenHandle::IsActive() const {
    return Core() != nullptr;
}

bool TweenHandle::IsPlaying() const {
    const TweenCore* core = Core();
    return core && !core->paused && !core->complete;
}

bool TweenHandle::IsNested() const {
    const TweenCore* core = Core();
    return core && core->IsNested();
}

Object* TweenHandle::Target() const {
    const TweenCore* core = Core();
    return core ? core->target.Get() : nullptr;
}

float TweenHandle::Duration() const {
    const TweenCore* core = Core();
    return core ? float(core->duration) : 0.0f;
}

float TweenHandle::Elapsed() const {
    const TweenCore* core = Core();
    return core ? float(core->position) : 0.0f;
}

int TweenHandle::CompletedLoops() const {
    const TweenCore* core = Core();
    if (!core) {
        return 0;
    }
    // A finished core reports its whole loop count, not the index of its last round.
    return core->complete ? core->EffectiveLoops() : core->loopIndex;
}

void TweenHandle::Complete() {
    if (TweenCore* core = Core(); core && !core->IsNested()) {
        // Manager() needs no check here: a core can only have been found through it.
        Manager()->CompleteCore(*core);
    }
}

void TweenHandle::Kill(bool complete) {
    // Unlike Complete() and DoPause(), this also passes a nested tween on to the manager.
    if (TweenCore* core = Core()) {
        Manager()->KillCore(*core, complete);
    }
}

void TweenHandle::DoSetEase(Ease ease) {
    if (TweenCore* core = Core()) {
        core->ease = ease;
        // Drops an authored curve set earlier, so that it does not linger beside the newly chosen
        // ease.
        core->easeCurve = nullptr;
    }
}

void TweenHandle::DoSetEaseCurve(std::function<float(float)> curve) {
    if (TweenCore* core = Core()) {
        core->easeCurve = std::move(curve);
    }
}

void TweenHandle::DoSetDelay(float seconds) {
    if (TweenCore* core = CoreForTiming("the delay")) {
        core->delay = Seconds(seconds);
    }
}

void TweenHandle::DoSetLoops(int loops, LoopType type) {
    if (TweenCore* core = CoreForTiming("the loop count")) {
        // Any negative count means endless and 0 means one round: -5 becomes -1, 0 becomes 1, 3
        // stays 3.
        core->loops = loops < 0 ? -1 : std::max(1, loops);
        core->loopType = type;
    }
}

// Allowed while the tween runs, unlike the delay and loop count. Manual is accepted only if a
// clock is already attached; moving to another type releases that clock, so going back to Manual
// takes a new SetClock().
void TweenHandle::DoSetUpdate(UpdateType type) {
    TweenCore* core = Core();
    if (!core) {
        return;
    }
    if (core->IsNested()) {
        FailProgrammingError("a tween inside a sequence runs on the sequence's clock");
        return;
    }
    if (type == UpdateType::Manual && !core->clock) {
        FailProgrammingError("a manual update needs a clock: use SetClock(ManualClock&)");
        return;
    }
    core->update = type;
    if (type != UpdateType::Manual) {
        core->clock.reset();
    }
}

void TweenHandle::DoSetClock(ManualClock& clock) {
    TweenCore* core = Core();
    if (!core) {
        return;
    }
    if (core->IsNested()) {
        FailProgrammingError("a tween inside a sequence runs on the sequence's clock");
        return;
    }
    // Type and clock change together, which keeps the rule that a manual tween has a clock.
    core->update = UpdateType::Manual;
    core->clock = clock.State();
}

void TweenHandle::DoSetId(std::string id) {
    if (TweenCore* core = Core()) {
        core->id = std::move(id);
    }
}

void TweenHandle::DoPause(bool paused) {
    if (TweenCore* core = Core(); core && !core->IsNested()) {
        core->paused = paused;
    }
}

// Each kind has one slot: a second call replaces the first callback, and an empty function removes
// it. Nested and running tweens are accepted too.
void TweenHandle::DoSetCallback(Callback which, std::function<void()> callback) {
    TweenCore* core = Core();
    if (!core) {
        return;
    }
    switch (which) {
        case Callback::Start:
            core->onStart = std::move(callback);
            break;
        case Callback::Update:
            core->onUpdate = std::move(callback);
            break;
        case Callback::StepComplete:
            core->onStepComplete = std::move(callback);
            break;
        case Callback::Complete:
            core->onComplete = std::move(callback);
            break;
        case Callback::Kill:
            core->onKill = std::move(callback);
            break;
    }
}

}  // namespace detail

// ---------------------------------------------------------------------------------------
// Value tweens

Tween& Tween::SetRelative(bool relative) {
    detail::TweenCore* core = CoreForTiming("relative");
    if (!core) {
        return *this;
    }
    // From() prepares the start and end values using the relative flag as it stands, so a later
    // change would come too late.
    if (core->prepared) {
        FailProgrammingError("SetRelative goes before From()");
        return *this;
    }
    core->relative = relative;
    return *this;
}

Tween& Tween::From() {
    detail::TweenCore* core = CoreForTiming("From()");
    if (!core) {
        return *this;
    }
    if (!core->IsValueTween()) {
        FailProgrammingError("From() applies to tweens of a value, not to sequences or paths");
        return *this;
    }
    // A repeated From() does nothing. The first has already moved the object to its end value, and
    // preparing again would take that for the current one.
    if (core->prepared || core->Orphaned()) {
        return *this;
    }
    // Prepare() takes no arguments and works from the core's fields, so the flag has to be set
    // before the call.
    core->from = true;
    core->Prepare();  // shows the start value now, not one frame later
    return *this;
}

// ---------------------------------------------------------------------------------------
// Sequences

namespace {

// The sequence a handle names, if its layout may still change.
detail::SequenceCore* SequenceForLayout(TweenId id) {
    detail::TweenCore* core = Live(id);
    if (!core) {
        return nullptr;
    }
    if (!core->IsSequence()) {
        FailProgrammingError("not a sequence");
        return nullptr;
    }
    if (core->IsNested() || core->started || core->advancedOnce) {
        FailProgrammingError(
            "a sequence is built before it first plays and before it goes into another sequence");
        return nullptr;
    }
    // The IsSequence() test above is what makes this unchecked cast valid.
    return static_cast<detail::SequenceCore*>(core);
}

// The tween to be put into `sequence`, if it may go there.
detail::TweenCore* ChildFor(const detail::SequenceCore& sequence, TweenId id) {
    detail::TweenCore* child = Live(id);
    if (!child) {
        FailProgrammingError("only a live tween can go into a sequence");
        return nullptr;
    }
    // Together with the nesting tests this rules out longer cycles too: if A holds B, then B is
    // nested and SequenceForLayout refuses to add A to it.
    if (child == &sequence) {
        FailProgrammingError("a sequence cannot hold itself");
        return nullptr;
    }
    if (child->IsNested()) {
        FailProgrammingError("a tween can be in one sequence only");
        return nullptr;
    }
    if (child->started || child->advancedOnce) {
        FailProgrammingError("a tween that has already played cannot go into a sequence");
        return nullptr;
    }
    // An endless tween has no end, so nothing could be placed after it on the timeline.
    if (child->EffectiveLoops() < 0) {
        FailProgrammingError("a tween that loops for ever cannot go into a sequence");
        return nullptr;
    }
    return child;
}

}  // namespace

// Like the other building calls, it resolves the sequence first and then the child. If either is
// refused the timeline stays unchanged, and the chain goes on with the same handle.
TweenSequence& TweenSequence::Append(const detail::TweenHandle& tween) {
    if (detail::SequenceCore* sequence = SequenceForLayout(id_)) {
        if (detail::TweenCore* child = ChildFor(*sequence, tween.Id())) {
            sequence->Insert(sequence->duration, *child);
        }
    }
    return *this;
}

TweenSequence& TweenSequence::Join(const detail::TweenHandle& tween) {
    if (detail::SequenceCore* sequence = SequenceForLayout(id_)) {
        if (detail::TweenCore* child = ChildFor(*sequence, tween.Id())) {
            // Uses the start of the last added tween, not the end of the timeline. After appending
            // A (0.3 s) and B, both without delay, a joined C starts at 0.3 s beside B.
            sequence->Insert(sequence->LastInsertTime(), *child);
        }
    }
    return *this;
}

TweenSequence& TweenSequence::Insert(float atSeconds, const detail::TweenHandle& tween) {
    if (detail::SequenceCore* sequence = SequenceForLayout(id_)) {
        if (detail::TweenCore* child = ChildFor(*sequence, tween.Id())) {
            // A negative time lands at the start of the timeline, because Seconds() turns it into
            // 0.
            sequence->Insert(Seconds(atSeconds), *child);
        }
    }
    return *this;
}

TweenSequence& TweenSequence::Prepend(const detail::TweenHandle& tween) {
    if (detail::SequenceCore* sequence = SequenceForLayout(id_)) {
        if (detail::TweenCore* child = ChildFor(*sequence, tween.Id())) {
            sequence->Prepend(*child);
        }
    }
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
    if (detail::SequenceCore* sequence = SequenceForLayout(id_)) {
        sequence->AppendInterval(Seconds(seconds));
    }
    return *this;
}

TweenSequence& TweenSequence::PrependInterval(float seconds) {
    if (detail::SequenceCore* sequence = SequenceForLayout(id_)) {
        sequence->PrependInterval(Seconds(seconds));
    }
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> callback) {
    if (detail::SequenceCore* sequence = SequenceForLayout(id_)) {
        // The time is the timeline's end at this moment; tweens appended later start from there
        // and do not push the callback back.
        sequence->InsertCallback(sequence->duration, std::move(callback));
    }
    return *this;
}

TweenSequence& TweenSequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (detail::SequenceCore* sequence = SequenceForLayout(id_)) {
        sequence->InsertCallback(Seconds(atSeconds), std::move(callback));
    }
    return *this;
}

TweenSequence& TweenSequence::PrependCallback(std::function<void()> callback) {
    if (detail::SequenceCore* sequence = SequenceForLayout(id_)) {
        // The extra flag sets this apart from InsertCallback(0, ...), which leaves it out. The
        // callback takes no time, so unlike Prepend() no length is passed.
        sequence->InsertCallback(0, std::move(callback), true);
    }
    return *this;
}

// ---------------------------------------------------------------------------------------
// Paths

PathTween& PathTween::SetPoints(std::vector<Vector3> points) {
    // A PathTween can be made from any id, so the cast checks the kind. It gives null both for a
    // dead handle and for another kind of tween, and the points are then ignored.
    if (auto* core = dynamic_cast<detail::PathTweenCore*>(Core())) {
        core->SetPoints(std::move(points));
    }
    return *this;
}

const SplinePath* PathTween::Path() const {
    const auto* core = dynamic_cast<const detail::PathTweenCore*>(Core());
    // Points into the core itself, so it must not be kept beyond the tween's life; ask again each
    // time it is needed.
    return core ? &core->Path() : nullptr;
}

}  // namespace tw
