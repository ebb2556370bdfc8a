/*
 * Picks a clock by kind; the scaled one reads fixed time inside a physics step.
 */
#include "engine/core/Time.h"

namespace tw {

double Time::Now(TimeKind kind) {
    switch (kind) {
        case TimeKind::Scaled:
            return GameTime();
        case TimeKind::Unscaled:
            return UnscaledTime();
        case TimeKind::Real:
            return RealTime();
    }
    return GameTime();
}

}  // namespace tw
