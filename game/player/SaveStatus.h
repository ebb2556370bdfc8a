#pragma once
// Whether the player's progress reaches the disk.
//
// A save that cannot be written (a read-only file or folder, a full disk) is not a new
// game: the settings store plays on from the save it could read, and the state lives on
// in memory. Every save of the player state reports here. While saves fail, the player
// is told once per process that progress cannot be saved right now (the launcher shows
// it when a message box can be shown), and the launcher's autosave tries again 30 s
// after each failure, besides the usual save moments. Every save writes the whole state,
// so the first one that goes through stores everything, and nothing more is said.

namespace game {

class SaveStatus {
public:
    // A save of the player state ended.
    static void Record(bool stored);
    // The last save failed, or the store could not be written when the state was loaded.
    static bool IsFailing() { return failing; }
    // True once per process, when the player is first to be told that saves fail.
    static bool TakeNotice();

    static void ResetProcessState();

private:
    static inline bool failing = false;
    static inline bool told = false;
};

}  // namespace game
