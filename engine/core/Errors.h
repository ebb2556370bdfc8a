#pragma once
// Programming errors (a payload type that does not match its event, a template path
// that was never registered) fail loudly: they are logged and thrown as
// ProgrammingError. Release players may switch strictness off, and then the error is
// logged and the call does nothing.

#include <stdexcept>
#include <string>

namespace tw {

class ProgrammingError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Strict by default; a shipped build may turn it off at start.
void SetStrictErrors(bool strict);
bool StrictErrors();

// Logs the message and throws when strict. Returns normally only when not strict.
void FailProgrammingError(const std::string& message);

}  // namespace tw
