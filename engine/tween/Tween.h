#pragma once
// Handles to running tweens, their options, and the manually stepped clock. Tweens are
// created through the functions of engine/tween/Tweens.h (which documents the whole
// service); this header holds the types those functions return.
//
// A handle is a small value: copy it, keep it as a member, compare it. It names one
// tween by a slot and a serial number, so a handle to a tween that has completed or was
// killed reads as inactive and every call on it does nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/SplinePath.h"

namespace tw {

class Object;

// How a looping tween starts its next round: from the start again, backwards (ping-pong),
// or from where the last round ended (each round adds the tween's change once more).
enum class LoopType { Restart, Yoyo, Incremental };

// The clock a tween runs on. Scaled: game time (follows the time scale). Unscaled: frame
// time without the time scale. Fixed: advanced once per physics step. Manual: a
// ManualClock the game steps itself.
enum class UpdateType { Scaled, Unscaled, Fixed, Manual };

struct TweenId {
    std::uint32_t slot = 0;
    std::uint64_t serial = 0;  // never reused, so a stale handle never names a new tween
    constexpr bool operator==(const TweenId&) const = default;
};

namespace detail {
class TweenCore;
struct ManualClockState;
}  // namespace detail

// A clock that only moves when the game steps it. Step() advances every tween on the
// clock at once (callbacks included), so the owner decides both when and how fast its
// animations run. Several tweens may share one clock. Tweens still on a clock when it
// is destroyed are dropped without running their callbacks.
class ManualClock {
public:
    ManualClock();
    ~ManualClock();
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    void Step(float deltaSeconds);  // negative steps are ignored
    double Elapsed() const;         // the sum of all steps so far

    const std::shared_ptr<detail::ManualClockState>& State() const { return state_; }

private:
    std::shared_ptr<detail::ManualClockState> state_;
};

namespace detail {

// What every handle can ask and do, whatever kind of tween it names.
class TweenHandle {
public:
    // Exists: not completed, not killed (a paused tween is active).
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;
    // Inside a sequence: the sequence plays it, pausing or completing it alone does nothing.
    bool IsNested() const;
    Object* Target() const;
    // Seconds of one round (a sequence: its whole timeline).
    float Duration() const;
    // Seconds played so far over all rounds, not counting the delay.
    float Elapsed() const;
    int CompletedLoops() const;

    // Completing jumps to the end and runs the callbacks on the way (an endless loop
    // ends with its current round). Killing stops the tween where it is and runs OnKill.
    void Complete();
    void Kill(bool complete = false);

    TweenId Id() const { return id_; }
    explicit operator bool() const { return IsActive(); }
    bool operator==(const TweenHandle& other) const { return id_ == other.id_; }

protected:
    TweenHandle() = default;
    explicit TweenHandle(TweenId id) : id_(id) {}

    TweenCore* Core() const;
    // The core, if its timing may still change: not started and not in a sequence.
    TweenCore* CoreForTiming(const char* what) const;

    void DoSetEase(Ease ease);
    void DoSetEaseCurve(std::function<float(float)> curve);
    void DoSetDelay(float seconds);
    void DoSetLoops(int loops, LoopType type);
    void DoSetUpdate(UpdateType type);
    void DoSetClock(ManualClock& clock);
    void DoSetId(std::string id);
    void DoPause(bool paused);
    enum class Callback { Start, Update, StepComplete, Complete, Kill };
    void DoSetCallback(Callback which, std::function<void()> callback);

    TweenId id_;
};

// The chainable options, returning the handle's own type so that a sequence stays a
// sequence along a chain: Tweens::Sequence(this).SetLoops(2).Append(...).
template <class Self>
class TweenOptions : public TweenHandle {
public:
    // The curve of each round; tweens default to Ease::OutQuad, sequences to Linear.
    Self& SetEase(Ease ease) {
        DoSetEase(ease);
        return Me();
    }
    // An authored curve over 0..1 (for instance one drawn by a designer).
    Self& SetEase(std::function<float(float)> curve) {
        DoSetEaseCurve(std::move(curve));
        return Me();
    }
    // Seconds before the first round starts (once, not per round). Before the first advance only.
    Self& SetDelay(float seconds) {
        DoSetDelay(seconds);
        return Me();
    }
    // Number of rounds; -1 loops for ever.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        DoSetLoops(loops, type);
        return Me();
    }
    Self& SetUpdate(UpdateType type) {
        DoSetUpdate(type);
        return Me();
    }
    Self& SetClock(ManualClock& clock) {
        DoSetClock(clock);
        return Me();
    }
    // A name for KillById and friends; several tweens may share one.
    Self& SetId(std::string id) {
        DoSetId(std::move(id));
        return Me();
    }
    Self& Pause() {
        DoPause(true);
        return Me();
    }
    Self& Play() {
        DoPause(false);
        return Me();
    }
    // OnStart: once, when the first round begins (after the delay). OnUpdate: after each
    // advance that moved it. OnStepComplete: at the end of every round, the last included.
    // OnComplete: at the end of the last round. OnKill: when it is killed or completes
    // (after OnComplete); not when it is dropped because its target or its manual clock
    // was destroyed, nor at application shutdown.
    Self& OnStart(std::function<void()> callback) {
        DoSetCallback(Callback::Start, std::move(callback));
        return Me();
    }
    Self& OnUpdate(std::function<void()> callback) {
        DoSetCallback(Callback::Update, std::move(callback));
        return Me();
    }
    Self& OnStepComplete(std::function<void()> callback) {
        DoSetCallback(Callback::StepComplete, std::move(callback));
        return Me();
    }
    Self& OnComplete(std::function<void()> callback) {
        DoSetCallback(Callback::Complete, std::move(callback));
        return Me();
    }
    Self& OnKill(std::function<void()> callback) {
        DoSetCallback(Callback::Kill, std::move(callback));
        return Me();
    }

protected:
    using TweenHandle::TweenHandle;

private:
    Self& Me() { return static_cast<Self&>(*this); }
};

}  // namespace detail

// A tween of one value (or any tween, seen through its common handle).
class Tween : public detail::TweenOptions<Tween> {
public:
    Tween() = default;
    explicit Tween(TweenId id) : TweenOptions(id) {}
    // Any handle converts: a sequence or a path tween is a tween too.
    Tween(const detail::TweenHandle& other) : TweenOptions(other.Id()) {}  // NOLINT: every handle is a tween

    // The end value is an offset from the value the tween starts with.
    Tween& SetRelative(bool relative = true);
    // Plays backwards: jumps to the end value now and tweens back to the current value.
    // Combined with SetRelative, the end value is current + offset.
    Tween& From();
};

// A timeline of tweens, intervals and callbacks that plays as one tween. Build it in
// one go before its first advance; the tweens put into it must be fresh (never advanced)
// and belong to it from then on: their delay shifts their place on the timeline, their
// own clock and pause state no longer matter.
//
// Callbacks put on the timeline run when the play position passes them, in either
// direction (a ping-pong sequence runs them on the way back too); the tweens inside run
// their own callbacks when played forwards. Every round of a looping sequence replays
// the tweens from the start values of the first round (Incremental loops act as
// Restart), and an ease on the whole sequence shapes its timeline, clamped to its ends.
class TweenSequence : public detail::TweenOptions<TweenSequence> {
public:
    TweenSequence() = default;
    explicit TweenSequence(TweenId id) : TweenOptions(id) {}

    // At the end of the timeline.
    TweenSequence& Append(const detail::TweenHandle& tween);
    // At the same time as the tween added last.
    TweenSequence& Join(const detail::TweenHandle& tween);
    // At a time from the start of the timeline.
    TweenSequence& Insert(float atSeconds, const detail::TweenHandle& tween);
    // At the start, moving everything else later by its length.
    TweenSequence& Prepend(const detail::TweenHandle& tween);
    TweenSequence& AppendInterval(float seconds);
    TweenSequence& PrependInterval(float seconds);
    TweenSequence& AppendCallback(std::function<void()> callback);
    TweenSequence& InsertCallback(float atSeconds, std::function<void()> callback);
    TweenSequence& PrependCallback(std::function<void()> callback);
};

// Which axis of the object turns to face the direction of travel along a path.
enum class PathOrientation { None, Up, Right };

struct PathOptions {
    PathType Type = PathType::CatmullRom;
    bool Closed = false;
    // The path starts where the object is when the tween starts, then runs through the points.
    bool FromCurrentPosition = false;
    PathOrientation Orientation = PathOrientation::None;
};

// A movement through a list of points (Tweens::Path).
class PathTween : public detail::TweenOptions<PathTween> {
public:
    PathTween() = default;
    explicit PathTween(TweenId id) : TweenOptions(id) {}

    // Swaps the path while the tween runs (the path follows a change of layout): the
    // tween keeps its timing and continues at the same fraction of the new path.
    PathTween& SetPoints(std::vector<Vector3> points);
    // The path as it is now (empty before the tween has started when it starts from the
    // object's current position).
    const SplinePath* Path() const;
};

}  // namespace tw
