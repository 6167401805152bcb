#pragma once
// The installation of the items the user ticked: the items on offer, held here once (the
// wizard's list shows them and keeps the ticks, each row carrying its item's number), and one
// item at a time from its download beside its target, through its verification, to its copy
// over the target. No window in sight: the wizard's handlers drive it, end the programs in the
// way and tell the user what it reports.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/Handles.h"
#include "update/UpdateList.h"

namespace updater {

// The file an item replaces, and where its download waits until it replaces it.
std::string TargetPath(const std::string& location);
std::string StagedFile(const std::string& location);

// What the user is told of a file that an earlier run left where a download is to go, and that
// cannot be removed.
std::string LeftoverMessage(const std::string& path);

// What became of an item's download: none arrived, it was refused, it was verified, or it was
// never made, as a file left by an earlier run could not be removed from its place.
enum class Arrival { Missing, Refused, Verified, Blocked };
// What became of a verified download at its copy.
enum class Replacement { Replaced, CopyFailed, NotStartedAgain };

class Installation {
 public:
  // The items on offer, in the order of the list; an item's number is its place (0 first).
  void Offer(std::vector<UpdateItem> items);
  // The item of that number; none when there is no such item.
  const UpdateItem* Item(size_t number) const;

  // Makes ready for the download of the item of that number, which must exist: a download
  // left from an earlier run goes, and the folders of the target that are missing are made.
  // The item is the current one from now on. False when the leftover cannot be removed: the
  // item cannot be downloaded, and its report says why.
  bool Begin(size_t number);
  // The item being installed.
  const UpdateItem& Current() const;

  // Looks at the current item's download once it has completed: a file that is not the one
  // the maker signed for its place is deleted; a verified one is held, so that nobody changes
  // it before it is copied.
  Arrival CheckArrival(const std::string& publicKeyHex);
  // What the last look found.
  Arrival Arrived() const { return arrival_; }
  // Whether a program was ended for the current item; only its own program is missed when the
  // target cannot be started again.
  void SetProgramEnded(bool ended) { programEnded_ = ended; }
  // Copies the verified download over the target and removes it, then starts the target again
  // when `startAgain` says so. A download that could not be copied stays for the user to copy
  // by hand.
  Replacement Replace(bool startAgain);
  // What the user is told about the current item, when anything: why it was not installed,
  // or that its program could not be started again.
  std::optional<std::string> Report() const;
  // The current item is done with: the folders made for it that nothing went into go again.
  void EndItem();
  // The installation ends before the current item is: a verified download still waiting for
  // its copy goes, and so do the folders made for it.
  void Abandon();

 private:
  // The folders of the target that are missing are made and remembered, outermost first.
  void MakeFolders(const std::string& location);

  std::vector<UpdateItem> items_;
  size_t current_ = 0;
  Arrival arrival_ = Arrival::Missing;
  std::optional<Replacement> replacement_;
  bool programEnded_ = false;
  std::vector<std::string> madeFolders_;  // for the current item, outermost first
  platform::OwnedHandle heldStagedFile_;
};

}  // namespace updater
