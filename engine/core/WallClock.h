#pragma once
// The wall clock: the local date and time that everything reading "now" asks for.
// Players get the system clock; tests, tools and the simulator install a settable one.
// Nothing outside this file reads the system clock for the date.

#include <memory>

#include "engine/core/DateTime.h"

namespace tw {

class WallClock {
public:
    virtual ~WallClock() = default;
    virtual DateTime Now() const = 0;
};

class SystemWallClock final : public WallClock {
public:
    DateTime Now() const override;
};

class ManualWallClock final : public WallClock {
public:
    explicit ManualWallClock(DateTime start) : now_(start) {}
    DateTime Now() const override { return now_; }
    void Set(DateTime now) { now_ = now; }
    void AdvanceSeconds(double seconds) { now_ = now_.AddSeconds(seconds); }

private:
    DateTime now_;
};

// Process-wide access. The default is the system clock.
namespace Clock {
DateTime Now();
DateTime Today();  // Now() at midnight
void Install(std::shared_ptr<WallClock> clock);
std::shared_ptr<WallClock> Installed();
void UseSystemClock();
}  // namespace Clock

}  // namespace tw
