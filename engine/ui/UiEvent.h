#pragma once
// The callback list of a control (a button's OnClick, a toggle's OnValueChanged): the
// scene assembly adds listeners, the control invokes them in the order they were
// added. Adding or removing listeners from inside a listener is safe: a listener added
// during an invocation first hears the next one, a removed one is not called again.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tw {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        auto entry = std::make_shared<Entry>(Entry{++lastId_, std::move(listener), false});
        entries_.push_back(entry);
        return entry->id;
    }
    void RemoveListener(int id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->removed = true;
                entries_.erase(it);
                return;
            }
        }
    }
    void RemoveAllListeners() {
        for (auto& entry : entries_) {
            entry->removed = true;
        }
        entries_.clear();
    }
    int ListenerCount() const { return int(entries_.size()); }

    void Invoke(Args... args) {
        if (entries_.empty()) {
            return;
        }
        // A snapshot: listeners may change the list (or destroy the control) meanwhile.
        const std::vector<std::shared_ptr<Entry>> snapshot = entries_;
        for (const auto& entry : snapshot) {
            if (!entry->removed && entry->listener) {
                entry->listener(args...);
            }
        }
    }

private:
    struct Entry {
        int id;
        Listener listener;
        bool removed;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    int lastId_ = 0;
};

}  // namespace tw
