/*
 * Keeps one replaceable callback per process and runs it synchronously inside the call that
 * reports a write.
 */
#include "engine/storage/DataFolderSync.h"

#include <utility>

namespace tw {
namespace {
std::function<void()>& Listener() {
    static std::function<void()> listener;
    return listener;
}
}  // namespace

void DataFolderSync::SetListener(std::function<void()> listener) {
    Listener() = std::move(listener);
}

void DataFolderSync::Written() {
    // Calling an empty std::function would throw std::bad_function_call.
    if (const auto& listener = Listener()) {
        listener();
    }
}

}  // namespace tw
