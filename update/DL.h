#pragma once
// The downloader control: fetches a URL into a file that must not exist yet, and tells its owner
// how the fetch goes and when it has ended.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/Handles.h"
#include "platform/UrlDownload.h"
#include "platform/Window.h"

namespace updater {

class DL : private platform::Window {
 public:
  DL();
  ~DL() override;

  // The control's face (hidden and disabled while the program runs) on `parent`, at a place in
  // twips; a DL downloads with or without it.
  bool Create(HWND parent, int leftTwips, int topTwips);
  using platform::Window::hwnd;

  // Starts fetching `sWWWFile`; the data go to `sDestination` once complete, unless a file is
  // there already or its folder is missing: then they are dropped. Every call ends with one
  // Completed, also when the fetch cannot start.
  void Download(const std::string& sWWWFile, const std::string& sDestination,
                const std::string& sID = "Id");
  void CancelDownload(const std::string& sID = "Id");
  // Ends every fetch at once without a Completed, leaving no file of theirs behind: for a
  // program that is about to end.
  void AbandonDownloads();
  // Ends the fetches that received nothing for too long, as failed; the control does it
  // by itself while fetches run, and tests call it directly.
  void CheckDeadline() { service_.EndIdleReads(); }

  // Where each fetch under way lands, by download id.
  const std::map<std::string, std::string>& Destinations() const { return destinations_; }

  // The control's events; both arrive on the thread that owns the control.
  std::function<void(int32_t DownLoadedBytes, int32_t TotalBytes, const std::string& sID)> Progress;
  std::function<void(int32_t Bytes, const std::string& sID)> Completed;

  static constexpr int kSizeTwips = 495;

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void ReadProgress(const platform::UrlReadProgress& progress);
  void ReadComplete(const platform::UrlReadCompletion& completion);
  void Resize();

  platform::UrlDownloadService service_;
  std::map<std::string, std::string> destinations_;
  HWND butBDR_ = nullptr;
  platform::ColorBrush face_;
};

}  // namespace updater
