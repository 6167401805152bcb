/*
 * A probe marks itself as the thread's current probe and starts a thread timer, whose ticks keep
 * arriving while a modal box runs its own message loop on this thread. On the first tick that
 * finds a visible dialog-class window of the thread, it records a BoxView, subclasses the box so
 * every WM_COMMAND id lands in commands_, and posts the chosen answer. Later ticks only watch the
 * clock and end a box still open past the rescue time. The destructor kills the timer and clears
 * the current probe, so the probe must stay alive until the box has closed.
 */
#include "tests/support/BoxProbe.h"

namespace testsupport {
namespace {

// The timer period, so a box is first seen up to about this long after it appears.
constexpr UINT kTickMs = 10;
// Counted from the probe's construction, not from when the box appeared, so a box shown late gets
// less time before it is ended.
constexpr ULONGLONG kRescueAfterMs = 10000;
// The box's prompt is its static control with this id.
constexpr int kPromptId = 0xFFFF;

std::string TextOf(HWND window) {
  char text[1024] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

bool IsClass(HWND window, const char* className) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  return lstrcmpiA(name, className) == 0;
}

SIZE IconSize(HICON icon) {
  ICONINFO info{};
  // A null icon, or one whose parts cannot be read, gives a zero size.
  if (!icon || !GetIconInfo(icon, &info)) return {};
  BITMAP mask{};
  GetObjectA(info.hbmMask, sizeof mask, &mask);
  // A mask without colour bitmap holds the icon's two halves, one over the other.
  const SIZE size{mask.bmWidth, info.hbmColor ? mask.bmHeight : mask.bmHeight / 2};
  // GetIconInfo hands back bitmaps that the caller must delete; the colour one is absent for a
  // monochrome icon.
  if (info.hbmColor) DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return size;
}

BoxView ViewOf(HWND box) {
  BoxView view;
  view.title = TextOf(box);
  view.text = TextOf(GetDlgItem(box, kPromptId));
  GetWindowRect(box, &view.rect);
  // Walks only direct children in z-order; buttons are keyed by control id, and if several icon
  // controls exist the last one wins.
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    const LONG style = GetWindowLongA(child, GWL_STYLE);
    if (IsClass(child, "Button")) {
      view.buttons[GetDlgCtrlID(child)] = TextOf(child);
    } else if (IsClass(child, "Static") && (style & SS_TYPEMASK) == SS_ICON) {
      view.icon = reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0));
      view.iconVisible = (style & WS_VISIBLE) != 0;
      view.iconSize = IconSize(view.icon);
    }
  }
  return view;
}

HWND OpenBox() {
  HWND found = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM result) -> BOOL {
        // #32770 is the dialog class; the first visible one found stops the enumeration by
        // returning FALSE.
        if (!IsClass(window, "#32770") || !IsWindowVisible(window)) return TRUE;
        *reinterpret_cast<HWND*>(result) = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

}  // namespace

BoxProbe::BoxProbe(int answer) : answer_(answer), started_(GetTickCount64()) {
  current_ = this;
  timer_ = SetTimer(nullptr, 0, kTickMs, Tick);
}

BoxProbe::~BoxProbe() {
  KillTimer(nullptr, timer_);
  current_ = nullptr;
}

void BoxProbe::Answer(HWND box) const {
  if (answer_ == kPressEscape) {
    // The key goes where the box's own loop reads keys: to its control with the focus.
    HWND focus = GetFocus();
    PostMessageA(focus && IsChild(box, focus) ? focus : box, WM_KEYDOWN, VK_ESCAPE, 0);
  } else if (answer_ != kLeaveOpen) {
    // Any other value is taken as a button's control id; the click is posted, so it runs when the
    // box's loop next reads messages, after this tick returns.
    PostMessageA(GetDlgItem(box, answer_), BM_CLICK, 0, 0);
  }
}

void CALLBACK BoxProbe::Tick(HWND, UINT, UINT_PTR, DWORD) {
  BoxProbe* probe = current_;
  HWND box = OpenBox();
  if (!probe || !box) return;
  // Only the first sighting records, subclasses and answers, so a box that stays open is not
  // answered twice.
  if (!probe->seen_) {
    probe->seen_ = ViewOf(box);
    probe->boxProcedure_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(BoxProcedure)));
    probe->Answer(box);
  } else if (GetTickCount64() - probe->started_ > kRescueAfterMs) {
    probe->rescued_ = true;
    EndDialog(box, 0);
  }
}

LRESULT CALLBACK BoxProbe::BoxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  BoxProbe* probe = current_;
  // Each command id is kept in arrival order before the box's own procedure handles the message.
  if (message == WM_COMMAND) probe->commands_.push_back(LOWORD(wParam));
  return CallWindowProcA(probe->boxProcedure_, box, message, wParam, lParam);
}

}  // namespace testsupport
