/*
 * Decides whether a link from a station is a web address, going by its scheme.
 */
#include "main/windows/WebLinks.h"

#include "platform/Text.h"

namespace sarvinel {

bool IsWebLink(std::string_view link) {
  for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
    // A link shorter than the scheme is compared short and does not match.
    if (platform::LowerCaseAnsi(link.substr(0, scheme.size())) == scheme) return true;
  }
  return false;
}

}  // namespace sarvinel
