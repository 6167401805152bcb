#pragma once
// The platform's modal message box with the extras it lacks: a custom icon, a chosen position
// kept inside the screen, buttons with new captions, a sound before it appears and a time-out
// that closes it. A CBT hook that lives exactly as long as the box applies the extras when the
// box activates; a thread timer closes it.
#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sarvinel {

// Where a box is centred: on its owner, at the pointer shifted by the offsets, or on a point.
inline constexpr int32_t kCentreOnOwner = -1;
inline constexpr int32_t kAtMousePointer = -2;

struct MsgBoxExParams {
  std::string Prompt;
  int32_t Buttons = MB_OK;  // message-box style: buttons, icon, default button, modality
  std::string Title;        // empty: the program's title
  int32_t TimeOut = -1;     // ms until the box closes itself; 0 computed from the texts; <0 never
  int32_t PositionX = kCentreOnOwner;  // or kAtMousePointer, or the box's centre in screen pixels
  int32_t PositionY = kCentreOnOwner;
  int32_t OffsetX = 0;  // added to the pointer position in the pointer placement
  int32_t OffsetY = 0;
  HICON hIcon = nullptr;     // shown in place of the box's icon; null keeps the platform's
  std::string FindCaptions;  // "|"-separated: captions as the buttons show them, or user32
                             // string numbers ("800" is the system's OK caption)
  std::string NewCaptions;   // "|"-separated, paired by position with FindCaptions
  float BeepSpec = 0;        // >0 a MessageBeep type; <0 a tone: Hz in the whole part, ms in
                             // thousandths in the fraction (-440.25: 440 Hz for 250 ms); 0 silent
};

// Shows the box and returns the button that closed it (IDOK ... IDNO), or 0 when the time-out
// closed it. Runs the box's own message loop on the calling (GUI) thread until it closes.
int32_t MsgBoxEx(MsgBoxExParams params);

// The system's caption that a numeric text names (a string of user32), else the text itself.
std::string ResolveCaption(const std::string& text);

// A string resource of an already loaded module; empty when there is no such string.
std::string LoadModuleString(const std::string& moduleName, uint32_t resourceId);

LRESULT CALLBACK MsgBoxHookProc(int code, WPARAM wParam, LPARAM lParam);
void CALLBACK MsgBoxTimerProc(HWND hwnd, UINT message, UINT_PTR timerId, DWORD time);

// ---- The box's computations, as functions of values -----------------------------------------

struct CaptionPair {
  std::string find;
  std::string replacement;
};

// Pairs the two lists by position; the new list decides how many pairs there are.
std::vector<CaptionPair> PairCaptions(std::string_view findCaptions, std::string_view newCaptions);

// How long a box stays when the caller leaves it to us: enough time to read both texts.
int32_t DefaultTimeOut(std::string_view prompt, std::string_view title);

// The time-out a box gets: the caller's, or the default for 0. Not above 0 means no timer.
int32_t EffectiveTimeOut(int32_t timeOut, std::string_view prompt, std::string_view title);

struct BoxPlacement {
  int32_t PositionX = kCentreOnOwner;
  int32_t PositionY = kCentreOnOwner;
  int32_t OffsetX = 0;
  int32_t OffsetY = 0;
};

// The top-left corner of a box of the given screen rectangle, kept 5 pixels inside the screen.
// `owner` is the owner's screen rectangle (all zeros without owner).
POINT PlaceBox(const BoxPlacement& placement, const RECT& box, const RECT& owner, POINT pointer,
               SIZE screen);

// The style a box is shown with. A custom icon takes the place of one of the standard icons, so
// a box asked to show none of them gets the information icon for it to replace.
UINT BoxStyle(int32_t buttons, HICON icon);

struct MsgBoxSound {
  enum class Kind { Silent, SystemSound, Tone };
  Kind kind = Kind::Silent;
  UINT soundType = 0;   // for MessageBeep
  DWORD frequency = 0;  // Hz, for Beep
  DWORD duration = 0;   // ms, for Beep
};

MsgBoxSound SoundOf(float beepSpec);

}  // namespace sarvinel
