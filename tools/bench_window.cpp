// The benchmark's hands and eyes inside its Wine prefix: it hides the main window in the tray
// the way the system's minimise command does, presses its buttons, waits for it to show, and
// lists what the windows of the prefix say when a start went wrong.
//
//   bench_window list                   the top-level windows and the texts of the shown ones
//   bench_window shown <caption> <ms>   waits until a shown window has that caption
//   bench_window minimize <caption> <ms>   minimises it and waits until it has hidden itself
//   bench_window press <caption> <button> <ms>   presses the button with that text in a window
//                                       with that caption, shown or hidden in the tray, and
//                                       waits until the button's text changes
//
// The exit code is 0 when the window was found (and hid, or its button changed), 1 otherwise.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr DWORD kLookEveryMs = 50;

std::string TextOf(HWND window) {
  char text[512] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

// A control's own text, which may not be its window's caption: asked of the control itself.
std::string ControlText(HWND control) {
  char text[512] = {};
  DWORD_PTR copied = 0;
  SendMessageTimeoutA(control, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                      SMTO_ABORTIFHUNG, 5000, &copied);
  return text;
}

std::string ClassOf(HWND window) {
  char name[256] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

HWND ShownWindow(const std::string& caption) {
  struct Search {
    const std::string* caption;
    HWND found;
  } search{&caption, nullptr};
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        // Message boxes carry the program's name as their caption too.
        if (!IsWindowVisible(window) || TextOf(window) != *s->caption ||
            ClassOf(window) == "#32770") {
          return TRUE;
        }
        s->found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND WaitForShown(const std::string& caption, DWORD ms) {
  for (DWORD waited = 0;; waited += kLookEveryMs) {
    if (HWND window = ShownWindow(caption)) return window;
    if (waited >= ms) return nullptr;
    Sleep(kLookEveryMs);
  }
}

// A control with the text `text` in a top-level window with the caption `caption`, shown or
// not.
HWND FindControl(const std::string& caption, const std::string& text) {
  struct Search {
    const std::string* caption;
    const std::string* text;
    HWND found;
  } search{&caption, &text, nullptr};
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        if (TextOf(window) != *s->caption || ClassOf(window) == "#32770") return TRUE;
        EnumChildWindows(
            window,
            [](HWND child, LPARAM data) -> BOOL {
              auto* s = reinterpret_cast<Search*>(data);
              if (ControlText(child) != *s->text) return TRUE;
              s->found = child;
              return FALSE;
            },
            data);
        return s->found ? FALSE : TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// A click of the left mouse button inside the control, told to the control itself: it reaches
// a window hidden in the tray as well, where no mouse can.
int Press(const std::string& caption, const std::string& text, DWORD ms) {
  HWND button = nullptr;
  for (DWORD waited = 0; !(button = FindControl(caption, text)); waited += kLookEveryMs) {
    if (waited >= ms) return 1;
    Sleep(kLookEveryMs);
  }
  const LPARAM inside = MAKELPARAM(1, 1);
  PostMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, inside);
  PostMessageA(button, WM_LBUTTONUP, 0, inside);
  for (DWORD waited = 0; ControlText(button) == text; waited += kLookEveryMs) {
    if (waited >= ms || !IsWindow(button)) return 1;
    Sleep(kLookEveryMs);
  }
  return 0;
}

void List() {
  int hidden = 0;
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        if (!IsWindowVisible(window)) {
          ++*reinterpret_cast<int*>(data);
          return TRUE;
        }
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        std::printf("window of process %04lx, class %s, caption \"%s\"%s\n", process,
                    ClassOf(window).c_str(), TextOf(window).c_str(),
                    IsIconic(window) ? ", minimised" : "");
        EnumChildWindows(
            window,
            [](HWND child, LPARAM) -> BOOL {
              const std::string text = TextOf(child);
              if (IsWindowVisible(child) && !text.empty()) {
                std::printf("    %s \"%s\"\n", ClassOf(child).c_str(), text.c_str());
              }
              return TRUE;
            },
            0);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&hidden));
  std::printf("%d hidden top-level windows\n", hidden);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "list") {
    List();
    return 0;
  }
  if (command == "press" && argc == 5) {
    return Press(argv[2], argv[3], static_cast<DWORD>(std::strtoul(argv[4], nullptr, 10)));
  }
  if (argc < 4) {
    std::fprintf(stderr,
                 "bench_window list | shown <caption> <ms> | minimize <caption> <ms>"
                 " | press <caption> <button> <ms>\n");
    return 2;
  }
  const std::string caption = argv[2];
  const auto ms = static_cast<DWORD>(std::strtoul(argv[3], nullptr, 10));
  HWND window = WaitForShown(caption, ms);
  if (command == "shown") return window ? 0 : 1;
  if (command != "minimize" || !window) return 1;
  // Asynchronous: a window that is busy must not hold the benchmark up.
  ShowWindowAsync(window, SW_MINIMIZE);
  for (DWORD waited = 0; IsWindowVisible(window); waited += kLookEveryMs) {
    if (waited >= ms) return 1;
    Sleep(kLookEveryMs);
  }
  return 0;
}
