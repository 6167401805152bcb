#pragma once
// Exceptions caught where they may not pass on (a window procedure, a timer, a hook, the end of
// a worker thread) are reported here instead of being dropped in silence: each is written to the
// debugger's output and counted, so that a test whose code swallowed one can fail.
#include <cstdint>
#include <string>

namespace platform {

// Call inside the catch block that stops the exception; `where` names the place.
void ReportCaughtException(const char* where) noexcept;

// The exceptions reported since the program started, and the report of the last one.
uint64_t CaughtExceptionCount();
std::string LastCaughtException();

}  // namespace platform
