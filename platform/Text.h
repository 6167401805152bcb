#pragma once
// Rules for the programs' texts, which are byte strings in the system's ANSI code page (one char
// a byte, as the stream and the files carry them), and their conversion to and from the wide
// text that the shell and the file system take.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The system's ANSI code page (CP_ACP), the default of the conversions.
inline constexpr unsigned kAnsiCodePage = 0;
// UTF-8 (CP_UTF8).
inline constexpr unsigned kUtf8CodePage = 65001;

// Removes spaces (and only spaces) at both ends.
std::string TrimSpaces(std::string_view text);

// Lower or upper case in the system's ANSI code page, letters beyond ASCII included.
std::string LowerCaseAnsi(std::string_view text);
std::string UpperCaseAnsi(std::string_view text);

// The pieces of `text` between the occurrences of `separator`, in order: two separators in a row
// leave an empty piece between them, and a text without one is one piece.
std::vector<std::string_view> SplitAt(std::string_view text, std::string_view separator);

// The text of a code page as wide text, every byte read (a zero byte too); bytes the code page
// does not define become the code page's stand-in character. Empty for a text of 2 GiB or more.
std::wstring ToWide(std::string_view text, unsigned codePage = kAnsiCodePage);

// Wide text in a code page; a character the code page lacks becomes its default character ("?").
// Empty for a text of 2 G units or more.
std::string ToAnsi(std::wstring_view text, unsigned codePage = kAnsiCodePage);

}  // namespace platform
