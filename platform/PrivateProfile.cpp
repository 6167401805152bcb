#include "platform/PrivateProfile.h"

#include "platform/Text.h"

namespace platform {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16Mark = "\xFF\xFE";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The text in the ANSI code page, whatever encoding its mark announces.
std::string AnsiText(std::string_view bytes) {
  if (bytes.starts_with(kUtf8Mark))
    return ToAnsi(ToWide(bytes.substr(kUtf8Mark.size()), kUtf8CodePage));
  if (bytes.starts_with(kUtf16Mark)) {
    bytes.remove_prefix(kUtf16Mark.size());
    std::wstring wide(bytes.size() / 2, L'\0');
    for (size_t i = 0; i < wide.size(); ++i)
      wide[i] = static_cast<wchar_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                     static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    return ToAnsi(wide);
  }
  return std::string(bytes);
}

}  // namespace

PrivateProfile::PrivateProfile(std::string_view bytes) : text_(AnsiText(bytes)) { Parse(); }

void PrivateProfile::Parse() {
  const std::string_view text(text_);
  // Keys before the first section, and every key of a section whose name came before, count
  // for nothing: only the first section of a name is ever asked.
  Keys ignored;
  Keys* keys = &ignored;
  size_t next = 0;
  while (next < text.size()) {
    const size_t end = text.find_first_of("\r\n", next);
    const size_t lineEnd = end == std::string_view::npos ? text.size() : end;
    const std::string_view line = TrimBlanks(text.substr(next, lineEnd - next));
    next = lineEnd + 1;
    if (line.empty()) continue;

    if (line.front() == '[') {
      if (const size_t close = line.rfind(']'); close != std::string_view::npos) {
        const auto [section, added] =
            sections_.try_emplace(LowerCaseAnsi(line.substr(1, close - 1)));
        keys = added ? &section->second : &ignored;
        continue;
      }
      // Without its "]" the line is an ordinary key of the section it is in.
    }
    const size_t equals = line.find('=');
    const std::string_view name = TrimBlanks(line.substr(0, equals));
    Span value;
    if (equals != std::string_view::npos) {
      const std::string_view rest = TrimBlanks(line.substr(equals + 1));
      value = {static_cast<size_t>(rest.data() - text.data()), rest.size()};
    }
    keys->try_emplace(LowerCaseAnsi(name), value);
  }
}

std::string PrivateProfile::Value(std::string_view section, std::string_view key) const {
  const auto keys = sections_.find(LowerCaseAnsi(section));
  if (keys == sections_.end()) return {};
  const auto found = keys->second.find(LowerCaseAnsi(key));
  if (found == keys->second.end()) return {};
  std::string_view value = Text(found->second);
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return std::string(value);
}

}  // namespace platform
