/*
 * Keeps named channels of listeners and hands out Subscriptions that take a listener out again.
 * The first live listener fixes a channel's payload type. Remove marks a listener, and Compact
 * deletes marked ones when that channel is not delivering. The id tells which listener is meant,
 * the epoch whether it dates from before a Reset.
 */
#include "engine/events/EventBus.h"

#include <algorithm>
#include <utility>

#include "engine/core/Errors.h"

namespace tw {

// Drops the listener held so far, then takes over the other's. The source is left with id 0, which
// means "holds nothing", so its destructor removes nothing.
Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        Reset();
        name_ = std::move(other.name_);
        id_ = std::exchange(other.id_, 0);
        epoch_ = other.epoch_;
    }
    return *this;
}

void Subscription::Reset() {
    if (id_ != 0) {
        EventBus::Remove(name_, id_, epoch_);
        id_ = 0;
    }
}

EventBus::State& EventBus::GetState() {
    static State state;
    return state;
}

EventBus::Channel* EventBus::Find(std::string_view name) {
    auto& channels = GetState().channels;
    auto it = channels.find(name);
    return it == channels.end() ? nullptr : &it->second;
}

Subscription EventBus::Add(std::string_view name, const std::type_info& signature,
                           std::unique_ptr<ListenerBase> listener) {
    State& state = GetState();
    auto it = state.channels.find(name);
    if (it == state.channels.end()) {
        it = state.channels.emplace(std::string(name), Channel{}).first;
    }
    Channel& channel = it->second;
    // Listeners marked as removed do not count, so a channel without live ones can take a new
    // payload type. A running delivery does not reach the new listener, as its count was fixed at
    // the start.
    const bool live = std::any_of(channel.listeners.begin(), channel.listeners.end(),
                                  [](const auto& l) { return !l->removed; });
    if (!live) {
        channel.signature = signature;
        channel.signatureName = signature.name();
    } else if (channel.signature != std::type_index(signature)) {
        FailProgrammingError("event '" + std::string(name) + "': listener with payload " + signature.name() +
                             " added where listeners take " + channel.signatureName);
        return {};
    }
    listener->id = state.nextId++;
    const std::uint64_t id = listener->id;
    channel.listeners.push_back(std::move(listener));
    return Subscription(std::string(name), id, state.epoch);
}

void EventBus::Remove(const std::string& name, std::uint64_t id, std::uint64_t epoch) {
    State& state = GetState();
    // A subscription from epoch 1 that ends after a Reset, in epoch 2, stops here.
    if (epoch != state.epoch) {
        return;
    }
    Channel* channel = Find(name);
    if (!channel) {
        return;
    }
    for (auto& listener : channel->listeners) {
        if (listener->id == id) {
            listener->removed = true;
            channel->hasRemoved = true;
        }
    }
    // Erasing during a delivery would shift the indices Dispatch walks; its guard compacts when
    // the outermost delivery ends.
    if (channel->dispatchDepth == 0) {
        Compact(*channel);
    }
}

void EventBus::Compact(Channel& channel) {
    std::erase_if(channel.listeners, [](const auto& l) { return l->removed; });
    channel.hasRemoved = false;
}

void EventBus::ReportMismatch(std::string_view name, const Channel& channel, const std::type_info& sent) {
    FailProgrammingError("event '" + std::string(name) + "' triggered with payload " + sent.name() +
                         " but its listeners take " + channel.signatureName);
}

std::size_t EventBus::ListenerCount(std::string_view name) {
    const Channel* channel = Find(name);
    if (!channel) {
        return 0;
    }
    return std::size_t(std::count_if(channel->listeners.begin(), channel->listeners.end(),
                                     [](const auto& l) { return !l->removed; }));
}

void EventBus::Reset() {
    State& state = GetState();
    // nextId is left running, so ids are not reused after a reset.
    state.channels.clear();
    ++state.epoch;
}

}  // namespace tw
