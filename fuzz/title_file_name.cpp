// A stream title made into the name of its recording file. Whatever the station sends, the path
// names a plain file directly inside the recordings folder, fits the longest path the system
// opens, and its name fits the longest name in bytes of UTF-8, with room for the largest number;
// and so does every numbered name that a taken file leads to.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

#include "fuzz/Check.h"
#include "main/capture/IcyProtocol.h"
#include "main/capture/RecordingNames.h"
#include "platform/Text.h"

namespace {

using fuzz::Check;

constexpr sarvinel::ClockTime kMoment = {2024, 3, 7, 9, 5, 1};

// The bytes a name in the ANSI code page takes in UTF-8, counted from its wide form.
size_t Utf8Bytes(const std::string& name) {
  const std::wstring wide = platform::ToWide(name);
  size_t bytes = 0;
  for (size_t i = 0; i < wide.size(); ++i) {
    const unsigned unit = static_cast<unsigned>(wide[i]);
    const bool pair = unit >= 0xD800 && unit < 0xDC00 && i + 1 < wide.size();
    bytes += unit < 0x80 ? 1 : unit < 0x800 ? 2 : pair ? 4 : 3;
    i += pair;
  }
  return bytes;
}

// A number of ten digits in braces: the most that numbering a name may add.
constexpr size_t kLargestNumber = sizeof "{4294967295}" - 1;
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
  Check(Utf8Bytes(path.substr(folder.size())) + kLargestNumber <= sarvinel::kLongestNameBytes,
        "a title's name leaves room for its number in bytes");
  for (int taken = 0; taken <= kNumberings; ++taken) {
    Check(sarvinel::IsPlainFileIn(path, folder), "a title's file lies in the recordings folder");
    Check(path.size() <= sarvinel::kLongestPath, "a title's path fits");
    Check(Utf8Bytes(path.substr(folder.size())) <= sarvinel::kLongestNameBytes,
          "a title's name fits in bytes");
    path = sarvinel::NextNumberedPath(path);
  }
  return 0;
}
