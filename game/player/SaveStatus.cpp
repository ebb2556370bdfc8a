#include "game/player/SaveStatus.h"

#include "engine/core/Log.h"

namespace game {

void SaveStatus::Record(bool stored, double now) {
    if (stored && failing) {
        tw::Log::Info("player state: saved again; the whole state is stored");
    }
    failing = !stored;
    lastAttempt = now;
}

bool SaveStatus::SaveDue(double now) {
    return failing && now - lastAttempt >= RetrySeconds;
}

bool SaveStatus::TakeNotice() {
    if (!failing || told) {
        return false;
    }
    told = true;
    return true;
}

void SaveStatus::ResetProcessState() {
    failing = false;
    told = false;
    lastAttempt = 0;
}

}  // namespace game
