/*
 * Holds the latest save result and a one-time notice flag; told stays set after recovery, so later
 * failures give no second notice.
 */
#include "game/player/SaveStatus.h"

#include "engine/core/Log.h"

namespace game {

void SaveStatus::Record(bool stored) {
    if (stored && failing) {
        tw::Log::Info("player state: saved again; the whole state is stored");
    }
    failing = !stored;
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
}

}  // namespace game
