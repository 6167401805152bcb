/*
 * Reads the items of an update list. ItemKey names each item's key, and OfferedItems reads the
 * item's fields from their sections and keeps only those whose Location stays inside the program
 * folder. WholeNumber parses the text of Count.
 */
#include "update/UpdateList.h"

#include "update/UpdateLocation.h"
#include "update/modINI.h"

namespace updater {

std::string ItemKey(int i) { return "C:" + std::to_string(i); }

std::optional<long long> WholeNumber(std::string_view text) {
  size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) i = 1;
  // Empty text or a lone sign has no digits, so it is no number.
  if (i == text.size()) return std::nullopt;
  long long value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    // Once the value reaches 10^12 it stops growing, so long digit runs cannot overflow; later
    // characters are still checked, and the result stays far above kMostItems.
    if (value < 1000000000000LL) value = value * 10 + (text[i] - '0');  // large is large enough
  }
  return negative ? -value : value;
}

std::vector<UpdateItem> OfferedItems(const platform::PrivateProfile& list, int count) {
  std::vector<UpdateItem> items;
  // Items are numbered from 1, so a count of 0 or less yields no items.
  for (int i = 1; i <= count; ++i) {
    const std::string key = ItemKey(i);
    UpdateItem item;
    item.Name = ReadINI(list, kNameSection, key);
    item.Description = ReadINI(list, kDescriptionSection, key);
    item.Location = ReadINI(list, kLocationSection, key);
    item.Address = ReadINI(list, kAddressSection, key);
    item.ProcessName = ReadINI(list, kProcessNameSection, key);
    item.Signature = ReadINI(list, kSignatureSection, key);
    // Whatever the list says, nothing outside the program folder is ever offered.
    if (LocationStaysInside(item.Location)) items.push_back(std::move(item));
  }
  return items;
}

}  // namespace updater
