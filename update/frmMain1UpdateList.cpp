// The wizard's reading of the update list once its download has completed: the early finish
// outcomes, the rows on offer, and the stamps that decide whether the next run offers the list
// again.
#include <algorithm>
#include <cstdint>

#include "platform/Files.h"
#include "platform/MessagePump.h"
#include "update/Settings.h"
#include "update/UpdateList.h"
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

void frmMain1::ReadUpdateList() {
  const std::string listFile = TempListFile();
  const std::string stored = SettingsFile();
  // Read once: every value below comes from memory, however long the list.
  const platform::PrivateProfile list(
      platform::ReadWholeFile(listFile, kLargestList).value_or(std::string()));
  const std::string Count = ReadINI(list, kListSection, kCountKey);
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

  installation_.Offer(AddOfferedRows(OfferedItems(list, static_cast<int>(std::max(*items, 0LL)))));
  lblUpdateMessage.SetCaption(ReadINI(list, kMessageSection, kMessageKey));
  // Stored now, and kept only when the run installs everything it is asked for.
  stampsBefore_ = StoredStamps{StoredStamp, ReadINI(kExpirySection, kDateKey, stored)};
  WriteINI(kStampSection, kDateKey, ListStamp, stored);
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

std::vector<UpdateItem> frmMain1::AddOfferedRows(std::vector<UpdateItem> items) {
  // A row's number is the place of its item among those shown.
  std::vector<UpdateItem> shown;
  shown.reserve(items.size());
  // Drawn once at the end; the window answers between every few rows.
  lvData.SetRedraw(false);
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0 && i % kRowsBetweenPumps == 0) platform::PumpPendingMessages();
    UpdateItem& item = items[i];
    if (lvData.AddRow(item.Name, {item.Description, item.Location, item.ProcessName}, item.Address))
      shown.push_back(std::move(item));
  }
  lvData.SetRedraw(true);
  return shown;
}

}  // namespace updater
