#pragma once
// Exceptions caught where they may not pass on (a window procedure, a timer, a hook, the end of
// a worker thread), and failures that come back as a value where the caller can neither pass
// them on nor do anything better than go on (a control that cannot be made, a setting the store
// refuses), are reported here instead of being dropped in silence: each is written to the
// debugger's output and counted, so that a test whose code met one can fail.
#include <cstdint>
#include <string>

namespace platform {

// Call inside the catch block that stops the exception; `where` names the place.
void ReportCaughtException(const char* where) noexcept;

// The exceptions reported since the program started, and the report of the last one.
uint64_t CaughtExceptionCount();
std::string LastCaughtException();

// Call where a failure is met and the program goes on without what failed; `where` names what
// failed.
void ReportFailure(const char* where) noexcept;

// The failures reported since the program started, and the report of the last one.
uint64_t FailureCount();
std::string LastFailure();

}  // namespace platform
