// The text rules that depend on the system's code pages.
#include <windows.h>

#include <climits>

#include "platform/Text.h"

namespace platform {

static_assert(kAnsiCodePage == CP_ACP && kUtf8CodePage == CP_UTF8);

std::string LowerCaseAnsi(std::string_view text) {
  std::string lower(text);
  // CharLowerBuffA works in the ANSI code page, so letters beyond ASCII are lowered as well.
  if (!lower.empty()) CharLowerBuffA(lower.data(), static_cast<DWORD>(lower.size()));
  return lower;
}

std::string UpperCaseAnsi(std::string_view text) {
  std::string upper(text);
  if (!upper.empty()) CharUpperBuffA(upper.data(), static_cast<DWORD>(upper.size()));
  return upper;
}

std::wstring ToWide(std::string_view text, unsigned codePage) {
  if (text.empty() || text.size() > INT_MAX) return {};
  const int length = static_cast<int>(text.size());
  const int needed = MultiByteToWideChar(codePage, 0, text.data(), length, nullptr, 0);
  if (needed <= 0) return {};
  std::wstring wide(static_cast<size_t>(needed), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), length, wide.data(), needed);
  return wide;
}

std::string ToAnsi(std::wstring_view text, unsigned codePage) {
  if (text.empty() || text.size() > INT_MAX) return {};
  // No "best fit": a letter the code page lacks must not turn into a different one that it has
  // (a path could then name another file than the one meant). UTF-8 takes no such flag.
  const DWORD flags = codePage == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
  const int length = static_cast<int>(text.size());
  const int needed =
      WideCharToMultiByte(codePage, flags, text.data(), length, nullptr, 0, nullptr, nullptr);
  if (needed <= 0) return {};
  std::string bytes(static_cast<size_t>(needed), '\0');
  WideCharToMultiByte(codePage, flags, text.data(), length, bytes.data(), needed, nullptr, nullptr);
  return bytes;
}

}  // namespace platform
