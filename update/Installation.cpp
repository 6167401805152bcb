#include "update/Installation.h"

#include <windows.h>

#include "platform/Files.h"
#include "platform/ProgramFolder.h"
#include "platform/Programs.h"
#include "update/Signature.h"
#include "update/UpdateLocation.h"

namespace updater {
namespace {

constexpr char kStagedSuffix[] = ".1231287318637146.data";
// A restarted program has its window up by then, unless it is in trouble; the wizard takes
// the activation back only afterwards.
constexpr DWORD kRestartWaitMs = 5000;

std::string CopyFailedMessage(const std::string& location) {
  return "Sarvinel update ne moze da zamijene skinutu file jer je koristite.\r\n"
         "Molimo vas da zatvorite Sarvinel." +
         location + "\r\n\r\nSkinuti update je sacuvan kao: \r\n" + StagedFile(location) +
         "\r\n\r\nPotrebno je da sami zamijenete ovu file.";
}

std::string NotDownloadedMessage(const UpdateItem& item) {
  return "Update \"" + item.Name + "\" nije instaliran.\r\nFile za " + item.Location +
         " nije skinuta sa servera.";
}

std::string NotAuthenticMessage(const UpdateItem& item) {
  return "Update \"" + item.Name +
         "\" nije instaliran.\r\nNe moze se provjeriti da skinuta file za " + item.Location +
         " dolazi od Sarvinel-a, pa je obrisana.";
}

std::string BlockedMessage(const UpdateItem& item) {
  return LeftoverMessage(StagedFile(item.Location)) + "\r\n\r\nUpdate \"" + item.Name +
         "\" nije instaliran.";
}

std::string NotStartedAgainMessage(const UpdateItem& item) {
  return "Update \"" + item.Name + "\" je instaliran.\r\nFile " + item.Location +
         " ne moze ponovo da se pokrene. Pokrenite je sami.";
}

}  // namespace

std::string TargetPath(const std::string& location) { return platform::ProgramFolder() + location; }

std::string StagedFile(const std::string& location) { return TargetPath(location) + kStagedSuffix; }

std::string LeftoverMessage(const std::string& path) {
  return "Ne mogu da obrisem staru file:\r\n" + path;
}

void Installation::Offer(std::vector<UpdateItem> items) { items_ = std::move(items); }

const UpdateItem* Installation::Item(size_t number) const {
  return number < items_.size() ? &items_[number] : nullptr;
}

const UpdateItem& Installation::Current() const {
  static const UpdateItem kNone;
  const UpdateItem* item = Item(current_);
  return item ? *item : kNone;
}

bool Installation::Begin(size_t number) {
  current_ = number;
  replacement_.reset();
  const std::string& location = Current().Location;
  // A download left from an earlier run would keep this one from its place, and would be taken
  // for it.
  if (!platform::RemoveLeftoverFile(StagedFile(location))) {
    arrival_ = Arrival::Blocked;
    return false;
  }
  arrival_ = Arrival::Missing;
  MakeFolders(location);
  return true;
}

void Installation::MakeFolders(const std::string& location) {
  // The download lands beside its target, so a target in a new folder needs the folder first.
  madeFolders_.clear();
  for (const std::string& folder : LocationFolders(location)) {
    const std::string path = platform::ProgramFolder() + folder;
    // A folder that is there already is not made, and so not removed either.
    if (platform::CreateFolder(path)) madeFolders_.push_back(path);
  }
}

Arrival Installation::CheckArrival(const std::string& publicKeyHex) {
  const UpdateItem& item = Current();
  programEnded_ = false;
  const std::string staged = StagedFile(item.Location);
  if (!platform::PathExists(staged)) return arrival_ = Arrival::Missing;
  heldStagedFile_ = platform::OpenFileHeldForReading(staged);
  if (heldStagedFile_ &&
      IsAuthentic(heldStagedFile_.get(), item.Location, item.Signature, publicKeyHex))
    return arrival_ = Arrival::Verified;
  heldStagedFile_.Close();
  platform::RemoveFile(staged);
  return arrival_ = Arrival::Refused;
}

Replacement Installation::Replace(bool startAgain) {
  const std::string target = TargetPath(Current().Location);
  const std::string staged = StagedFile(Current().Location);
  const bool copied = platform::CopyFileTo(staged, target, true);
  heldStagedFile_.Close();
  // A file that could not be copied stays for the user to copy by hand.
  if (!copied) return *(replacement_ = Replacement::CopyFailed);
  // The target is replaced whatever follows; a staged file that cannot go now goes before the
  // item's next download.
  platform::RemoveFile(staged);
  replacement_ = Replacement::Replaced;
  if (startAgain) {
    const platform::OwnedHandle started = platform::StartProgram(target, SW_SHOWMINIMIZED);
    if (started)
      platform::WaitUntilProgramIsReady(started.get(), kRestartWaitMs);
    else if (programEnded_)
      // Only a program that this item ended is missed: the flag also starts every later
      // target, which may be no program at all (a list of stations).
      replacement_ = Replacement::NotStartedAgain;
  }
  return *replacement_;
}

std::optional<std::string> Installation::Report() const {
  const UpdateItem& item = Current();
  switch (arrival_) {
    case Arrival::Missing:
      return NotDownloadedMessage(item);
    case Arrival::Refused:
      return NotAuthenticMessage(item);
    case Arrival::Blocked:
      return BlockedMessage(item);
    case Arrival::Verified:
      if (replacement_ == Replacement::CopyFailed) return CopyFailedMessage(item.Location);
      if (replacement_ == Replacement::NotStartedAgain) return NotStartedAgainMessage(item);
      break;
  }
  return std::nullopt;
}

void Installation::EndItem() {
  // Innermost first; a folder that something went into stays.
  for (auto folder = madeFolders_.rbegin(); folder != madeFolders_.rend(); ++folder)
    platform::RemoveEmptyFolder(*folder);
  madeFolders_.clear();
}

void Installation::Abandon() {
  // A file kept after a failed copy stays: the user was told where it is.
  if (heldStagedFile_) {
    heldStagedFile_.Close();
    platform::RemoveFile(StagedFile(Current().Location));
  }
  EndItem();
}

}  // namespace updater
