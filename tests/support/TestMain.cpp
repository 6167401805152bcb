// The entry point of every test program: GoogleTest, plus guards that keep a failing test from
// waiting for a person.
#include <gtest/gtest.h>
#include <windows.h>

#include "platform/MessageBox.h"

namespace {

// A message box nobody scripted is a failure, not a hang.
class UnexpectedMessageBoxes : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    platform::SetMessageBoxAnswerer([](const platform::MessageBoxRequest& request) {
      ADD_FAILURE() << "unexpected message box \"" << request.title << "\": " << request.text;
      return IDCANCEL;
    });
  }
};

}  // namespace

int main(int argc, char** argv) {
  // Crashes print and end instead of opening the system's error dialog.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new UnexpectedMessageBoxes);
  return RUN_ALL_TESTS();
}
