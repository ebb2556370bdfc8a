/*
 * Turns the system time into a local DateTime and holds the clock that the functions in Clock
 * read. Current() keeps that clock, Install replaces it, and Now, Today and the offset queries go
 * through it. OffsetWallClock::Installed wraps the clock in place, so TrueNow can still read the
 * one beneath.
 */
#include "engine/core/WallClock.h"

#include <chrono>
#include <ctime>

namespace tw {

DateTime SystemWallClock::Now() const {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto sinceEpoch = now.time_since_epoch();
    // FromCivil gets whole seconds; the rest is added in ticks of 100 ns, so 0.25 s is 250,000,000
    // ns or 2,500,000 ticks. A negative remainder, from a time before the epoch, counts as 0.
    const auto subSecondTicks = (duration_cast<nanoseconds>(sinceEpoch).count() % 1'000'000'000) / 100;
    const DateTime whole = DateTime::FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                               local.tm_hour, local.tm_min, local.tm_sec);
    return DateTime::FromTicks(whole.Ticks() + (subSecondTicks < 0 ? 0 : subSecondTicks));
}

namespace Clock {
namespace {
std::shared_ptr<WallClock>& Current() {
    static std::shared_ptr<WallClock> clock = std::make_shared<SystemWallClock>();
    return clock;
}
}  // namespace

DateTime Now() {
    return Current()->Now();
}
DateTime Today() {
    return Now().Date();
}
void Install(std::shared_ptr<WallClock> clock) {
    // Null brings back a system clock, so Current() is never empty.
    Current() = clock ? std::move(clock) : std::make_shared<SystemWallClock>();
}
std::shared_ptr<WallClock> Installed() {
    return Current();
}
void UseSystemClock() {
    Current() = std::make_shared<SystemWallClock>();
}
double OffsetSeconds() {
    const auto* offset = dynamic_cast<const OffsetWallClock*>(Current().get());
    return offset ? offset->OffsetSeconds() : 0.0;
}
DateTime TrueNow() {
    const auto* offset = dynamic_cast<const OffsetWallClock*>(Current().get());
    return offset ? offset->TrueNow() : Now();
}
}  // namespace Clock

// The reference lasts as long as something holds that clock; installing another may delete it.
OffsetWallClock& OffsetWallClock::Installed() {
    if (auto* installed = dynamic_cast<OffsetWallClock*>(Clock::Installed().get())) {
        return *installed;
    }
    auto clock = std::make_shared<OffsetWallClock>(Clock::Installed());
    Clock::Install(clock);
    return *clock;
}

}  // namespace tw
