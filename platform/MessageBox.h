#pragma once
// Every ordinary message box of the programs goes through here, so that a test can answer it
// by script and read what it asked.
#include <windows.h>

#include <functional>
#include <string>

namespace platform {

struct MessageBoxRequest {
  HWND owner = nullptr;
  std::string text;
  std::string title;
  UINT style = MB_OK;  // buttons, icon, default button and modality, as MessageBoxA takes them

  UINT Buttons() const { return style & MB_TYPEMASK; }
  UINT Icon() const { return style & MB_ICONMASK; }
  UINT DefaultButton() const { return style & MB_DEFMASK; }
};

// Shows a modal message box and returns the button pressed (IDOK, IDYES, ...).
int ShowMessageBox(HWND owner, const std::string& text, const std::string& title, UINT style);

// Tests replace the real box with an answerer; an empty function restores the real box.
using MessageBoxAnswerer = std::function<int(const MessageBoxRequest&)>;
void SetMessageBoxAnswerer(MessageBoxAnswerer answerer);

}  // namespace platform
