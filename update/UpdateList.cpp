#include "update/UpdateList.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/Files.h"
#include "platform/MessagePump.h"
#include "update/Settings.h"
#include "update/UpdateLocation.h"
#include "update/frmMain1.h"
#include "update/modINI.h"

namespace updater {
namespace {

// The most items with every value at its longest fit more than twice over; a larger file is no
// list, and is not read into memory.
constexpr uint64_t kLargestList = 128ull << 20;
// Rows added between two looks at the window's messages.
constexpr size_t kRowsBetweenPumps = 1000;

}  // namespace

std::string ItemKey(int i) { return "C:" + std::to_string(i); }

std::optional<long long> WholeNumber(std::string_view text) {
  size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) i = 1;
  if (i == text.size()) return std::nullopt;
  long long value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    if (value < 1000000000000LL) value = value * 10 + (text[i] - '0');  // large is large enough
  }
  return negative ? -value : value;
}

std::vector<UpdateItem> OfferedItems(const platform::PrivateProfile& list, int count) {
  std::vector<UpdateItem> items;
  for (int i = 1; i <= count; ++i) {
    const std::string key = ItemKey(i);
    UpdateItem item;
    item.Name = ReadINI(list, "UpdateNAME", key);
    item.Description = ReadINI(list, "UpdateDESCRIPTION", key);
    item.Location = ReadINI(list, "UpdateLOCATION", key);
    item.Address = ReadINI(list, "UpdateADDRESS", key);
    item.ProcessName = ReadINI(list, "ProcessName", key);
    item.Signature = ReadINI(list, "UpdateSIGNATURE", key);
    // Whatever the list says, nothing outside the program folder is ever offered.
    if (LocationStaysInside(item.Location)) items.push_back(std::move(item));
  }
  return items;
}

void frmMain1::ReadUpdateList() {
  const std::string listFile = TempListFile();
  const std::string stored = SettingsFile();
  // Read once: every value below comes from memory, however long the list.
  const platform::PrivateProfile list(
      platform::ReadWholeFile(listFile, kLargestList).value_or(std::string()));
  const std::string Count = ReadINI(list, kListSection, "Count");
  const std::string StoredStamp = ReadINI(kStampSection, kDateKey, stored);
  const std::string ListStamp = ReadINI(list, kStampSection, kDateKey);

  // An empty count means no list arrived; a count that is no number, or one that no list can
  // hold, is no list either. A negative count is a list of nothing: harmless, it is shown.
  const std::optional<long long> items = WholeNumber(Count);
  if (!items || *items > kMostItems) {
    ShowFinishPage(FinishOutcome::FinishServerNotFound);
    return;
  }
  if (ListStamp == StoredStamp || Count == "0") {
    ShowFinishPage(FinishOutcome::FinishNoUpdates);
    return;
  }

  offered_ = OfferedItems(list, static_cast<int>(std::max(*items, 0LL)));
  AddOfferedRows();
  lblUpdateMessage.SetCaption(ReadINI(list, "UpdateMessage", "Message"));
  // Stored now, and kept only when the run installs everything it is asked for.
  stampsBefore_ = StoredStamps{StoredStamp, ReadINI(kExpirySection, kDateKey, stored)};
  WriteINI(kStampSection, kDateKey, ReadINI(list, kStampSection, kDateKey), stored);
  WriteINI(kExpirySection, kDateKey, ReadINI(list, kExpirySection, kDateKey), stored);
  platform::RemoveFile(listFile);
  EnterChoosing();
}

void frmMain1::SettleStoredStamps(bool keep) {
  if (!stampsBefore_) return;
  if (!keep) {
    // As they were before the list was read: a stamp that was not there is not there again.
    const std::string stored = SettingsFile();
    const auto putBack = [&](const char* section, const std::string& value) {
      if (value.empty()) {
        RemoveINI(section, kDateKey, stored);
      } else {
        WriteINI(section, kDateKey, value, stored);
      }
    };
    putBack(kStampSection, stampsBefore_->stamp);
    putBack(kExpirySection, stampsBefore_->expiry);
  }
  stampsBefore_.reset();
}

void frmMain1::AddOfferedRows() {
  // Drawn once at the end; the window answers between every few rows.
  lvData.SetRedraw(false);
  for (size_t i = 0; i < offered_.size(); ++i) {
    if (i > 0 && i % kRowsBetweenPumps == 0) platform::PumpPendingMessages();
    const UpdateItem& item = offered_[i];
    lvData.AddRow(item.Name, {item.Description, item.Location, item.ProcessName}, item.Address);
  }
  lvData.SetRedraw(true);
}

}  // namespace updater
