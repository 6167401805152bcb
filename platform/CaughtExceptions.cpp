/*
 * Keeps two process-wide report tallies, one for caught exceptions and one for failures, each a
 * function-local static built on first use. A report bumps an atomic count before building its
 * text, writes the text to the debugger and keeps it as the last report under a mutex.
 */
#include "platform/CaughtExceptions.h"

#include <windows.h>

#include <atomic>
#include <exception>
#include <mutex>

namespace platform {
namespace {

// The count and the last report of one kind; worker threads report too.
class Reports {
 public:
  explicit Reports(const char* undescribed) : undescribed_(undescribed) {}

  // Counts first: when there is no room to describe it, the count still tells.
  template <typename Describe>
  void Add(Describe describe) noexcept {
    ++count_;
    try {
      // Building the text can throw; the catch below then writes the fixed message instead, and
      // the count already stands.
      const std::string report = describe();
      OutputDebugStringA(report.c_str());
      const std::lock_guard lock(mutex_);
      last_ = report;
    } catch (...) {
      OutputDebugStringA(undescribed_);
    }
  }
  uint64_t Count() const { return count_.load(); }
  std::string Last() const {
    const std::lock_guard lock(mutex_);
    return last_;
  }

 private:
  const char* undescribed_;
  std::atomic<uint64_t> count_{0};
  mutable std::mutex mutex_;
  std::string last_;
};

Reports& Exceptions() {
  static Reports reports("exception caught; no memory to describe it\n");
  return reports;
}

Reports& Failures() {
  static Reports reports("failure met; no memory to describe it\n");
  return reports;
}

std::string Describe(const std::exception_ptr& caught) {
  try {
    // Rethrowing is the only way to reach the object behind an exception_ptr; standard exceptions
    // give their text through what().
    std::rethrow_exception(caught);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an exception of no standard type";
  }
}

}  // namespace

void ReportCaughtException(const char* where) noexcept {
  Exceptions().Add([where] {
    const std::exception_ptr caught = std::current_exception();
    // Outside a catch block current_exception is null, and the report says none.
    return std::string("exception caught in ") + where + ": " +
           (caught ? Describe(caught) : std::string("none")) + "\n";
  });
}

uint64_t CaughtExceptionCount() { return Exceptions().Count(); }

std::string LastCaughtException() { return Exceptions().Last(); }

void ReportFailure(const char* where) noexcept {
  Failures().Add([where] { return std::string("failure in ") + where + "\n"; });
}

uint64_t FailureCount() { return Failures().Count(); }

std::string LastFailure() { return Failures().Last(); }

}  // namespace platform
