#pragma once
// The maker's addresses that the main program links to: built-in defaults on the maker's
// domain, each of which a key of the section [Settings] of "Sarvinel.ini" in the program folder
// can override, as the update program's "settings.cfg" overrides its own.
#include <string>

namespace sarvinel {

struct MakerAddresses {
  std::string SupportMailAddress;    // where "Send Mail to Author" writes to
  std::string WebmasterMailAddress;  // shown in the about window
  std::string HomePageUrl;           // opened from the banner
  std::string BannerPageUrl;         // opened from "Banner Reklama"
};

inline constexpr char kMakerAddressesFile[] = "Sarvinel.ini";

// The addresses as the program folder's "Sarvinel.ini" sets them, the defaults for the rest.
MakerAddresses LoadMakerAddresses();

}  // namespace sarvinel
