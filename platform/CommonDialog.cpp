/*
 * Shows the Save dialog through GetSaveFileNameA unless a test has installed an answerer, which
 * then replaces it entirely. The filter is turned into the system's zero-separated form, and the
 * initial name is copied into a fixed buffer that the dialog writes the chosen name back into.
 */
#include "platform/CommonDialog.h"

#include <commdlg.h>

#include <vector>

namespace platform {
namespace {

SaveDialogAnswerer& Answerer() {
  static SaveDialogAnswerer answerer;
  return answerer;
}

// The system wants the pairs separated by zero characters and ended by two.
std::string SystemFilter(const std::string& filter) {
  std::string parts = filter;
  for (char& c : parts) {
    // For example "Text|*.txt" becomes "Text", a zero, "*.txt", then two more zeros that end the
    // list.
    if (c == '|') c = '\0';
  }
  return parts + std::string(2, '\0');
}

std::string RealSaveDialog(const SaveDialogRequest& request) {
  // Room for the longest path the dialog hands back.
  constexpr size_t kNameRoom = 32768;
  std::vector<char> name(kNameRoom, '\0');
  // A name that would not fit with its ending zero comes back unchanged without showing the
  // dialog.
  if (request.fileName.size() >= kNameRoom) return request.fileName;
  request.fileName.copy(name.data(), request.fileName.size());
  const std::string filter = SystemFilter(request.filter);

  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = request.owner;
  dialog.lpstrFilter = request.filter.empty() ? nullptr : filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = name.data();
  dialog.nMaxFile = static_cast<DWORD>(name.size());
  dialog.lpstrTitle = request.title.empty() ? nullptr : request.title.c_str();
  dialog.Flags = request.flags;
  if (!GetSaveFileNameA(&dialog)) return request.fileName;
  return name.data();
}

}  // namespace

std::string ShowSaveDialog(const SaveDialogRequest& request) {
  if (Answerer()) return Answerer()(request);
  return RealSaveDialog(request);
}

void SetSaveDialogAnswererForTesting(SaveDialogAnswerer answerer) {
  Answerer() = std::move(answerer);
}

}  // namespace platform
