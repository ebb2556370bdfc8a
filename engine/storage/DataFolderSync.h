#pragma once
// Where the user's data folder is only a working copy of the real store (in the
// browser it lives in memory and is kept in IndexedDB), the front end copies the
// folder back each time a write to it has become durable: every committed settings
// write or batch. Other files of the folder (the analytics journals) go along with
// the next copy; a journal line is not worth copying a whole journal for. On the
// desktop the folder is the store itself and no one listens.

#include <functional>

namespace tw {

class DataFolderSync {
public:
    // The front end's listener; an empty one removes it.
    static void SetListener(std::function<void()> listener);
    // A write to the data folder is complete: its files are consistent as they stand.
    static void Written();
};

}  // namespace tw
