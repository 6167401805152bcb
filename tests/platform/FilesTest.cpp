/*
 * Exercises the platform file functions in a temporary folder: existence checks, creating,
 * writing, copying, moving, reading and removing files and folders, including paths longer than
 * MAX_PATH, temporary files and removing leftover files. Each test makes what it needs and removes
 * it again.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "platform/Files.h"
#include "tests/support/FileText.h"
#include "tests/support/TempFolder.h"

using namespace platform;

namespace {

// A single read of at most 64 bytes, enough for the three-byte contents the tests write.
std::string ReadAll(const OwnedHandle& file) {
  char bytes[64] = {};
  DWORD got = 0;
  ReadFile(file.get(), bytes, sizeof bytes, &got, nullptr);
  return std::string(bytes, got);
}

TEST(PathExists, FilesAndFoldersButNothingElse) {
  testsupport::TempFolder folder;
  testsupport::WriteFileText(folder.File("there.mp3"), "");
  EXPECT_TRUE(PathExists(folder.File("there.mp3")));
  // The lookup ignores case, so the upper-case name finds the file.
  EXPECT_TRUE(PathExists(folder.File("THERE.MP3")));
  EXPECT_TRUE(PathExists(folder.Path()));
  EXPECT_FALSE(PathExists(folder.File("missing.mp3")));
  // A file under a folder that does not exist is reported missing, not as an error.
  EXPECT_FALSE(PathExists(folder.File("missing\\there.mp3")));
}

// A path past MAX_PATH works for every kind of access, and a relative step in it means what it
// means in a short path.
TEST(Files, ALongPathWorksLikeAShortOne) {
  testsupport::TempFolder folder;
  std::vector<std::string> folders;
  std::string path = folder.Path();
  // Each step adds 61 characters ("\" and 60 copies of the next letter) until the path is at least
  // 2 * MAX_PATH = 520 characters. From a start of 100 characters that takes 7 folders, named a to
  // g.
  while (path.size() < 2 * MAX_PATH) {
    path += "\\" + std::string(60, static_cast<char>('a' + folders.size()));
    ASSERT_TRUE(CreateFolder(path)) << path.size();
    folders.push_back(path);
  }
  const std::string file = path + "\\song.mp3";
  {
    const OwnedHandle writer = OpenFileForWriting(file);
    ASSERT_TRUE(writer);
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(writer.get(), "abc", 3, &written, nullptr));
  }
  EXPECT_TRUE(PathExists(file));
  // Going up one level and back down into the last folder's name must reach the same file.
  EXPECT_TRUE(PathExists(path + "\\..\\" + folders.back().substr(folders.back().rfind('\\') + 1) +
                         "\\song.mp3"));

  const std::string copy = path + "\\copy.mp3";
  // The third argument is false, and copying over the now existing copy must fail.
  ASSERT_TRUE(CopyFileTo(file, copy, false));
  EXPECT_FALSE(CopyFileTo(file, copy, false));  // not over an existing file
  const std::string moved = folders.front() + "\\moved.mp3";
  ASSERT_TRUE(MoveFileTo(copy, moved, false));
  EXPECT_FALSE(PathExists(copy));
  EXPECT_EQ(ReadAll(OpenFileForSharedReading(moved)), "abc");
  EXPECT_EQ(ReadAll(OpenFileForReading(file)), "abc");

  EXPECT_TRUE(RemoveFile(file));
  EXPECT_TRUE(RemoveFile(moved));
  EXPECT_FALSE(PathExists(file));
  // A folder goes only once it is empty.
  EXPECT_FALSE(RemoveEmptyFolder(folders.front()));
  // The folders go deepest first, each one empty once the one under it is gone.
  for (auto it = folders.rbegin(); it != folders.rend(); ++it) {
    EXPECT_TRUE(RemoveEmptyFolder(*it)) << it->size();
  }
  EXPECT_FALSE(RemoveEmptyFolder(folders.front()));  // gone already
}

TEST(Files, ATemporaryFileIsNewAndEmpty) {
  // Two calls with the same prefix must give two different names, each of an existing empty file.
  const std::string first = CreateTemporaryFile("tst");
  const std::string second = CreateTemporaryFile("tst");
  ASSERT_FALSE(first.empty());
  EXPECT_NE(first, second);
  EXPECT_TRUE(testsupport::FileExists(first));
  EXPECT_EQ(testsupport::ReadFileText(first), "");
  EXPECT_TRUE(RemoveFile(first));
  EXPECT_TRUE(RemoveFile(second));
}

// A leftover goes, read-only or not; what cannot go is said so, and stays as it was.
TEST(Files, ALeftoverGoesUnlessItCannot) {
  testsupport::TempFolder folder;
  // A path under a missing folder counts as removed, since there is nothing to remove.
  EXPECT_TRUE(RemoveLeftoverFile(folder.File("missing\\left.data")));
  const struct {
    const char* what;
    DWORD attributes;  // 0: no file; FILE_ATTRIBUTE_DIRECTORY: a folder
    bool heldOpen;
    bool removed;
  } cases[] = {
      {"nothing there", 0, false, true},
      {"a file", FILE_ATTRIBUTE_NORMAL, false, true},
      {"a read-only file", FILE_ATTRIBUTE_READONLY, false, true},
      {"a file held open", FILE_ATTRIBUTE_NORMAL, true, false},
      {"a folder", FILE_ATTRIBUTE_DIRECTORY, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case uses the same name, so each one must leave the folder as it found it.
    const std::string path = folder.File("left.data");
    if (c.attributes == FILE_ATTRIBUTE_DIRECTORY) {
      ASSERT_TRUE(CreateFolder(path));
    } else if (c.attributes) {
      testsupport::WriteFileText(path, "old");
      ASSERT_TRUE(SetFileAttributesA(path.c_str(), c.attributes));
    }
    OwnedHandle holder;
    // A handle held open for reading is what keeps RemoveLeftoverFile from removing the file.
    if (c.heldOpen) holder = OpenFileHeldForReading(path);

    EXPECT_EQ(RemoveLeftoverFile(path), c.removed);
    EXPECT_EQ(PathExists(path), !c.removed);
    // Closing the holder first lets the kept file be read and removed below.
    holder.Close();
    if (c.attributes == FILE_ATTRIBUTE_DIRECTORY) {
      EXPECT_TRUE(RemoveEmptyFolder(path));
    } else if (c.heldOpen) {
      // A file that could not be removed still holds its old contents.
      EXPECT_EQ(testsupport::ReadFileText(path), "old");
      EXPECT_TRUE(RemoveFile(path));
    }
  }
}

}  // namespace
