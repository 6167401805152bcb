// The maker's item in the system menu: inserting it, the window procedure that passes every
// message on and opens the home page afterwards (through a stand-in for the shell), unhooking,
// and the wizard's own menu with its system commands.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "platform/MessagePump.h"
#include "tests/support/FileText.h"
#include "tests/update/WizardFixture.h"
#include "update/Settings.h"
#include "update/modExtendMenu.h"

namespace {

using updater::AddSystemMenuItem;
using updater::HookWindow;
using updater::MenuWindowProc;
using updater::UnhookWindow;

// What happened, in order: the windows' own procedures and the opened pages write here.
std::vector<std::string> events;

// Pages are opened into `events` while it lives, never by the shell.
class OpenedPages {
 public:
  OpenedPages() {
    events.clear();
    updater::SetHomePageOpenerForTesting([](HWND owner, const std::string& url) {
      events.push_back("open " + url + (IsWindow(owner) ? "" : " without owner"));
    });
  }
  ~OpenedPages() { updater::SetHomePageOpenerForTesting({}); }
};

constexpr LRESULT kOwnAnswer = 77;

// A top-level window, styled as the wizard, whose own procedure notes each system command and
// answers it itself.
class PlainWindow {
 public:
  PlainWindow(DWORD style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = &Procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kClassName;
    RegisterClassA(&windowClass);
    hwnd = CreateWindowExA(0, kClassName, "Plain", style, 0, 0, 200, 100, nullptr, nullptr,
                           windowClass.hInstance, nullptr);
  }
  ~PlainWindow() { DestroyWindow(hwnd); }
  PlainWindow(const PlainWindow&) = delete;
  PlainWindow& operator=(const PlainWindow&) = delete;

  LONG_PTR Procedure() const { return GetWindowLongPtrA(hwnd, GWLP_WNDPROC); }

  HWND hwnd;

 private:
  static constexpr char kClassName[] = "SystemMenuTestWindow";
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_SYSCOMMAND) return DefWindowProcA(hwnd, message, wParam, lParam);
    events.push_back("procedure " + std::to_string(wParam));
    return kOwnAnswer;
  }
};

const LONG_PTR kMenuWindowProc = reinterpret_cast<LONG_PTR>(&MenuWindowProc);

std::string ItemText(HMENU menu, UINT position) {
  char text[64] = {};
  GetMenuStringA(menu, position, text, sizeof text, MF_BYPOSITION);
  return text;
}

// The position of the item with command `id`; -1 when there is none.
int PositionOf(HMENU menu, UINT id) {
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    if (GetMenuItemID(menu, i) == id) return i;
  }
  return -1;
}

}  // namespace

TEST(SystemMenu, ItemGoesByPositionByCommandOrAsASeparator) {
  {
    SCOPED_TRACE("by position: before the item at zero-based position 5");
    PlainWindow w;
    HMENU menu = GetSystemMenu(w.hwnd, FALSE);
    const int count = GetMenuItemCount(menu);
    const UINT fifth = GetMenuItemID(menu, 5);
    EXPECT_TRUE(AddSystemMenuItem("Kelvato", w.hwnd, 5, updater::kInsertByPosition));
    EXPECT_EQ(GetMenuItemCount(menu), count + 1);
    EXPECT_EQ(ItemText(menu, 5), "Kelvato");
    EXPECT_EQ(GetMenuItemID(menu, 5), updater::MenuItemId);
    EXPECT_EQ(GetMenuItemID(menu, 6), fifth);
  }
  for (const int16_t flag : {int16_t{2}, updater::kInsertSeparator}) {
    SCOPED_TRACE("by command, flag " + std::to_string(flag) + ": before Close");
    PlainWindow w;
    HMENU menu = GetSystemMenu(w.hwnd, FALSE);
    const int close = PositionOf(menu, SC_CLOSE);
    ASSERT_GT(close, 0);
    EXPECT_TRUE(AddSystemMenuItem("Kelvato", w.hwnd, static_cast<int16_t>(SC_CLOSE), flag));
    EXPECT_EQ(PositionOf(menu, SC_CLOSE), close + 1);
    if (flag == updater::kInsertSeparator) {
      EXPECT_TRUE(GetMenuState(menu, close, MF_BYPOSITION) & MF_SEPARATOR);
    } else {
      EXPECT_EQ(ItemText(menu, close), "Kelvato");
    }
  }
  {
    SCOPED_TRACE("a window without a system menu is left alone");
    PlainWindow w(WS_POPUP);
    EXPECT_TRUE(AddSystemMenuItem("Kelvato", w.hwnd, 5, updater::kInsertByPosition));
    EXPECT_EQ(GetSystemMenu(w.hwnd, FALSE), nullptr);
  }
  {
    SCOPED_TRACE("no window");
    HWND gone = PlainWindow().hwnd;
    EXPECT_FALSE(AddSystemMenuItem("Kelvato", gone, 5, updater::kInsertByPosition));
  }
}

TEST(SystemMenu, HookedWindowHandlesEveryMessageFirstAndThePageOpensAfterwards) {
  OpenedPages pages;
  PlainWindow w;
  const LONG_PTR own = w.Procedure();
  HookWindow(w.hwnd);
  HookWindow(w.hwnd);  // hooked already: the kept procedure stays the window's own
  EXPECT_EQ(w.Procedure(), kMenuWindowProc);

  EXPECT_EQ(SendMessageA(w.hwnd, WM_SYSCOMMAND, updater::MenuItemId, 0), kOwnAnswer);
  EXPECT_EQ(SendMessageA(w.hwnd, WM_SYSCOMMAND, SC_MOVE, 0), kOwnAnswer);
  EXPECT_EQ(SendMessageA(w.hwnd, WM_SYSCOMMAND, SC_CLOSE, 0), kOwnAnswer);
  const std::string page = "open " + updater::LoadSettings().HomePageUrl;
  EXPECT_EQ(events,
            (std::vector<std::string>{"procedure 0", page, "procedure " + std::to_string(SC_MOVE),
                                      "procedure " + std::to_string(SC_CLOSE)}));

  UnhookWindow(w.hwnd);
  EXPECT_EQ(w.Procedure(), own);
  events.clear();
  SendMessageA(w.hwnd, WM_SYSCOMMAND, updater::MenuItemId, 0);
  EXPECT_EQ(events, std::vector<std::string>{"procedure 0"});
}

TEST(SystemMenu, UnhookingAWindowThatWasNeverHookedChangesNothing) {
  OpenedPages pages;
  PlainWindow never, hooked;
  const LONG_PTR neversOwn = never.Procedure();
  UnhookWindow(never.hwnd);  // nothing hooked at all
  EXPECT_EQ(never.Procedure(), neversOwn);

  HookWindow(hooked.hwnd);
  HookWindow(never.hwnd);  // one window at a time
  UnhookWindow(never.hwnd);
  EXPECT_EQ(never.Procedure(), neversOwn);
  EXPECT_EQ(hooked.Procedure(), kMenuWindowProc);
  SendMessageA(hooked.hwnd, WM_SYSCOMMAND, updater::MenuItemId, 0);
  EXPECT_EQ(events.size(), 2u);  // its own procedure, then the page
  UnhookWindow(hooked.hwnd);
}

TEST(SystemMenu, DestroyedWindowIsForgottenSoTheNextCanBeHooked) {
  OpenedPages pages;
  {
    PlainWindow first;
    HookWindow(first.hwnd);
  }
  PlainWindow second;
  HookWindow(second.hwnd);
  EXPECT_EQ(second.Procedure(), kMenuWindowProc);
  UnhookWindow(second.hwnd);
}

// ---- the wizard's own system menu ----------------------------------------------------------

namespace {

class WizardSystemMenuTest : public WizardFixture {
 protected:
  void SetUp() override {
    WizardFixture::SetUp();
    testsupport::WriteFileText(folder.File("settings.cfg"),
                               "[Settings]\r\nUpdateServer=" + server.HostAndPort() +
                                   "\r\nHomePageUrl=http://home.example/\r\n");
  }
  OpenedPages pages;
};

}  // namespace

TEST_F(WizardSystemMenuTest, MakersItemOpensTheHomePageAndTheSystemCommandsStillWork) {
  frmMain1& w = Open();
  w.tmrDownloadUpdates.SetEnabled(false);
  HMENU menu = GetSystemMenu(w.hwnd(), FALSE);
  EXPECT_EQ(ItemText(menu, 5), "Kelvato");
  EXPECT_EQ(GetMenuItemID(menu, 5), updater::MenuItemId);
  EXPECT_EQ(GetWindowLongPtrA(w.hwnd(), GWLP_WNDPROC), kMenuWindowProc);

  SendMessageA(w.hwnd(), WM_SYSCOMMAND, updater::MenuItemId, 0);
  EXPECT_EQ(events, std::vector<std::string>{"open http://home.example/"});

  SendMessageA(w.hwnd(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_TRUE(IsIconic(w.hwnd()));
  SendMessageA(w.hwnd(), WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_FALSE(IsIconic(w.hwnd()));

  // Closing unloads the wizard, which gives the window its procedure back first.
  LONG_PTR procedureAtTheEnd = 0;
  const HWND window = w.hwnd();
  whenEnded = [&] { procedureAtTheEnd = GetWindowLongPtrA(window, GWLP_WNDPROC); };
  SendMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(ended, 1);
  EXPECT_NE(procedureAtTheEnd, 0);
  EXPECT_NE(procedureAtTheEnd, kMenuWindowProc);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(events.size(), 1u);  // the page opened once in all
}
