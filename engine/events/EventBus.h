#pragma once
// The process-wide event bus: events are named by strings and carry zero, one or two
// typed arguments. Listeners run synchronously inside Trigger, in the order they were
// added. Adding or removing listeners while an event is being delivered is safe:
// listeners added during a delivery first hear the next one, removed ones are not
// called again. Sender and listeners must agree on the payload type exactly; a
// mismatch is a programming error and fails loudly.
//
//   Subscription coins = EventBus::AddListener(Texts::EventUpdateCoin, [this] { UpdateCoin(); });
//   EventBus::Trigger(Texts::EventShowLoading, true);
//
// A Subscription removes its listener when it goes out of scope, so a component that
// keeps it as a member listens exactly as long as it lives.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace tw {

class EventBus;

class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept { *this = std::move(other); }
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset();  // removes the listener now
    bool Active() const { return id_ != 0; }

private:
    friend class EventBus;
    Subscription(std::string name, std::uint64_t id, std::uint64_t busEpoch)
        : name_(std::move(name)), id_(id), epoch_(busEpoch) {}
    std::string name_;
    std::uint64_t id_ = 0;
    std::uint64_t epoch_ = 0;
};

class EventBus {
public:
    template <class... Args, class F>
    static Subscription AddListener(std::string_view name, F&& listener) {
        static_assert(sizeof...(Args) <= 2, "events carry at most two arguments");
        return AddTyped<Args...>(name, std::function<void(const Args&...)>(std::forward<F>(listener)));
    }

    template <class... Args>
    static void Trigger(std::string_view name, const Args&... args) {
        static_assert(sizeof...(Args) <= 2, "events carry at most two arguments");
        Channel* channel = Find(name);
        if (!channel || channel->listeners.empty()) {
            return;
        }
        using Signature = void(std::decay_t<Args>...);
        if (channel->signature != std::type_index(typeid(Signature))) {
            ReportMismatch(name, *channel, typeid(Signature));
            return;
        }
        Dispatch(*channel, [&](ListenerBase& base) {
            static_cast<Listener<std::decay_t<Args>...>&>(base).function(args...);
        });
    }

    static std::size_t ListenerCount(std::string_view name);
    // Drops every listener (a fresh process state for tests and scene-free tools).
    // Subscriptions made before the reset become inert.
    static void Reset();

private:
    friend class Subscription;

    struct ListenerBase {
        virtual ~ListenerBase() = default;
        std::uint64_t id = 0;
        bool removed = false;
    };
    template <class... Args>
    struct Listener final : ListenerBase {
        std::function<void(const Args&...)> function;
    };
    struct Channel {
        std::type_index signature = typeid(void);
        std::string signatureName;
        // Stable addresses: a listener may add listeners while it runs.
        std::vector<std::unique_ptr<ListenerBase>> listeners;
        int dispatchDepth = 0;
        bool hasRemoved = false;
    };

    template <class... Args>
    static Subscription AddTyped(std::string_view name, std::function<void(const Args&...)> function) {
        auto listener = std::make_unique<Listener<Args...>>();
        listener->function = std::move(function);
        return Add(name, typeid(void(Args...)), std::move(listener));
    }

    static Subscription Add(std::string_view name, const std::type_info& signature,
                            std::unique_ptr<ListenerBase> listener);
    static void Remove(const std::string& name, std::uint64_t id, std::uint64_t epoch);
    static Channel* Find(std::string_view name);
    static void ReportMismatch(std::string_view name, const Channel& channel, const std::type_info& sent);

    template <class Call>
    static void Dispatch(Channel& channel, Call&& call) {
        // Only the listeners present when delivery starts; indices stay valid because
        // removal during delivery only marks entries.
        const std::size_t count = channel.listeners.size();
        ++channel.dispatchDepth;
        struct DepthGuard {
            Channel& c;
            ~DepthGuard() {
                if (--c.dispatchDepth == 0 && c.hasRemoved) {
                    Compact(c);
                }
            }
        } guard{channel};
        for (std::size_t i = 0; i < count; ++i) {
            ListenerBase& listener = *channel.listeners[i];
            if (!listener.removed) {
                call(listener);
            }
        }
    }
    static void Compact(Channel& channel);

    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct State {
        std::unordered_map<std::string, Channel, StringHash, std::equal_to<>> channels;
        std::uint64_t nextId = 1;
        std::uint64_t epoch = 1;
    };
    static State& GetState();
};

}  // namespace tw
