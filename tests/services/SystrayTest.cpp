/*
 * Tests clsSystray against a fake form and a shell function that only records what it is asked.
 * Tray wires one clsSystray to a FakeOwner and a list of sent requests, and sends the tray's
 * events and the owner's popup requests to one shared log. Prepare brings a Tray to one of the
 * named states by calling SetOwner, AddIconToTray, ShowBalloon and Enabled in that order. The
 * tests then make one call and compare its code, error text, icon state and the requests sent
 * after Prepare. Notices from the shell reach the tray as mouse moves on the owner, through the
 * sink the tray attaches; the last test hands the records to the real shell.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "main/services/clsSystray.h"
#include "platform/CaughtExceptions.h"
#include "platform/Handles.h"
#include "tests/support/CaughtExceptions.h"

using namespace sarvinel;

namespace {

// A form as the tray icon sees it, with the tray menu present or not, hidden or not.
class FakeOwner : public TrayOwner {
 public:
  // Arbitrary non-null values that are never used as real handles, only copied into the records,
  // where RecordsSentToTheShell looks for them.
  HWND window = reinterpret_cast<HWND>(0x1A2B);
  HICON icon = reinterpret_cast<HICON>(0x3C4D);
  bool hasTrayMenu = true;
  bool trayMenuVisible = false;
  bool hasDefaultItem = true;
  // Owner units per pixel: ScaleXToPixels divides by it and MouseMove multiplies by it, so a tray
  // that scales through ScaleXToPixels gets back the pixel x that was given to MouseMove.
  double unitsPerPixel = 1;
  // PopupMenu writes through this pointer, so it must be set before a right-button-up can reach
  // this owner; Tray points it at its own log.
  std::vector<std::string>* log = nullptr;
  // The receiver that the tray attaches. Detach clears it only when the same sink asks, so an old
  // tray letting go cannot unhook a newer one.
  TrayMouseMoveSink* sink = nullptr;

  HWND TrayOwnerWindow() const override { return window; }
  HICON TrayOwnerIcon() const override { return icon; }
  bool HasMenu(std::string_view name) const override {
    return (name == "mnuTray" && hasTrayMenu) || (name == "mnuDefault" && hasDefaultItem);
  }
  bool IsMenuVisible(std::string_view name) const override {
    return name == "mnuTray" && trayMenuVisible;
  }
  void PopupMenu(std::string_view menu, std::string_view defaultItem) override {
    log->push_back("popup " + std::string(menu) + "/" + std::string(defaultItem));
  }
  double ScaleXToPixels(double x) const override { return x / unitsPerPixel; }
  void AttachMouseMoveSink(TrayMouseMoveSink* s) override { sink = s; }
  void DetachMouseMoveSink(TrayMouseMoveSink* s) override {
    if (sink == s) sink = nullptr;
  }

  // What the window does with a mouse move, or with the shell's notification about the icon.
  void MouseMove(double xPixels, int16_t& button) {
    // With no sink attached the move is dropped, as it would be for a window with no tray icon.
    if (sink) sink->OwnerMouseMove(button, 0, xPixels * unitsPerPixel, 0);
  }
  // The shell reports icon events as mouse moves whose x is the event code, so the code goes in as
  // x in pixels with no button; 517, for example, arrives as x = 517.
  void Notify(int code) {
    int16_t button = 0;
    MouseMove(code, button);
  }
};

// The record is stored by value, so each entry shows the record as it stood when the request was
// made, not as the tray changed it later.
struct Sent {
  DWORD message;
  NOTIFYICONDATAW record;
};

// Differs from the owner's icon, so a check can tell which of the two handles was sent.
const HICON kIcon = reinterpret_cast<HICON>(0x7E57);

// One tray object with a fake owner, its shell requests and its events written down.
struct Tray {
  std::vector<Sent> sent;
  std::vector<std::string> log;
  FakeOwner owner;
  // Every request is recorded and accepted. The tray is declared last and so is destroyed first;
  // its destructor can still send a delete into sent, which must exist at that point.
  clsSystray tray{[this](DWORD message, const NOTIFYICONDATAW& record) {
    sent.push_back({message, record});
    return TRUE;
  }};

  Tray() {
    owner.log = &log;
    auto button = [this](const char* name) {
      return [this, name](int16_t& Button) {
        log.push_back(std::string(name) + "(" + std::to_string(Button) + ")");
      };
    };
    auto plain = [this](const char* name) { return [this, name] { log.push_back(name); }; };
    tray.Events = {button("MouseMove"),  button("DoubleClick"),   button("MouseDown"),
                   button("MouseUp"),    plain("BalloonTimeout"), plain("BalloonClicked"),
                   plain("BalloonShow"), plain("BalloonHide")};
  }

  // Needs at least one request sent; ResultCodesOfTheEdgeCases calls it only when sent is not
  // empty.
  const NOTIFYICONDATAW& Last() const { return sent.back().record; }

  // The shell requests sent since `from`, by name.
  std::string Requests(size_t from) const {
    std::string names;
    for (size_t i = from; i < sent.size(); ++i) {
      // Indexed by request value, using the shell's numbering: NIM_ADD 0, NIM_MODIFY 1, NIM_DELETE
      // 2, NIM_SETFOCUS 3, NIM_SETVERSION 4.
      static const char* const kNames[] = {"ADD", "MODIFY", "DELETE", "SETFOCUS", "SETVERSION"};
      if (!names.empty()) names += ' ';
      names += kNames[sent[i].message];
    }
    return names;
  }
};

// Fresh has no owner; Owned has an owner but no icon; the three menu states are Owned with the
// menu changed; Shown adds an icon and a balloon; ShownDisabled is Shown, then disabled.
enum class State { Fresh, Owned, NoTrayMenu, TrayMenuVisible, NoDefaultItem, Shown, ShownDisabled };

void Prepare(Tray& t, State state) {
  t.owner.hasTrayMenu = state != State::NoTrayMenu;
  t.owner.trayMenuVisible = state == State::TrayMenuVisible;
  t.owner.hasDefaultItem = state != State::NoDefaultItem;
  // The menu flags are set even for Fresh, because a later SetOwner in the test reads them.
  if (state == State::Fresh) return;
  ASSERT_EQ(t.tray.SetOwner(&t.owner), 0);
  if (state != State::Shown && state != State::ShownDisabled) return;
  // Later checks depend on this tooltip and on the balloon's timeout of 2000: "second add" expects
  // this tooltip, and balloonCleared expects the timeout.
  ASSERT_EQ(t.tray.AddIconToTray(kIcon, L"Sarvinel / a title of some length", true), 0);
  ASSERT_EQ(t.tray.ShowBalloon(L"Old song", L"Old title", 1, 2000), 0);
  if (state == State::ShownDisabled) t.tray.Enabled(false);
}

// Reads a fixed WCHAR field up to its first zero, so any units after the terminator are ignored.
std::wstring Field(const WCHAR* field) { return field; }

TEST(clsSystray, ResultCodesOfTheEdgeCases) {
  using Call = std::function<int32_t(clsSystray&)>;
  using Check = std::function<void(const NOTIFYICONDATAW&)>;
  // Longer than the record's fields; the expected values keep 127 and 63 units, leaving one unit
  // for the terminating zero of szTip and szInfoTitle.
  const std::wstring long200(200, L'T'), long100(100, L'H');
  const Call add = [](clsSystray& s) { return s.AddIconToTray(kIcon, L"Tip", true); };
  const Call balloon = [](clsSystray& s) { return s.ShowBalloon(L"New song", L"Title", 1, 500); };
  const Call hide = [](clsSystray& s) { return s.HideBalloon(); };
  const Call remove = [](clsSystray& s) { return s.RemoveIconFromTray(); };
  auto style = [](int32_t st) {
    return Call([st](clsSystray& s) { return s.ShowBalloon(L"Song", L"Title", st, 500); });
  };
  // The Tooltip setter returns nothing, so the case reports the error number it leaves behind.
  auto tooltip = [](std::wstring text) {
    return Call([text](clsSystray& s) {
      s.Tooltip(text);
      return s.LastErrorNumber();
    });
  };
  auto disable = [](clsSystray& s) {
    s.Enabled(false);
    return s.LastErrorNumber();
  };
  auto tip = [](std::wstring expected) {
    return Check([expected](const NOTIFYICONDATAW& r) { EXPECT_EQ(Field(r.szTip), expected); });
  };
  // An emptied balloon keeps the 2000 ms timeout that Prepare's balloon set.
  const Check balloonCleared = [](const NOTIFYICONDATAW& r) {
    EXPECT_EQ(r.szInfo[0], 0);
    EXPECT_EQ(r.szInfoTitle[0], 0);
    EXPECT_EQ(r.dwInfoFlags, 0u);
    EXPECT_EQ(r.uTimeout, 2000u);
  };

  // requests lists only what the call itself sends. check runs on the last record sent, and that
  // can be Prepare's record: "second add" sends nothing and checks the tooltip that Prepare's add
  // sent.
  const struct {
    const char* name;
    State state;
    Call call;
    int32_t code;
    const char* text;
    bool inTray;
    const char* requests;
    Check check = nullptr;
  } cases[] = {
      {"add before SetOwner", State::Fresh, add, -2, "Try-Icon has no Parent Form.", false, ""},
      {"add icon 0", State::Owned,
       [](clsSystray& s) { return s.AddIconToTray(nullptr, L"Tip", true); }, -3,
       "You must suppy an Icon.", false, ""},
      {"second add", State::Shown, add, -9, "Tray-Icon was already loaded.", true, "",
       tip(L"Sarvinel / a title of some length")},
      {"add", State::Owned, add, 0, "Success :-)", true, "ADD SETVERSION MODIFY", tip(L"Tip")},
      {"add without mnuTray", State::NoTrayMenu, add, 4, "No suitable Menu found.", true,
       "ADD SETVERSION MODIFY", tip(L"Tip")},
      {"add with mnuTray visible", State::TrayMenuVisible, add, 5,
       "Menu is suitable but not hidden.", true, "ADD SETVERSION MODIFY"},
      {"add without mnuDefault", State::NoDefaultItem, add, 6,
       "No default Menu Item found; bold font was not applied.", true, "ADD SETVERSION MODIFY"},
      {"add with a blank tooltip", State::Owned,
       [](clsSystray& s) { return s.AddIconToTray(kIcon, L"   ", true); }, -11,
       "Balloon Text was missing.", true, "ADD SETVERSION"},
      {"blank tooltip beats the menu warning", State::NoTrayMenu,
       [](clsSystray& s) { return s.AddIconToTray(kIcon, L"", true); }, -11,
       "Balloon Text was missing.", true, "ADD SETVERSION"},
      {"balloon style -1", State::Shown, style(-1), -10, "Balloon Icon identifier illegal.", true,
       ""},
      {"balloon style 4", State::Shown, style(4), -10, "Balloon Icon identifier illegal.", true,
       ""},
      {"balloon style 20", State::Shown, style(20), -10, "Balloon Icon identifier illegal.", true,
       ""},
      {"balloon style 17", State::Shown, style(17), 0, "Success :-)", true, "MODIFY",
       [](const NOTIFYICONDATAW& r) { EXPECT_EQ(r.dwInfoFlags, 17u); }},
      {"balloon style 3", State::Shown, style(3), 0, "Success :-)", true, "MODIFY"},
      {"balloon with an empty message", State::Shown,
       [](clsSystray& s) { return s.ShowBalloon(L"", L"Ignored", 2, 9000); }, 0, "Success :-)",
       true, "MODIFY", balloonCleared},
      {"200-character tooltip", State::Shown, tooltip(long200), 0, "Success :-)", true, "MODIFY",
       tip(long200.substr(0, 127))},
      {"100-character balloon title", State::Shown,
       [&](clsSystray& s) { return s.ShowBalloon(L"Song", long100, 1, 500); }, 0, "Success :-)",
       true, "MODIFY",
       [&](const NOTIFYICONDATAW& r) { EXPECT_EQ(Field(r.szInfoTitle), long100.substr(0, 63)); }},
      {"shorter tooltip after a longer one", State::Shown, tooltip(L"Short"), 0, "Success :-)",
       true, "MODIFY", tip(L"Short")},
      {"blank tooltip", State::Shown, tooltip(L" "), -11, "Balloon Text was missing.", true, ""},
      {"remove", State::Shown, remove, 0, "Success :-)", false, "DELETE"},
      {"remove without icon", State::Owned, remove, -7, "No Tray-Icon was loaded.", false, ""},
      {"balloon without icon", State::Owned, balloon, -7, "No Tray-Icon was loaded.", false, ""},
      {"hide without icon", State::Owned, hide, -7, "No Tray-Icon was loaded.", false, ""},
      {"remove while disabled", State::ShownDisabled, remove, -8, "The Tray-Icon is disabled.",
       true, ""},
      {"balloon while disabled", State::ShownDisabled, balloon, -8, "The Tray-Icon is disabled.",
       true, ""},
      {"hide while disabled", State::ShownDisabled, hide, -8, "The Tray-Icon is disabled.", true,
       ""},
      {"tooltip while disabled", State::ShownDisabled, tooltip(L"Still"), 0, "Success :-)", true,
       "MODIFY", tip(L"Still")},
      {"icon while disabled", State::ShownDisabled,
       [](clsSystray& s) {
         s.Icon(nullptr);
         return s.LastErrorNumber();
       },
       0, "Success :-)", true, "MODIFY",
       [](const NOTIFYICONDATAW& r) { EXPECT_EQ(r.hIcon, nullptr); }},
      {"disabling clears the balloon", State::Shown, disable, 0, "Success :-)", true, "MODIFY",
       balloonCleared},
      {"disabling without icon", State::Owned, disable, 0, "Success :-)", false, ""},
      {"owner that is not a form", State::Owned, [](clsSystray& s) { return s.SetOwner(nullptr); },
       -1, "This is not a Form.", false, ""},
  };
  // Each case starts from a new Tray, so no owner, icon or error code carries over between cases.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Tray t;
    Prepare(t, c.state);
    const size_t before = t.sent.size();
    EXPECT_EQ(c.call(t.tray), c.code);
    EXPECT_EQ(t.tray.LastErrorNumber(), c.code);
    EXPECT_EQ(t.tray.LastErrorText(), c.text);
    EXPECT_EQ(t.tray.IsIconInTray(), c.inTray);
    EXPECT_EQ(t.Requests(before), c.requests);
    if (c.check && !t.sent.empty()) c.check(t.Last());
  }
}

TEST(clsSystray, CodesOutsideTheTableHaveNoText) {
  // 1 to 3 and -4 to -6 fall into gaps among the codes produced above (0, 4 to 6, -1 to -3, -7 to
  // -11); 7, 12 and -12 lie beyond them.
  for (int32_t code : {1, 2, 3, -4, -5, -6, 12, 7, -12}) EXPECT_EQ(clsSystray::ErrorText(code), "");
}

TEST(clsSystray, RecordsSentToTheShell) {
  Tray t;
  t.tray.SetOwner(&t.owner);
  EXPECT_EQ(t.tray.AddIconToTray(kIcon, L"Sarvinel / .:: ? ::.", true), 0);
  ASSERT_EQ(t.Requests(0), "ADD SETVERSION MODIFY");

  const NOTIFYICONDATAW& added = t.sent[0].record;
  EXPECT_EQ(added.cbSize, clsSystray::kRecordSize);
  // The test fixes the record size for each pointer width; cbSize of every record must equal it.
  EXPECT_EQ(clsSystray::kRecordSize, sizeof(void*) == 8 ? 952u : 936u);
  EXPECT_EQ(added.hWnd, t.owner.window);
  EXPECT_EQ(added.uID, 0u);
  // The add carries no flags. The MODIFY after SETVERSION sets 7, which is NIF_MESSAGE 1, NIF_ICON
  // 2 and NIF_TIP 4.
  EXPECT_EQ(added.uFlags, 0u);
  // 512 is WM_MOUSEMOVE, which is why the shell's notices come to the owner as mouse moves.
  EXPECT_EQ(added.uCallbackMessage, 512u);
  EXPECT_EQ(added.hIcon, kIcon);
  // 3 is NOTIFYICON_VERSION, sent with no flags.
  EXPECT_EQ(t.sent[1].record.uVersion, 3u);
  EXPECT_EQ(t.sent[1].record.uFlags, 0u);
  EXPECT_EQ(t.sent[2].record.uFlags, 7u);
  EXPECT_EQ(Field(t.sent[2].record.szTip), L"Sarvinel / .:: ? ::.");

  t.tray.ShowBalloon(L"Some Artist - Some Song", L"Presnimavam", 17, 2000);
  const NOTIFYICONDATAW& balloon = t.Last();
  // 23 is 7 plus NIF_INFO 16. From here on the flags stay 23.
  EXPECT_EQ(balloon.uFlags, 23u);
  EXPECT_EQ(Field(balloon.szInfo), L"Some Artist - Some Song");
  EXPECT_EQ(Field(balloon.szInfoTitle), L"Presnimavam");
  EXPECT_EQ(balloon.uTimeout, 2000u);
  // 17 is NIIF_INFO 1 with NIIF_NOSOUND 16, passed through unchanged; ResultCodesOfTheEdgeCases
  // refuses the styles 4 and 20.
  EXPECT_EQ(balloon.dwInfoFlags, 17u);

  // A tooltip change after a balloon sends the balloon fields again as they stand.
  t.tray.Tooltip(L"Short");
  EXPECT_EQ(t.Last().uFlags, 23u);
  EXPECT_EQ(Field(t.Last().szInfo), L"Some Artist - Some Song");
  EXPECT_EQ(Field(t.Last().szTip), L"Short");
  // "Short" fills units 0 to 4 and its zero is unit 5, so unit 6 still holds the 'e' of
  // "Sarvinel".
  EXPECT_EQ(t.Last().szTip[6], L'e') << "only the new text and its zero are written";

  t.tray.HideBalloon();
  EXPECT_EQ(t.Last().uFlags, 23u);
  EXPECT_EQ(t.Last().szInfo[0], 0);
  // The 'o' of "Some Artist" and the 'r' of "Presnimavam" stay behind the zeroed first unit.
  EXPECT_EQ(t.Last().szInfo[1], L'o') << "emptying zeroes the first unit only";
  EXPECT_EQ(t.Last().szInfoTitle[1], L'r');
  EXPECT_EQ(t.Last().uTimeout, 2000u);

  // Removal keeps the record; the next add starts from it, flags included.
  t.tray.RemoveIconFromTray();
  t.tray.AddIconToTray(kIcon, L"Again", true);
  // The first six requests are ADD, SETVERSION, MODIFY and the three MODIFYs from the balloon,
  // tooltip and hide calls, so index 6 is the DELETE.
  EXPECT_EQ(t.Requests(6), "DELETE ADD SETVERSION MODIFY");
  for (size_t i = 6; i < t.sent.size(); ++i) EXPECT_EQ(t.sent[i].record.uFlags, 23u) << i;
}

TEST(clsSystray, TooltipAndIconBeforeTheAddGoOutWithIt) {
  Tray t;
  t.tray.SetOwner(&t.owner);
  t.tray.Tooltip(L"Early");
  EXPECT_EQ(t.tray.Tooltip(), L"Early");
  // With no icon shown, the tooltip is only stored.
  EXPECT_TRUE(t.sent.empty()) << "the shell is not asked to change an icon it does not show";
  t.tray.AddIconToTray(kIcon, L" Padded ", true);
  // The record carries the tooltip set earlier, not the add's argument, yet the getter returns the
  // argument.
  EXPECT_EQ(t.sent[0].record.uFlags, 7u);
  EXPECT_EQ(Field(t.sent[0].record.szTip), L"Early");
  EXPECT_EQ(t.tray.Tooltip(), L" Padded ") << "kept as given, not trimmed";
}

TEST(clsSystray, SetOwnerTakesTheWindowAndItsIcon) {
  Tray t;
  EXPECT_EQ(t.tray.SetOwner(&t.owner), 0);
  t.tray.AddIconToTray(t.owner.icon, L"x", true);
  EXPECT_EQ(t.Last().hWnd, t.owner.window);
  EXPECT_EQ(t.Last().hIcon, t.owner.icon);
  // SetOwner attached the tray to the owner as its mouse-move sink.
  EXPECT_NE(t.owner.sink, nullptr);

  EXPECT_EQ(t.tray.SetOwner(nullptr), -1);
  t.tray.Tooltip(L"y");
  // The Tooltip change still goes to the first owner's window.
  EXPECT_EQ(t.Last().hWnd, t.owner.window) << "a refused owner changes nothing";

  // A new owner takes over the mouse notifications from the old one.
  FakeOwner other;
  other.log = &t.log;
  other.window = reinterpret_cast<HWND>(0x9999);
  t.tray.SetOwner(&other);
  // The switch detached the tray from the first owner and attached it to the new one.
  EXPECT_EQ(t.owner.sink, nullptr);
  EXPECT_NE(other.sink, nullptr);
  t.tray.Tooltip(L"z");
  EXPECT_EQ(t.Last().hWnd, other.window);
  t.tray.SetOwner(&t.owner);
  EXPECT_EQ(other.sink, nullptr);
}

TEST(clsSystray, NotificationsBecomeEvents) {
  // 512 to 518 are WM_MOUSEMOVE to WM_RBUTTONDBLCLK, with button 1 for left and 2 for right; 1026
  // to 1029 are the balloon notices NIN_BALLOONSHOW to NIN_BALLOONUSERCLICK. A right-button-up
  // also pops up the menu. Every other code, the middle button's 519 included, raises nothing.
  const struct {
    int code;
    const char* events;
  } cases[] = {
      {512, "MouseMove(0)"},
      {513, "MouseDown(1)"},
      {514, "MouseUp(1)"},
      {515, "DoubleClick(1)"},
      {516, "MouseDown(2)"},
      {518, "DoubleClick(2)"},
      {517, "MouseUp(2) popup mnuTray/mnuDefault"},
      {1026, "BalloonShow"},
      {1027, "BalloonHide"},
      {1028, "BalloonTimeout"},
      {1029, "BalloonClicked"},
      {1030, ""},
      {1025, ""},
      {511, ""},
      {519, ""},
      {0, ""},
      {1024, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    Tray t;
    Prepare(t, State::Shown);
    t.owner.Notify(c.code);
    std::string events;
    for (const auto& e : t.log) events += (events.empty() ? "" : " ") + e;
    EXPECT_EQ(events, c.events);

    // Disabled, nothing is heard.
    t.log.clear();
    // Once disabled, the same notice raises no event.
    t.tray.Enabled(false);
    t.owner.Notify(c.code);
    EXPECT_TRUE(t.log.empty());
  }
}

TEST(clsSystray, MouseMovePassesTheOwnersButtonByReference) {
  Tray t;
  Prepare(t, State::Shown);
  // The handler changes Button, so the caller's variable shows whether the tray passes it by
  // reference.
  t.tray.Events.MouseMove = [](int16_t& Button) { Button = Button * 10; };
  int16_t button = 2;
  t.owner.MouseMove(512, button);
  EXPECT_EQ(button, 20);
}

TEST(clsSystray, PositionsAreComparedInPixels) {
  Tray t;
  Prepare(t, State::Shown);
  t.owner.unitsPerPixel = 15;  // an owner measuring in twips
  // This sends 515 × 15 owner units, which scale back to 515 pixels: a left double-click.
  t.owner.Notify(515);
  int16_t button = 0;
  // This is 515 owner units, about 34.3 pixels, which matches no code.
  t.owner.MouseMove(515.0 / 15, button);  // 515 twips: a little over 34 pixels
  // 514.5 pixels falls between two codes and matches neither.
  t.owner.MouseMove(514.5, button);
  EXPECT_EQ(t.log, std::vector<std::string>{"DoubleClick(1)"});
}

TEST(clsSystray, RightButtonUpPopsUpTheHiddenTrayMenu) {
  const struct {
    State state;
    const char* popup;
  } cases[] = {
      {State::Shown, "popup mnuTray/mnuDefault"},
      {State::NoDefaultItem, "popup mnuTray/"},
      {State::NoTrayMenu, nullptr},
      {State::TrayMenuVisible, nullptr},
  };
  for (const auto& c : cases) {
    Tray t;
    Prepare(t, c.state);
    // For Shown the icon is already in the tray and this add is refused with -9; in the other
    // states it shows the icon, so the notice is heard.
    t.tray.AddIconToTray(kIcon, L"Tip", true);
    t.log.clear();
    t.owner.Notify(517);
    std::vector<std::string> expected{"MouseUp(2)"};
    if (c.popup) expected.push_back(c.popup);
    EXPECT_EQ(t.log, expected) << static_cast<int>(c.state);
  }
}

TEST(clsSystray, GoingAwayRemovesAShownIconAndLetsGoOfTheOwner) {
  // The destructor sends exactly one delete for a shown icon, whatever the add's third argument
  // was.
  for (bool enabled : {true, false}) {
    std::vector<DWORD> messages;
    FakeOwner owner;
    {
      clsSystray tray([&](DWORD message, const NOTIFYICONDATAW&) {
        messages.push_back(message);
        return TRUE;
      });
      tray.SetOwner(&owner);
      tray.AddIconToTray(kIcon, L"Tip", enabled);
      messages.clear();
    }
    EXPECT_EQ(messages, std::vector<DWORD>{NIM_DELETE}) << enabled;
    // Going away also detached the tray from its owner.
    EXPECT_EQ(owner.sink, nullptr);
  }
  std::vector<DWORD> messages;
  {
    clsSystray tray([&](DWORD message, const NOTIFYICONDATAW&) {
      messages.push_back(message);
      return TRUE;
    });
  }
  EXPECT_TRUE(messages.empty()) << "no icon, nothing to remove";
}

// The shell's answers are not examined: a refused request leaves every result and the object as
// they would be. Only a refused icon is reported, for a window hidden in the tray would have no
// way back.
TEST(clsSystray, AShellThatRefusesChangesNoResultAndARefusedIconIsReported) {
  for (const DWORD refused : {DWORD{NIM_ADD}, DWORD{NIM_MODIFY}, DWORD{NIM_DELETE}}) {
    SCOPED_TRACE(refused);
    FakeOwner owner;
    // Exactly one kind of request is refused in each round.
    clsSystray tray([&](DWORD message, const NOTIFYICONDATAW&) { return message != refused; });
    ASSERT_EQ(tray.SetOwner(&owner), 0);
    const uint64_t before = platform::FailureCount();
    EXPECT_EQ(tray.AddIconToTray(kIcon, L"Tip", true), 0);
    EXPECT_TRUE(tray.IsIconInTray());
    EXPECT_EQ(tray.ShowBalloon(L"Song", L"Title", 1, 2000), 0);
    EXPECT_EQ(tray.RemoveIconFromTray(), 0);
    EXPECT_FALSE(tray.IsIconInTray());
    // Only the refused add raises the failure count, by one.
    EXPECT_EQ(platform::FailureCount(), before + (refused == NIM_ADD ? 1 : 0));
    if (refused == NIM_ADD) {
      EXPECT_NE(platform::LastFailure().find("tray icon"), std::string::npos)
          << platform::LastFailure();
    }
  }
  testsupport::AcceptFailures();
}

// The real shell, through a hidden window of this process.
TEST(clsSystray, TheShellAcceptsTheRecords) {
  // A hidden STATIC window of this process serves as the owner. It is never shown, and the shell
  // only needs its handle.
  const platform::OwnedWindow window(CreateWindowExW(0, L"STATIC", L"tray owner", WS_OVERLAPPED, 0,
                                                     0, 100, 100, nullptr, nullptr,
                                                     GetModuleHandleW(nullptr), nullptr));
  ASSERT_TRUE(window);
  FakeOwner owner;
  owner.window = window.get();
  owner.icon = LoadIcon(nullptr, IDI_APPLICATION);

  std::vector<std::pair<DWORD, BOOL>> answers;
  clsSystray tray([&](DWORD message, const NOTIFYICONDATAW& record) {
    // Each record goes to the real shell, and the shell's answer is kept with its request.
    answers.push_back({message, CallShellNotifyIcon(message, record)});
    return answers.back().second;
  });
  tray.SetOwner(&owner);
  EXPECT_EQ(tray.AddIconToTray(owner.icon, L"Sarvinel / .:: ? ::.", true), 0);
  EXPECT_EQ(tray.ShowBalloon(L"Sarvinel", L"Sarvinel", 1, 2000), 0);
  EXPECT_EQ(tray.HideBalloon(), 0);
  EXPECT_EQ(tray.RemoveIconFromTray(), 0);
  // Six requests: ADD, SETVERSION and MODIFY, then MODIFY for the balloon, MODIFY for the hide,
  // and DELETE.
  ASSERT_EQ(answers.size(), 6u);
  for (const auto& [message, answer] : answers) EXPECT_TRUE(answer) << "request " << message;
}

}  // namespace
