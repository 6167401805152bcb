#pragma once
// Watches a message box of this thread from inside the box's own modal loop: records what the
// box shows once it is on screen and the commands it receives, then answers it. A box that is
// still open after some seconds is ended, so a fault fails the test instead of leaving it
// waiting for a person.
#include <windows.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// What a test saw of a box while it was open.
struct BoxView {
  std::string title;
  std::string text;  // the prompt
  RECT rect{};
  std::map<int, std::string> buttons;  // control id -> caption
  HICON icon = nullptr;                // what the icon control shows
  SIZE iconSize{};                     // pixels
  bool iconVisible = false;
};

class BoxProbe {
 public:
  // How the probe answers: a button's id presses that button.
  static constexpr int kLeaveOpen = 0;     // the box is left to close by itself
  static constexpr int kPressEscape = -1;  // the Esc key

  explicit BoxProbe(int answer = kLeaveOpen);
  ~BoxProbe();
  BoxProbe(const BoxProbe&) = delete;
  BoxProbe& operator=(const BoxProbe&) = delete;

  const std::optional<BoxView>& seen() const { return seen_; }
  const std::vector<int>& commands() const { return commands_; }
  bool rescued() const { return rescued_; }

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
  static LRESULT CALLBACK BoxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam);
  void Answer(HWND box) const;

  static inline thread_local BoxProbe* current_ = nullptr;
  int answer_;
  WNDPROC boxProcedure_ = nullptr;
  std::vector<int> commands_;
  ULONGLONG started_;
  UINT_PTR timer_ = 0;
  std::optional<BoxView> seen_;
  bool rescued_ = false;
};

}  // namespace testsupport
