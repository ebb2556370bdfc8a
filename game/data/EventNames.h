#pragma once
// An event name that carries its payload types, so that sender and listeners agree at
// compile time. It converts to the name itself, so it can be handed to EventBus
// directly; Events::Listen and Events::Send deduce the payload from the name:
//
//   Subscription s = Events::Listen(Texts::EventShowLoading, [this](const bool& show) { ... });
//   Events::Send(Texts::EventShowLoading, true);
//   Events::Send(Texts::EventShowTipMessage, "车位已满");  // converted to std::string here
//
// The bus compares payload types exactly at run time; sending through the name's own
// types keeps a string literal from going out as a const char*.

#include <string_view>
#include <utility>

#include "engine/events/EventBus.h"

namespace game {

template <class... Payload>
struct EventName {
    static_assert(sizeof...(Payload) <= 2, "events carry at most two arguments");
    std::string_view Name;

    constexpr operator std::string_view() const { return Name; }  // NOLINT: used as a name
};

namespace Events {

template <class... Payload, class F>
tw::Subscription Listen(EventName<Payload...> event, F&& listener) {
    return tw::EventBus::AddListener<Payload...>(event.Name, std::forward<F>(listener));
}

template <class... Payload, class... Args>
void Send(EventName<Payload...> event, Args&&... args) {
    static_assert(sizeof...(Args) == sizeof...(Payload),
                  "this event carries a different number of arguments");
    tw::EventBus::Trigger<Payload...>(event.Name, Payload(std::forward<Args>(args))...);
}

}  // namespace Events
}  // namespace game
