#pragma once
// An INI text read once into memory and answered by the rules of the system's private-profile
// reader (GetPrivateProfileStringA): lines end at CR or LF; blanks around lines, names and values
// do not count; "[name]" opens a section (up to its last "]"); a key ends at its first "=";
// names match without regard to letter case, and only the first section and the first key of a
// name count; a value in matching quotes loses them. A text that begins with a UTF-8 or UTF-16
// byte-order mark is read in that encoding; any other is in the system's ANSI code page.
// Asking costs no reading of the file again, whatever its size.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform {

class PrivateProfile {
 public:
  PrivateProfile() = default;
  // The bytes of an INI file, as it lies on disk.
  explicit PrivateProfile(std::string_view bytes);

  // The whole value of `key` in `section`; empty when either is missing.
  std::string Value(std::string_view section, std::string_view key) const;

 private:
  struct Span {
    size_t at = 0;
    size_t size = 0;
  };
  using Keys = std::unordered_map<std::string, Span>;

  void Parse();
  std::string_view Text(Span span) const {
    return std::string_view(text_).substr(span.at, span.size);
  }

  std::string text_;  // the whole text in the ANSI code page; the spans point into it
  std::unordered_map<std::string, Keys> sections_;  // by lower-cased name
};

}  // namespace platform
