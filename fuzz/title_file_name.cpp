// A stream title made into the name of its recording file. Whatever the station sends, the path
// names a plain file directly inside the recordings folder and fits the longest path the system
// opens, and so does every numbered name that a taken file leads to.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

#include "fuzz/Check.h"
#include "main/capture/IcyProtocol.h"
#include "main/capture/RecordingNames.h"

namespace {

using fuzz::Check;

constexpr sarvinel::ClockTime kMoment = {2024, 3, 7, 9, 5, 1};
// How many taken names in a row are looked at.
constexpr int kNumberings = 12;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  // Program folders of any length that leaves room for a name.
  const size_t depth = input.ConsumeIntegralInRange<size_t>(0, 180);
  const std::string folder =
      "C:\\" + std::string(depth, 'p') + "\\" + sarvinel::kRecordingsFolderName + "\\";
  const std::string title = sarvinel::MakeTitle(input.ConsumeRemainingBytesAsString(), kMoment);

  std::string path =
      folder + sarvinel::TitleFileName(title, folder.size()) + sarvinel::kRecordingExtension;
  for (int taken = 0; taken <= kNumberings; ++taken) {
    Check(sarvinel::IsPlainFileIn(path, folder), "a title's file lies in the recordings folder");
    Check(path.size() <= sarvinel::kLongestPath, "a title's path fits");
    path = sarvinel::NextNumberedPath(path);
  }
  return 0;
}
