// The entry point of every test program: GoogleTest, plus guards that keep a failing test from
// waiting for a person.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>

#include "platform/CaughtExceptions.h"
#include "platform/MessageBox.h"
#include "tests/support/CaughtExceptions.h"

namespace {

// The counts of caught exceptions and of failures that the running test is not to blame for.
uint64_t acceptedExceptions = 0;
uint64_t acceptedFailures = 0;

// A message box nobody scripted is a failure, not a hang.
class UnexpectedMessageBoxes : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    platform::SetMessageBoxAnswerer([](const platform::MessageBoxRequest& request) {
      ADD_FAILURE() << "unexpected message box \"" << request.title << "\": " << request.text;
      return IDCANCEL;
    });
  }
};

// A handler that throws is stopped where the system would otherwise see the exception, and the
// program goes on; the report of it makes the test fail instead of hiding the fault.
class SwallowedExceptions : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    acceptedExceptions = platform::CaughtExceptionCount();
  }
  void OnTestEnd(const testing::TestInfo&) override {
    EXPECT_EQ(platform::CaughtExceptionCount(), acceptedExceptions)
        << "the code under test swallowed an exception; the last one: "
        << platform::LastCaughtException();
  }
};

// A failure that the code met and went on without (a control not made, a setting not stored)
// is reported instead of dropped; the report makes the test fail.
class DroppedFailures : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    acceptedFailures = platform::FailureCount();
  }
  void OnTestEnd(const testing::TestInfo&) override {
    EXPECT_EQ(platform::FailureCount(), acceptedFailures)
        << "the code under test went on past a failure; the last one: " << platform::LastFailure();
  }
};

}  // namespace

void testsupport::AcceptCaughtExceptions() {
  acceptedExceptions = platform::CaughtExceptionCount();
}

void testsupport::AcceptFailures() { acceptedFailures = platform::FailureCount(); }

int main(int argc, char** argv) {
  // Crashes print and end instead of opening the system's error dialog.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new UnexpectedMessageBoxes);
  testing::UnitTest::GetInstance()->listeners().Append(new SwallowedExceptions);
  testing::UnitTest::GetInstance()->listeners().Append(new DroppedFailures);
  return RUN_ALL_TESTS();
}
