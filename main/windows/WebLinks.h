#pragma once
// Which links the program opens as they come from a station.
#include <string_view>

namespace sarvinel {

// The link begins with "http://" or "https://", letters compared without regard to case: the
// only links from a stream server that the program hands to the shell.
bool IsWebLink(std::string_view link);

}  // namespace sarvinel
