/*
 * Checks that an exception thrown by one of the program's handlers is caught, counted and
 * reported, with where it happened and its message, when the system calls in through a form's
 * window procedure, a control's window procedure or a timer. It also checks that the window keeps
 * working afterwards. A second test checks that a control made on a form with no window stays
 * uncreated and adds exactly one reported failure naming its kind. Each test ends by accepting the
 * reports it caused on purpose.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "platform/CaughtExceptions.h"
#include "platform/Controls.h"
#include "platform/Design.h"
#include "platform/MessagePump.h"
#include "platform/Timer.h"
#include "tests/platform/TestForm.h"
#include "tests/support/CaughtExceptions.h"

namespace {

// Every handler under test throws this one message, so each report can be searched for it.
[[noreturn]] void Throw() { throw std::runtime_error("handler failed"); }

// Where the system calls the programs' code, a handler that throws is stopped, reported (which
// fails the test that let it happen) and the window goes on.
TEST(CaughtExceptions, AThrowingHandlerIsReportedAndTheWindowGoesOn) {
  platform::CommandButton button;
  platform::Label label;
  TestForm form([&](TestForm& f) {
    EXPECT_TRUE(button.Create(f, {150, 150, 1500, 375}));
    EXPECT_TRUE(label.Create(f, {150, 750, 1500, 375}));
  });
  ASSERT_TRUE(form.Load());
  platform::IntervalTimer timer;
  button.Click = Throw;
  label.MouseDown = [](int, int, int, int) { Throw(); };
  timer.Timer = Throw;

  // Each case pairs the text the report must contain with a way to make the system call a throwing
  // handler.
  const struct {
    const char* where;
    std::function<void()> raise;
  } cases[] = {
      {"a window procedure",
       [&] {
         // A BN_CLICKED notification from the button, as the form's window procedure receives it,
         // is what reaches button.Click.
         SendMessageA(form.hWnd(), WM_COMMAND, MAKEWPARAM(0, BN_CLICKED),
                      reinterpret_cast<LPARAM>(button.hWnd()));
       }},
      {"a control's window procedure",
       [&] {
         SendMessageA(label.hWnd(), WM_LBUTTONDOWN, MK_LBUTTON, 0);
         // If the press took the mouse capture, releasing it keeps the capture from reaching the
         // later cases.
         ReleaseCapture();
       }},
      {"a timer",
       [&] {
         const uint64_t before = platform::CaughtExceptionCount();
         // A 1 ms interval starts the timer. The wait pumps messages for up to 10000 ms until a
         // throw is counted. Disabling the timer straight after keeps the count at exactly one
         // more, as the loop below expects.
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
    // Exactly one report per case, so a handler that threw and was reported twice would also fail
    // here.
    EXPECT_EQ(platform::CaughtExceptionCount(), before + 1);
    const std::string report = platform::LastCaughtException();
    EXPECT_NE(report.find(c.where), std::string::npos) << report;
    EXPECT_NE(report.find("handler failed"), std::string::npos) << report;
  }
  // The label whose handler threw still has its window, and the button below still clicks once its
  // handler no longer throws.
  EXPECT_TRUE(IsWindow(label.hWnd()));
  int clicks = 0;
  button.Click = [&] { ++clicks; };
  SendMessageA(form.hWnd(), WM_COMMAND, MAKEWPARAM(0, BN_CLICKED),
               reinterpret_cast<LPARAM>(button.hWnd()));
  EXPECT_EQ(clicks, 1);
  // Marks the reports made above as expected; by the test's own comment, a report otherwise fails
  // the test.
  testsupport::AcceptCaughtExceptions();
}

// A control that cannot be made leaves its place empty and the window goes on; the failure is
// reported once, naming the kind of control, instead of being dropped.
TEST(ReportedFailures, AControlThatCannotBeMadeIsReportedByItsKind) {
  TestForm unloaded;  // no window: a child window cannot be made on it
  platform::Label label;
  platform::CommandButton button;
  platform::ListView list;
  platform::CommonProgressBar bar;
  const platform::ColumnDesign columns[] = {{"Name", 1500}, {"Size", 900}};
  const platform::ControlDesign entry{.place = {0, 0, 1500, 300}};
  const struct {
    const char* kind;
    std::function<void()> make;
    platform::Control& control;
  } cases[] = {
      {"label", [&] { Make(label, unloaded, entry); }, label},
      {"command button", [&] { Make(button, unloaded, entry); }, button},
      {"list view", [&] { Make(list, unloaded, entry, columns); }, list},
      {"progress bar", [&] { Make(bar, unloaded, entry); }, bar},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    const uint64_t before = platform::FailureCount();
    c.make();
    // The failed control must not claim a window, and only one failure may be counted for it.
    EXPECT_FALSE(c.control.Created());
    EXPECT_EQ(platform::FailureCount(), before + 1);
    const std::string report = platform::LastFailure();
    EXPECT_NE(report.find(c.kind), std::string::npos) << report;
  }
  testsupport::AcceptFailures();
}

}  // namespace
