#pragma once
// Placeholder for the tween service; the tween work fills it in.

namespace tw {

class TweenManager {
public:
    void AdvanceFixed(float /*fixedDelta*/) {}
    void AdvanceFrame(float /*scaledDelta*/, float /*unscaledDelta*/) {}
    void Clear() {}
};

}  // namespace tw
