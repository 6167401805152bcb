#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "platform/CaughtExceptions.h"
#include "platform/Controls.h"
#include "platform/MessagePump.h"
#include "platform/Timer.h"
#include "tests/platform/TestForm.h"
#include "tests/support/CaughtExceptions.h"

namespace {

[[noreturn]] void Throw() { throw std::runtime_error("handler failed"); }

// Where the system calls the programs' code, a handler that throws is stopped, reported (which
// fails the test that let it happen) and the window goes on.
TEST(CaughtExceptions, AThrowingHandlerIsReportedAndTheWindowGoesOn) {
  platform::CommandButton button;
  platform::Label label;
  TestForm form([&](TestForm& f) {
    button.Create(f, {150, 150, 1500, 375});
    label.Create(f, {150, 750, 1500, 375});
  });
  ASSERT_TRUE(form.Load());
  platform::IntervalTimer timer;
  button.Click = Throw;
  label.MouseDown = [](int, int, int, int) { Throw(); };
  timer.Timer = Throw;

  const struct {
    const char* where;
    std::function<void()> raise;
  } cases[] = {
      {"a window procedure",
       [&] {
         SendMessageA(form.hWnd(), WM_COMMAND, MAKEWPARAM(0, BN_CLICKED),
                      reinterpret_cast<LPARAM>(button.hWnd()));
       }},
      {"a control's window procedure",
       [&] {
         SendMessageA(label.hWnd(), WM_LBUTTONDOWN, MK_LBUTTON, 0);
         ReleaseCapture();
       }},
      {"a timer",
       [&] {
         const uint64_t before = platform::CaughtExceptionCount();
         timer.SetInterval(1);
         platform::WaitPumpingUntil([&] { return platform::CaughtExceptionCount() != before; },
                                    10000);
         timer.SetEnabled(false);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    const uint64_t before = platform::CaughtExceptionCount();
    c.raise();
    EXPECT_EQ(platform::CaughtExceptionCount(), before + 1);
    const std::string report = platform::LastCaughtException();
    EXPECT_NE(report.find(c.where), std::string::npos) << report;
    EXPECT_NE(report.find("handler failed"), std::string::npos) << report;
  }
  EXPECT_TRUE(IsWindow(label.hWnd()));
  int clicks = 0;
  button.Click = [&] { ++clicks; };
  SendMessageA(form.hWnd(), WM_COMMAND, MAKEWPARAM(0, BN_CLICKED),
               reinterpret_cast<LPARAM>(button.hWnd()));
  EXPECT_EQ(clicks, 1);
  testsupport::AcceptCaughtExceptions();
}

}  // namespace
