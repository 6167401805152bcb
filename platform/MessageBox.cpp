/*
 * Sends each message box to the answerer a test has set, whose return stands for the pressed
 * button, or else to MessageBoxA.
 */
#include "platform/MessageBox.h"

#include <utility>

namespace platform {
namespace {
MessageBoxAnswerer& Answerer() {
  static MessageBoxAnswerer answerer;
  return answerer;
}
}  // namespace

int ShowMessageBox(HWND owner, const std::string& text, const std::string& title, UINT style) {
  if (Answerer()) return Answerer()(MessageBoxRequest{owner, text, title, style});
  return MessageBoxA(owner, text.c_str(), title.c_str(), style);
}

void SetMessageBoxAnswerer(MessageBoxAnswerer answerer) { Answerer() = std::move(answerer); }

}  // namespace platform
