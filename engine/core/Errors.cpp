/*
 * FailProgrammingError logs before it consults the process-wide flag, so the message reaches the
 * log even if the exception is swallowed later.
 */
#include "engine/core/Errors.h"

#include "engine/core/Log.h"

namespace tw {
namespace {
bool strictErrors = true;
}

void SetStrictErrors(bool strict) {
    strictErrors = strict;
}
bool StrictErrors() {
    return strictErrors;
}

void FailProgrammingError(const std::string& message) {
    Log::Error("programming error: {}", message);
    if (strictErrors) {
        throw ProgrammingError(message);
    }
}

}  // namespace tw
