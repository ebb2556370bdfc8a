#pragma once
// Inside the tween service (engine/tween only; game code uses Tweens.h).
//
// A tween's play time runs from 0 to duration x loops, after its delay. Goto(position)
// moves it there, round by round, running the callbacks it crosses: one code path for
// the manager's advances, for sequences playing their children (forwards or, in a
// ping-pong sequence, backwards) and for Complete. Each round maps to a point of the
// tween's own timeline (reversed on the way back of a ping-pong), the ease shapes it,
// and the subclass renders it: a value tween sets its value, a path tween its position,
// a sequence plays the part of its timeline between the last point and the new one.
//
// Cores are owned by the manager's slot table and freed only between advances, so a
// callback may kill any tween (itself included) without pulling memory from under the
// code that called it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/SplinePath.h"
#include "engine/tween/Tween.h"

namespace tw::detail {

struct ManualClockState {
    bool alive = true;
    double elapsed = 0;
};

// Positions closer than this count as equal: float frame times do not add up exactly
// (fifty physics steps of 0.02f fall short of 1 by a few tenths of a microsecond).
inline constexpr double kTimeEpsilon = 1e-6;

class SequenceCore;

class TweenCore {
public:
    explicit TweenCore(Object* target);
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Identity and binding.
    std::uint64_t serial = 0;
    std::uint32_t slot = 0;
    WeakRef<Object> target;
    bool bound = false;  // a target was given (so its loss ends the tween)
    std::string id;

    // Options.
    double delay = 0;
    double duration = 0;
    int loops = 1;  // -1: for ever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    std::function<float(float)> easeCurve;
    UpdateType update = UpdateType::Scaled;
    std::shared_ptr<ManualClockState> clock;
    bool relative = false;
    bool from = false;  // value tweens: play from the end value back to the current one

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // State.
    SequenceCore* parent = nullptr;
    double delayElapsed = 0;
    double position = 0;    // play time over all rounds, 0..FullDuration()
    int loopIndex = 0;      // the round being played
    bool prepared = false;  // start values captured
    bool started = false;   // OnStart has run (or was skipped by a silent move)
    bool complete = false;
    bool killed = false;
    bool paused = false;
    bool advancedOnce = false;  // the manager has advanced it (its timing is fixed now)

    bool IsNested() const { return parent != nullptr; }
    bool CompletePending() const { return completeRequested_; }
    virtual bool IsValueTween() const { return false; }
    bool IsSequence() const { return isSequence_; }
    // The target was given and is gone, or the manual clock it runs on is gone.
    bool Orphaned() const;
    int EffectiveLoops() const { return duration <= 0 ? 1 : loops; }
    double FullDuration() const;

    // One advance of the manager's clock for a top-level tween: the delay first.
    void Advance(double deltaSeconds);
    // Moves to a play position. `silent` skips every callback (a sequence rewinding or
    // fast-forwarding its children at a loop boundary).
    void Goto(double to, bool silent = false);
    void CompleteNow();
    // Marks the tween (and what it holds) killed; runs OnKill when asked.
    void Kill(bool runOnKill);

    // Captures the start values (once). From-tweens do it at once, others at their start.
    void Prepare();

protected:
    virtual void CaptureStart() {}
    // Renders the round `loop` at eased progress `eased` of the tween's own timeline.
    virtual void Render(int loop, double eased, bool silent) = 0;
    // A Restart or Incremental boundary was crossed; the timeline jumps from one end to
    // the other (to its start going forwards, to its end going backwards).
    virtual void JumpTimeline(bool toStart) { (void)toStart; }
    virtual void KillChildren() {}

    bool isSequence_ = false;

private:
    void GotoNow(double to, bool silent);
    void GotoForward(double to, bool silent);
    void GotoBackward(double to, bool silent);
    void Finish(bool silent);
    void RenderRound(int loop, double local, bool silent);
    double EaseAt(double linear) const;
    void Fire(std::function<void()> TweenCore::*which);

    bool busy_ = false;               // inside its own Goto
    bool completeRequested_ = false;  // Complete was asked for while busy
};

// Arithmetic for the value types a tween can carry.
template <class T>
struct TweenValue {
    static T Add(T a, T b) { return a + b; }
    static T Sub(T a, T b) { return a - b; }
    static T Scale(T v, double f) { return v * float(f); }
};
template <>
struct TweenValue<double> {
    static double Add(double a, double b) { return a + b; }
    static double Sub(double a, double b) { return a - b; }
    static double Scale(double v, double f) { return v * f; }
};
template <>
struct TweenValue<Color> {
    static Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
    static Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
    static Color Scale(Color v, double f) {
        const float s = float(f);
        return {v.r * s, v.g * s, v.b * s, v.a * s};
    }
};

template <class T>
class ValueTweenCore final : public TweenCore {
public:
    ValueTweenCore(Object* target, std::function<T()> getter, std::function<void(T)> setter, T endValue,
                   float seconds)
        : TweenCore(target), getter_(std::move(getter)), setter_(std::move(setter)), endValue_(endValue) {
        duration = seconds;
    }

    bool IsValueTween() const override { return true; }

protected:
    void CaptureStart() override {
        const T current = getter_();
        const T end = relative ? Ops::Add(current, endValue_) : endValue_;
        if (from) {
            start_ = end;
            change_ = Ops::Sub(current, end);
            setter_(start_);
        } else {
            start_ = current;
            change_ = Ops::Sub(end, current);
        }
    }

    void Render(int loop, double eased, bool /*silent*/) override {
        if (Orphaned()) {
            Kill(false);
            return;
        }
        const double rounds = loopType == LoopType::Incremental ? double(loop) : 0.0;
        setter_(Ops::Add(start_, Ops::Scale(change_, eased + rounds)));
    }

private:
    using Ops = TweenValue<T>;
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T endValue_;
    T start_{};
    T change_{};
};

class PathTweenCore final : public TweenCore {
public:
    PathTweenCore(Transform& transform, std::vector<Vector3> points, float seconds,
                  const PathOptions& options, bool local);

    void SetPoints(std::vector<Vector3> points);
    const SplinePath& Path() const { return path_; }

protected:
    void CaptureStart() override;
    void Render(int loop, double eased, bool silent) override;

private:
    Vector3 CurrentPosition() const;
    Transform& transform_;
    std::vector<Vector3> points_;
    SplinePath path_;
    PathType type_;
    bool closed_;
    bool fromCurrent_;
    bool local_;
    PathOrientation orientation_;
};

class SequenceCore final : public TweenCore {
public:
    explicit SequenceCore(Object* owner);

    // Layout; only before the first advance. Checked by the handle.
    void Insert(double at, TweenCore& child);
    void Prepend(TweenCore& child);
    void AppendInterval(double seconds) { duration += std::max(0.0, seconds); }
    void PrependInterval(double seconds);
    void InsertCallback(double at, std::function<void()> callback, bool atFront = false);
    double LastInsertTime() const { return lastInsert_; }
    std::vector<TweenCore*> Children() const;

protected:
    void CaptureStart() override;
    void Render(int loop, double eased, bool silent) override;
    void JumpTimeline(bool toStart) override;
    void KillChildren() override;

private:
    struct Item {
        double start = 0;
        double span = 0;             // the child's whole play time; 0 for a callback
        TweenCore* child = nullptr;  // owned by the manager
        std::function<void()> callback;
    };
    void Play(double to, bool silent);
    void PlayChild(Item& item, double to, bool silent);
    void RunCallback(Item& item);
    void Shift(double seconds);

    std::vector<Item> items_;
    double lastInsert_ = 0;
    double timeline_ = 0;       // the timeline point last played
    bool atRoundStart_ = true;  // callbacks at the very start of the timeline still due
};

}  // namespace tw::detail
