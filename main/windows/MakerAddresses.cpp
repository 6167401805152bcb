/*
 * Reads the maker's four addresses from the program folder's settings file, each key falling back
 * to a built-in default. All keys are read from the one section named here.
 */
#include "main/windows/MakerAddresses.h"

#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"

namespace sarvinel {
namespace {

constexpr char kSection[] = "Settings";

}  // namespace

MakerAddresses LoadMakerAddresses() {
  const std::string file = platform::ProgramFolder() + "\\" + kMakerAddressesFile;
  const auto read = [&](const char* key, const char* defaultValue) {
    std::string value = platform::ReadIniValue(file, kSection, key);
    // A key that is present but empty also gets the default, so the file cannot clear an address.
    return value.empty() ? std::string(defaultValue) : value;
  };
  return MakerAddresses{
      read("SupportMailAddress", "support@sarvinel.com"),
      read("WebmasterMailAddress", "webmaster@sarvinel.com"),
      read("HomePageUrl", "http://www.sarvinel.com/"),
      read("BannerPageUrl", "http://www.sarvinel.com/banner.html"),
  };
}

}  // namespace sarvinel
