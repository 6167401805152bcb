/*
 * Trims spaces and splits text at a separator by position; split pieces view the caller's text,
 * which must outlive them.
 */
#include "platform/Text.h"

namespace platform {

std::string TrimSpaces(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

std::vector<std::string_view> SplitAt(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> pieces;
  size_t from = 0;
  for (;;) {
    // An empty separator would match at `from` forever, so it is not searched for: the text stays
    // one piece.
    const size_t at = separator.empty() ? std::string_view::npos : text.find(separator, from);
    if (at == std::string_view::npos) break;
    pieces.push_back(text.substr(from, at - from));
    from = at + separator.size();
  }
  pieces.push_back(text.substr(from));
  return pieces;
}

}  // namespace platform
