// The focus filter in front of the windows' own procedures, and its guard.
#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <vector>

#include "main/services/modlSubClass.h"

using sarvinel::clsUnhook;
using sarvinel::FilterWindowProc;
using sarvinel::SubclassControls;

namespace {

// What each probe window's own procedure received.
std::map<HWND, std::vector<UINT>>& Received() {
  static std::map<HWND, std::vector<UINT>> received;
  return received;
}

constexpr UINT kQuestion = WM_APP + 7;

// The probe's own procedure answers kQuestion with wParam + lParam.
LRESULT CALLBACK ProbeProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETFOCUS || message == kQuestion) Received()[hwnd].push_back(message);
  if (message == kQuestion) return static_cast<LRESULT>(wParam) + lParam;
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

class Probe {
 public:
  Probe() {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = &ProbeProcedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "SubclassProbe";
    RegisterClassA(&windowClass);
    hwnd_ = CreateWindowExA(0, "SubclassProbe", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                            windowClass.hInstance, nullptr);
  }
  ~Probe() { Destroy(); }
  Probe(const Probe&) = delete;
  Probe& operator=(const Probe&) = delete;

  HWND hwnd() const { return hwnd_; }
  WNDPROC Procedure() const {
    return reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hwnd_, GWLP_WNDPROC));
  }
  const std::vector<UINT>& Got() const { return Received()[hwnd_]; }
  void Destroy() {
    if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
  }

 private:
  HWND hwnd_ = nullptr;
};

TEST(Subclassing, TheFocusIsSwallowedAndEveryOtherMessagePassesWithItsResult) {
  Received().clear();
  Probe a, b, gone;
  {
    clsUnhook guard;
    const HWND handles[] = {a.hwnd(), b.hwnd(), gone.hwnd()};
    SubclassControls(WM_SETFOCUS, handles);
    for (const Probe* probe : {&a, &b, &gone}) EXPECT_EQ(&FilterWindowProc, probe->Procedure());

    EXPECT_EQ(0, SendMessageA(a.hwnd(), WM_SETFOCUS, 0, 0));
    EXPECT_TRUE(a.Got().empty());
    EXPECT_EQ(12, SendMessageA(b.hwnd(), kQuestion, 5, 7));
    EXPECT_EQ(std::vector<UINT>{kQuestion}, b.Got());
    // A window that goes while subclassed stops calling the filter; giving back skips it.
    gone.Destroy();
  }
  for (const Probe* probe : {&a, &b}) EXPECT_EQ(&ProbeProcedure, probe->Procedure());
  SendMessageA(a.hwnd(), WM_SETFOCUS, 0, 0);
  EXPECT_EQ(std::vector<UINT>{WM_SETFOCUS}, a.Got());
}

// The second entry saves the filter itself; messages go through the first entry's procedure
// once, and giving back the last entry first leaves the window's own procedure in place.
TEST(Subclassing, AHandleListedTwiceGetsItsOwnProcedureBack) {
  Received().clear();
  Probe a;
  {
    clsUnhook guard;
    const HWND handles[] = {a.hwnd(), a.hwnd()};
    SubclassControls(WM_SETFOCUS, handles);
    EXPECT_EQ(3, SendMessageA(a.hwnd(), kQuestion, 1, 2));
    EXPECT_EQ(0, SendMessageA(a.hwnd(), WM_SETFOCUS, 0, 0));
    EXPECT_EQ(std::vector<UINT>{kQuestion}, a.Got());
  }
  EXPECT_EQ(&ProbeProcedure, a.Procedure());
  SendMessageA(a.hwnd(), WM_SETFOCUS, 0, 0);
  EXPECT_EQ((std::vector<UINT>{kQuestion, WM_SETFOCUS}), a.Got());
}

}  // namespace
