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

// Another clock moved on by an offset: testers' time travel within one run. Whatever
// is kept for a later run must be told on the true clock beneath (Clock::OffsetSeconds).
class OffsetWallClock final : public WallClock {
public:
    explicit OffsetWallClock(std::shared_ptr<WallClock> base) : base_(std::move(base)) {}
    DateTime Now() const override { return base_->Now().AddSeconds(offsetSeconds_); }
    DateTime TrueNow() const { return base_->Now(); }
    void AddSeconds(double seconds) { offsetSeconds_ += seconds; }
    double OffsetSeconds() const { return offsetSeconds_; }

    // The offset clock now installed, installed over the current clock on first use.
    static OffsetWallClock& Installed();

private:
    std::shared_ptr<WallClock> base_;
    double offsetSeconds_ = 0;
};

// Process-wide access. The default is the system clock.
namespace Clock {
DateTime Now();
DateTime Today();  // Now() at midnight
void Install(std::shared_ptr<WallClock> clock);
std::shared_ptr<WallClock> Installed();
void UseSystemClock();
// How far Now() runs ahead of the true clock: the offset of an installed offset clock, else 0.
double OffsetSeconds();
DateTime TrueNow();
}  // namespace Clock

}  // namespace tw
