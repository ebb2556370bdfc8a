#pragma once
// Placeholder for the UI pointer event system; the UI work fills it in.

namespace tw {

class EventSystem {
public:
    void Process() {}
    void Clear() {}
};

}  // namespace tw
