#pragma once
// The tween service owned by the application (Application::GetTweens()). Game code
// uses the functions of engine/tween/Tweens.h; the frame loop calls the Advance hooks:
//   AdvanceFixed   inside each physics step, for tweens on the fixed clock
//   AdvanceFrame   after Update, for tweens on the scaled and unscaled clocks
//   ManualClock::Step advances the tweens on that clock whenever the game steps it
//
// Tweens advance in creation order. A tween created during an advance waits for the
// next one; a tween killed during an advance is skipped at once and freed when the
// outermost advance ends. A tween whose target is gone is dropped before it would
// touch it, without callbacks.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/tween/Tween.h"

namespace tw {

class Object;

namespace detail {
class TweenCore;
}

class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void AdvanceFixed(float fixedDelta);
    void AdvanceFrame(float scaledDelta, float unscaledDelta);
    void AdvanceManual(const detail::ManualClockState& clock, float delta);
    // Drops every tween without callbacks (application shutdown).
    void Clear();

    // Takes a new tween; it starts playing at the next advance of its clock.
    TweenId Add(std::unique_ptr<detail::TweenCore> core);
    detail::TweenCore* Resolve(TweenId id) const;

    using Match = std::function<bool(const detail::TweenCore&)>;
    // Each returns how many tweens it touched. Killing matches tweens inside sequences
    // too (the sequence goes on without them); completing and pausing apply to
    // top-level tweens only, since a sequence plays its own.
    int KillWhere(const Match& match, bool complete);
    int CompleteWhere(const Match& match);
    int PauseWhere(const Match& match, bool paused);
    bool AnyWhere(const Match& match) const;
    void KillCore(detail::TweenCore& core, bool complete);
    void CompleteCore(detail::TweenCore& core);

    // Top-level tweens not yet completed or killed.
    std::size_t ActiveCount() const;

    // Held while tween code runs callbacks outside an advance (Complete, Kill): nothing
    // is freed until the outermost scope ends, so a callback may kill the very tween
    // that is calling it.
    class Scope {
    public:
        explicit Scope(TweenManager& manager);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        TweenManager& manager_;
    };

private:
    // Advances the top-level tweens that existed when the pass began; `delta` gives each
    // one its step, or a negative value to leave it alone.
    template <class Delta>
    void AdvancePass(Delta delta);
    std::vector<TweenId> Matching(const Match& match, bool topLevelOnly) const;
    void Sweep();
    void Free(detail::TweenCore& core, std::vector<std::unique_ptr<detail::TweenCore>>& out);

    std::vector<std::unique_ptr<detail::TweenCore>> slots_;  // slot 0 unused: a zero id names nothing
    std::vector<std::uint32_t> freeSlots_;
    std::vector<detail::TweenCore*> order_;  // top-level tweens in creation order
    int depth_ = 0;                          // advances under way (a callback may step a clock)
};

}  // namespace tw
