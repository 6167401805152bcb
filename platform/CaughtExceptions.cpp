#include "platform/CaughtExceptions.h"

#include <windows.h>

#include <atomic>
#include <exception>
#include <mutex>

namespace platform {
namespace {

// Worker threads report too.
std::atomic<uint64_t> count{0};
std::mutex lastMutex;
std::string last;

std::string Describe(const std::exception_ptr& caught) {
  try {
    std::rethrow_exception(caught);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an exception of no standard type";
  }
}

}  // namespace

void ReportCaughtException(const char* where) noexcept {
  ++count;
  try {
    const std::exception_ptr caught = std::current_exception();
    const std::string report = std::string("exception caught in ") + where + ": " +
                               (caught ? Describe(caught) : std::string("none")) + "\n";
    OutputDebugStringA(report.c_str());
    const std::lock_guard lock(lastMutex);
    last = report;
  } catch (...) {
    // No room to describe it: the count still tells.
    OutputDebugStringA("exception caught; no memory to describe it\n");
  }
}

uint64_t CaughtExceptionCount() { return count.load(); }

std::string LastCaughtException() {
  const std::lock_guard lock(lastMutex);
  return last;
}

}  // namespace platform
