#include "main/services/mMsgBoxEx.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

#include "platform/CaughtExceptions.h"
#include "platform/Handles.h"
#include "platform/Numbers.h"
#include "platform/ProgramFolder.h"
#include "platform/Text.h"
#include "platform/Window.h"

namespace sarvinel {
namespace {

constexpr char kDialogClass[] = "#32770";
constexpr int kClassNameLength = 64;
constexpr int kEdgeMargin = 5;             // pixels a box keeps from the screen's edges
constexpr int32_t kReadingMsPerChar = 40;  // default time-out per character of the texts
constexpr int32_t kReadingExtraChars = 25;
constexpr UINT kButtonMask = 0x0F;
// The standard icons (hand, question, exclamation, information). The user-icon bit above them
// names no icon a plain message box could load, so on its own it counts as no icon.
constexpr UINT kStandardIconMask = 0x70;
constexpr size_t kStringBufferLength = 1024;
constexpr uint32_t kLargestStringId = 0xFFFF;  // string ids are 16-bit; larger ones alias others

// The user32 strings that hold the captions of the message box's buttons.
constexpr uint32_t kOkCaptionId = 800;
constexpr uint32_t kCancelCaptionId = 801;
constexpr uint32_t kNoCaptionId = 806;

// What one open box needs; lives on MsgBoxEx's stack while its box is open.
struct BoxSession {
  HICON icon = nullptr;
  bool yesNo = false;
  BoxPlacement placement;
  std::vector<CaptionPair> captions;
  HWND box = nullptr;  // the box once it has activated
  bool timedOut = false;
  UINT_PTR timerId = 0;
  BoxSession* enclosing = nullptr;  // the box this one was opened over, if any
};

// The innermost open box of this thread. The hook and the timer find their box here.
thread_local BoxSession* currentSession = nullptr;

// Makes a session current for the life of its box and restores the enclosing one afterwards,
// so nothing of a closed box stays behind for the next one.
class CurrentSessionScope {
 public:
  explicit CurrentSessionScope(BoxSession& session) : session_(session) {
    session_.enclosing = currentSession;
    currentSession = &session_;
  }
  ~CurrentSessionScope() { currentSession = session_.enclosing; }
  CurrentSessionScope(const CurrentSessionScope&) = delete;
  CurrentSessionScope& operator=(const CurrentSessionScope&) = delete;

 private:
  BoxSession& session_;
};

int32_t Wrap(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }

POINT MakePoint(int32_t x, int32_t y) { return POINT{x, y}; }

// The platform's numeric test: an optional sign, digits with an optional decimal point, an
// optional exponent, and spaces around it all.
bool IsNumericText(std::string_view untrimmed) {
  const std::string text = platform::TrimSpaces(untrimmed);
  size_t i = 0;
  auto digits = [&] {
    const size_t start = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    return i - start;
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t mantissaDigits = digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissaDigits += digits();
  }
  if (mantissaDigits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == text.size();
}

// The number of a string resource that a caption entry names, when it names one.
std::optional<uint32_t> StringIdOf(const std::string& text) {
  if (!IsNumericText(text)) return std::nullopt;
  const double id =
      platform::RoundHalfEven(std::strtod(platform::TrimSpaces(text).c_str(), nullptr));
  if (!(id >= 0 && id <= kLargestStringId)) return std::nullopt;
  return static_cast<uint32_t>(id);
}

// Wine's user32 carries no strings for the message box's own button captions; its box shows
// these, so a caller's "800" still finds the OK button there.
std::string StandardButtonCaption(uint32_t id) {
  switch (id) {
    case kOkCaptionId:
      return "OK";
    case kCancelCaptionId:
      return "Cancel";
    case kNoCaptionId:
      return "&No";
    default:
      return {};
  }
}

bool HasClass(HWND window, const char* className) {
  char name[kClassNameLength] = {};
  GetClassNameA(window, name, kClassNameLength);
  return lstrcmpiA(name, className) == 0;
}

// The box's first child of a class whose text is `text` (any text when null).
HWND FirstChild(HWND box, const char* className, const std::string* text) {
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (HasClass(child, className) && (!text || platform::WindowText(child) == *text)) return child;
  }
  return nullptr;
}

// Applies the icon, the position and the captions once, when the box first activates.
void DressBox(const BoxSession& session, HWND box) {
  if (session.icon) {
    if (HWND iconControl = FirstChild(box, "Static", nullptr)) {
      SendMessageA(iconControl, STM_SETICON, reinterpret_cast<WPARAM>(session.icon), 0);
    }
  }

  RECT boxRect{};
  GetWindowRect(box, &boxRect);
  RECT ownerRect{};
  if (HWND owner = GetWindow(box, GW_OWNER)) GetWindowRect(owner, &ownerRect);
  POINT pointer{};
  GetCursorPos(&pointer);
  const SIZE screen{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  const POINT corner = PlaceBox(session.placement, boxRect, ownerRect, pointer, screen);
  SetWindowPos(box, nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

  for (const CaptionPair& pair : session.captions) {
    if (pair.find.empty() || pair.replacement.empty()) continue;
    const std::string caption = ResolveCaption(pair.find);
    if (HWND button = FirstChild(box, "Button", &caption)) {
      SetWindowTextA(button, pair.replacement.c_str());
    }
  }
}

BoxSession* SessionOfTimer(UINT_PTR timerId) {
  for (BoxSession* session = currentSession; session; session = session->enclosing) {
    if (session->timerId == timerId) return session;
  }
  return nullptr;
}

// Types a character into the box as its access key. It is posted to the box itself rather than
// sent as system input, which would reach whatever program the user has switched to.
void TypeIntoBox(HWND box, char character) {
  HWND focus = GetFocus();
  if (focus != box && !IsChild(box, focus)) focus = box;
  PostMessageA(focus, WM_CHAR, static_cast<unsigned char>(character), 0);
}

void PlaySoundOf(const MsgBoxSound& sound) {
  switch (sound.kind) {
    case MsgBoxSound::Kind::SystemSound:
      MessageBeep(sound.soundType);
      break;
    case MsgBoxSound::Kind::Tone:
      Beep(sound.frequency, sound.duration);  // returns when the tone has played
      break;
    case MsgBoxSound::Kind::Silent:
      break;
  }
}

// A whole number taken from a non-negative float, truncated and held inside 32 bits.
uint32_t TruncatedWhole(double value) {
  const double whole = std::trunc(value);
  if (whole >= static_cast<double>(std::numeric_limits<uint32_t>::max())) {
    return std::numeric_limits<uint32_t>::max();
  }
  return static_cast<uint32_t>(whole);
}

}  // namespace

std::vector<CaptionPair> PairCaptions(std::string_view findCaptions, std::string_view newCaptions) {
  const std::vector<std::string_view> find = platform::SplitAt(findCaptions, "|");
  const std::vector<std::string_view> replacements = platform::SplitAt(newCaptions, "|");
  std::vector<CaptionPair> pairs;
  for (size_t i = 0; i < replacements.size(); ++i) {
    pairs.push_back(
        {i < find.size() ? std::string(find[i]) : std::string(), std::string(replacements[i])});
  }
  return pairs;
}

int32_t DefaultTimeOut(std::string_view prompt, std::string_view title) {
  const uint32_t characters = static_cast<uint32_t>(platform::TrimSpaces(prompt).size()) +
                              static_cast<uint32_t>(platform::TrimSpaces(title).size()) +
                              kReadingExtraChars;
  return Wrap(static_cast<int64_t>(characters * static_cast<uint32_t>(kReadingMsPerChar)));
}

int32_t EffectiveTimeOut(int32_t timeOut, std::string_view prompt, std::string_view title) {
  return timeOut != 0 ? timeOut : DefaultTimeOut(prompt, title);
}

POINT PlaceBox(const BoxPlacement& placement, const RECT& box, const RECT& owner, POINT pointer,
               SIZE screen) {
  const int64_t width = int64_t{box.right} - box.left;
  const int64_t height = int64_t{box.bottom} - box.top;
  const double halfW = platform::RoundHalfEven(static_cast<double>(width) / 2);
  const double halfH = platform::RoundHalfEven(static_cast<double>(height) / 2);

  int32_t left = 0;
  int32_t top = 0;
  if (placement.PositionX == kCentreOnOwner || placement.PositionY == kCentreOnOwner) {
    left = platform::ToInt32Wrapping((static_cast<double>(owner.left) + owner.right) / 2 - halfW);
    top = platform::ToInt32Wrapping((static_cast<double>(owner.top) + owner.bottom) / 2 - halfH);
  } else if (placement.PositionX == kAtMousePointer || placement.PositionY == kAtMousePointer) {
    left = Wrap(pointer.x - static_cast<int64_t>(halfW) + placement.OffsetX);
    top = Wrap(pointer.y - static_cast<int64_t>(halfH) + placement.OffsetY);
  } else {
    left = Wrap(placement.PositionX - static_cast<int64_t>(halfW));
    top = Wrap(placement.PositionY - static_cast<int64_t>(halfH));
  }

  // A box larger than the screen keeps its left or top edge at the margin.
  const int64_t maxX = screen.cx - width - kEdgeMargin;
  const int64_t maxY = screen.cy - height - kEdgeMargin;
  if (left < kEdgeMargin) {
    left = kEdgeMargin;
  } else if (left > maxX) {
    left = Wrap(maxX);
  }
  if (top < kEdgeMargin) {
    top = kEdgeMargin;
  } else if (top > maxY) {
    top = Wrap(maxY);
  }
  return MakePoint(left, top);
}

UINT BoxStyle(int32_t buttons, HICON icon) {
  UINT style = static_cast<UINT>(buttons);
  if (icon && (style & kStandardIconMask) == 0) style |= MB_ICONINFORMATION;
  return style;
}

MsgBoxSound SoundOf(float beepSpec) {
  MsgBoxSound sound;
  const double value = beepSpec;
  if (value > 0) {
    sound.kind = MsgBoxSound::Kind::SystemSound;
    sound.soundType = TruncatedWhole(value);
  } else if (value < 0) {
    const double magnitude = -value;
    sound.kind = MsgBoxSound::Kind::Tone;
    sound.frequency = TruncatedWhole(magnitude);
    sound.duration = TruncatedWhole((magnitude - std::trunc(magnitude)) * 1000);
  }
  return sound;
}

std::string LoadModuleString(const std::string& moduleName, uint32_t resourceId) {
  HMODULE module = GetModuleHandleA(moduleName.c_str());
  if (!module || resourceId > kLargestStringId) return {};
  char buffer[kStringBufferLength] = {};
  const int loaded = LoadStringA(module, resourceId, buffer, static_cast<int>(kStringBufferLength));
  return std::string(buffer, loaded > 0 ? static_cast<size_t>(loaded) : 0);
}

std::string ResolveCaption(const std::string& text) {
  const std::optional<uint32_t> id = StringIdOf(text);
  if (!id) return text;
  std::string caption = LoadModuleString("user32", *id);
  if (caption.empty()) caption = StandardButtonCaption(*id);
  return caption.empty() ? text : caption;
}

LRESULT CALLBACK MsgBoxHookProc(int code, WPARAM wParam, LPARAM lParam) {
  const LRESULT next = CallNextHookEx(nullptr, code, wParam, lParam);
  if (code != HCBT_ACTIVATE) return next;
  try {
    HWND window = reinterpret_cast<HWND>(wParam);
    BoxSession* session = currentSession;
    // The box is the first dialog to activate; later activations (the user coming back to the
    // box, or another dialog) are left as they are.
    if (session && !session->box && HasClass(window, kDialogClass)) {
      session->box = window;
      DressBox(*session, window);
    }
  } catch (...) {
    // A failed extra leaves the box as the platform made it.
    platform::ReportCaughtException("the message box's hook");
  }
  return next;
}

void CALLBACK MsgBoxTimerProc(HWND, UINT, UINT_PTR timerId, DWORD) {
  try {
    BoxSession* session = SessionOfTimer(timerId);
    if (!session || !session->box) return;  // the box has not shown yet: try on the next tick
    if (session->yesNo) {
      // A Yes/No box ignores a close request; its No button's access key answers it.
      std::string no = ResolveCaption(std::to_string(kNoCaptionId));
      std::erase(no, '&');
      if (!no.empty()) TypeIntoBox(session->box, no[0]);
    } else {
      SendMessageA(session->box, WM_CLOSE, 0, 0);
    }
    session->timedOut = true;
  } catch (...) {
    platform::ReportCaughtException("the message box's time-out");
  }
}

int32_t MsgBoxEx(MsgBoxExParams params) {
  BoxSession session;
  session.captions = PairCaptions(params.FindCaptions, params.NewCaptions);
  session.placement = {params.PositionX, params.PositionY, params.OffsetX, params.OffsetY};
  session.icon = params.hIcon;
  session.yesNo = (static_cast<UINT>(params.Buttons) & kButtonMask) == MB_YESNO;

  const std::string title = params.Title.empty() ? platform::ProgramName() : params.Title;
  const int32_t timeOut = EffectiveTimeOut(params.TimeOut, params.Prompt, title);
  const UINT style = BoxStyle(params.Buttons, params.hIcon);

  PlaySoundOf(SoundOf(params.BeepSpec));

  const CurrentSessionScope scope(session);
  const platform::OwnedHook hook(
      SetWindowsHookExA(WH_CBT, MsgBoxHookProc, GetModuleHandleA(nullptr), GetCurrentThreadId()));
  const platform::OwnedTimer timer =
      timeOut > 0 ? platform::OwnedTimer::ForThread(static_cast<UINT>(timeOut), MsgBoxTimerProc)
                  : platform::OwnedTimer();
  session.timerId = timer.id();
  // The box still comes, with the system's captions and place, or without its time-out.
  if (!hook) platform::ReportFailure("hooking the message box");
  if (timeOut > 0 && !timer) platform::ReportFailure("starting the message box's time-out");

  const int answer = MessageBoxA(GetActiveWindow(), params.Prompt.c_str(), title.c_str(), style);
  return session.timedOut ? 0 : answer;
}

}  // namespace sarvinel
