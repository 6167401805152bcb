#pragma once
// The update list: an INI file naming the items on offer, and the rules that decide which of
// them may be offered at all.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PrivateProfile.h"

namespace updater {

struct UpdateItem {
  std::string Name;
  std::string Description;
  std::string Location;  // the target, relative to the program folder, beginning with "\"
  std::string Address;   // where the item's file is fetched from
  std::string ProcessName;
  std::string Signature;  // the maker's signature of the file for its Location, in hex
};

// The list view counts its rows in 16 bits: a list never has more items.
constexpr long long kMostItems = 32767;

// The key of item i in every item section: "C:" and i.
std::string ItemKey(int i);

// Items 1 to `count` of a list that may be offered, in list order: those whose Location stays
// inside the program folder.
std::vector<UpdateItem> OfferedItems(const platform::PrivateProfile& list, int count);

// The number a list's Count states, when it is a whole number (sign and digits only).
std::optional<long long> WholeNumber(std::string_view text);

// The list's sections and keys. Every item's values are under its ItemKey, one section each.
constexpr char kListSection[] = "List";
constexpr char kCountKey[] = "Count";
constexpr char kNameSection[] = "UpdateNAME";
constexpr char kDescriptionSection[] = "UpdateDESCRIPTION";
constexpr char kLocationSection[] = "UpdateLOCATION";
constexpr char kAddressSection[] = "UpdateADDRESS";
constexpr char kProcessNameSection[] = "ProcessName";
constexpr char kSignatureSection[] = "UpdateSIGNATURE";
constexpr char kMessageSection[] = "UpdateMessage";
constexpr char kMessageKey[] = "Message";
// "settings.cfg" keeps the stamp of the last list offered, under the same names as the list.
constexpr char kStampSection[] = "UpdateDate";
constexpr char kExpirySection[] = "UpdateExpireDate";
constexpr char kDateKey[] = "date";

}  // namespace updater
