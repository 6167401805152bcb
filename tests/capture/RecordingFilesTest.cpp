// Recording files on disk: numbering of taken names, the names a title may give, the existence
// test and the buffered writer.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "main/capture/RecordingFiles.h"
#include "platform/Files.h"
#include "platform/ProgramFolder.h"
#include "platform/Text.h"
#include "tests/capture/StationAnswer.h"
#include "tests/support/TempFolder.h"

namespace sarvinel {
namespace {

std::string ReadWhole(const std::string& path) {
  platform::OwnedHandle file = platform::OpenFileForSharedReading(path);
  std::string bytes;
  char piece[4096];
  DWORD got = 0;
  while (file && ReadFile(file.get(), piece, sizeof piece, &got, nullptr) && got > 0) {
    bytes.append(piece, got);
  }
  return bytes;
}

// The bytes of a name in the system's ANSI code page once it is written in UTF-8.
size_t Utf8Bytes(const std::string& name) {
  const std::wstring wide = platform::ToWide(name);
  return static_cast<size_t>(WideCharToMultiByte(
      CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr));
}

TEST(NextNumberedPath, NumbersBeforeTheExtension) {
  const struct {
    const char* path;
    const char* next;
  } cases[] = {
      {"C:\\R\\Snimci\\Song.mp3", "C:\\R\\Snimci\\Song{2}.mp3"},
      {"C:\\R\\Snimci\\Song{2}.mp3", "C:\\R\\Snimci\\Song{3}.mp3"},
      {"C:\\R\\Snimci\\Song{9}.MP3", "C:\\R\\Snimci\\Song{10}.MP3"},
      {"C:\\R\\Snimci\\Live {7}.mp3", "C:\\R\\Snimci\\Live {8}.mp3"},  // the title's own number
      {"C:\\R\\Snimci\\Live {007}.mp3", "C:\\R\\Snimci\\Live {8}.mp3"},
      {"C:\\R\\Snimci\\A{99999999999999999999}.mp3", "C:\\R\\Snimci\\A{100000000000000000000}.mp3"},
      {"C:\\R\\Snimci\\A{}.mp3", "C:\\R\\Snimci\\A{}{2}.mp3"},
      {"C:\\R\\Snimci\\A{x}.mp3", "C:\\R\\Snimci\\A{x}{2}.mp3"},
      {"C:\\R\\Snimci\\Song.Mp3", "C:\\R\\Snimci\\Song{2}.mp3"},
      // Every ".mp3" gets the number, in a title or in a folder name alike.
      {"C:\\R\\Snimci\\Best.mp3 hits.mp3", "C:\\R\\Snimci\\Best{2}.mp3 hits{2}.mp3"},
      {"C:\\Old.MP3s\\Snimci\\Song.mp3", "C:\\Old{2}.mp3s\\Snimci\\Song{2}.mp3"},
      {"C:\\R\\Snimci\\Best{3}.mp3 hits.mp3", "C:\\R\\Snimci\\Best{3}{2}.mp3 hits{2}.mp3"},
  };
  for (const auto& c : cases) EXPECT_EQ(NextNumberedPath(c.path), c.next) << c.path;
}

TEST(IsPlainFileName, OnlyNamesThatStayInTheirFolder) {
  const struct {
    const char* name;
    bool plain;
  } cases[] = {
      {"Queen - Innuendo.mp3", true},
      {"Live {7}.mp3", true},
      {"..mp3", true},
      {"a...mp3", true},
      {"Console.mp3", true},
      {"COM10.mp3", true},
      {"", false},
      {"..", false},
      {".", false},
      {"a/b.mp3", false},
      {"../../evil.mp3", false},
      {"a\\b.mp3", false},
      {"C:evil.mp3", false},
      {"song.mp3:stream", false},
      {"what?.mp3", false},
      {"a*.mp3", false},
      {"a\"b.mp3", false},
      {"<a>.mp3", false},
      {"a|b.mp3", false},
      {"tab\there.mp3", false},
      {"CON", false},
      {"con.mp3", false},
      {"NUL.mp3", false},
      {"nul .mp3", false},
      {"Aux.tar.mp3", false},
      {"PRN.mp3", false},
      {"COM1.mp3", false},
      {"lpt9.mp3", false},
      {"COM\xB9.mp3", false},
      {"CONOUT$.mp3", false},
      {"trailing.", false},
      {"trailing ", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsPlainFileName(c.name), c.plain) << "\"" << c.name << "\"";
}

TEST(IsPlainFileIn, DirectlyInsideTheFolder) {
  const std::string folder = "C:\\R\\Snimci\\";
  EXPECT_TRUE(IsPlainFileIn("C:\\R\\Snimci\\Song.mp3", folder));
  EXPECT_FALSE(IsPlainFileIn("C:\\R\\Snimci\\", folder));
  EXPECT_FALSE(IsPlainFileIn("C:\\R\\Snimci\\..\\Song.mp3", folder));
  EXPECT_FALSE(IsPlainFileIn("C:\\R\\Snimci\\sub/Song.mp3", folder));
  EXPECT_FALSE(IsPlainFileIn("C:\\R{2}.mp3\\Snimci\\Song{2}.mp3", "C:\\R.mp3\\Snimci\\"));
  EXPECT_FALSE(IsPlainFileIn("C:\\Other\\Song.mp3", folder));
}

TEST(TitleFileName, EveryTitleGetsAPlainNameInsideTheFolder) {
  const std::string folder = "C:\\Program Files\\Sarvinel\\Snimci\\";
  // The longest name leaves room for the folder, a number of ten digits and ".mp3".
  const std::string longest(MAX_PATH - 1 - folder.size() - (std::size("{4294967295}.mp3") - 1),
                            'x');
  const struct {
    std::string title;
    std::string name;
  } cases[] = {
      {"Queen - Innuendo", "Queen - Innuendo"},
      {"Live {7} + Best.mp3 hits", "Live {7} + Best.mp3 hits"},
      {"Console", "Console"},
      {"COM10", "COM10"},
      {"...", "..#"},
      // Titles as the stream's title rule leaves them: "\\", ":", "|", "?" and "*" are "#"
      // already, and "/" no longer names a folder.
      {"AC/DC Tribute - Rock + Roll# Part 2#", "AC#DC Tribute - Rock + Roll# Part 2#"},
      {"../../escaped", "..#..#escaped"},
      {"a<b>c", "a#b#c"},
      {"The \"Best\" Of", "The #Best# Of"},
      {"tab\tand\x7F", "tab#and\x7F"},
      {"x.", "x#"},
      {"x ", "x#"},
      {"x. .", "x. #"},
      {"CON", "CON#"},
      {"con.txt", "con#.txt"},
      {"LPT1", "LPT1#"},
      {"nul .live", "nul #.live"},
      {"CONOUT$", "CONOUT$#"},
      {"..", ".#"},
      {std::string(4000, 'x'), longest},
      {std::string(4000, 'x') + " ", longest},
  };
  // Numbered, even with a number of ten digits, a file stays in the folder and within the
  // longest path.
  const auto expectRoomForNumbers = [&](const std::string& path) {
    const std::string numbered = NextNumberedPath(path);
    EXPECT_TRUE(IsPlainFileIn(numbered, folder)) << numbered;
    EXPECT_LE(numbered.size() - 1 + std::size("4294967295") - 1, size_t{MAX_PATH - 1});
  };
  for (const auto& c : cases) {
    const std::string name = TitleFileName(c.title, folder.size());
    EXPECT_EQ(name, c.name) << c.title.substr(0, 40);
    EXPECT_TRUE(IsPlainFileIn(folder + name + ".mp3", folder)) << name;
    expectRoomForNumbers(folder + name + ".mp3");
  }
  // A long title with ".mp3" inside keeps room for the "{2}" that numbering puts before each.
  std::string repeated;
  while (repeated.size() < 4000) repeated += "a.mp3 ";
  expectRoomForNumbers(folder + TitleFileName(repeated, folder.size()) + ".mp3");
}

TEST(TitleFileName, ANameFitsTheFileSystemInBytesOfUtf8) {
  // Under Wine a name is stored in UTF-8 with at most 255 bytes; "ä", "ö", "ü" and "ß" take two
  // each. The name with a number of ten digits and ".mp3" ("{4294967295}.mp3", 16 bytes) keeps
  // to them: 239 bytes for the title's part, cut at a character.
  const auto repeated = [](const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
  };
  const std::string a = "\xE4", o = "\xF6", u = "\xFC", sz = "\xDF";
  const std::string groesse = "Gr" + o + sz + "e";
  const struct {
    std::string title;
    std::string name;
  } cases[] = {
      {repeated(a, 119), repeated(a, 119)},  // 238 bytes: as it is
      {repeated(a, 120), repeated(a, 119)},
      {repeated(a, 126), repeated(a, 119)},
      {repeated(a, 300), repeated(a, 119)},
      {repeated(sz, 130), repeated(sz, 119)},
      {"x" + repeated(u, 130), "x" + repeated(u, 119)},  // 239 bytes exactly
      // "Größe " 32 times as the stream's title rule leaves it: 191 characters, 255 bytes.
      {repeated(groesse + " ", 31) + groesse, repeated(groesse + " ", 29) + groesse},
      // Four-byte characters of a title sent in UTF-8 are "#" each of their bytes by then.
      {repeated(a, 60) + repeated("####", 20) + repeated(u, 60),
       repeated(a, 60) + repeated("####", 20) + repeated(u, 19)},
      {repeated(groesse, 20) + ".mp3", repeated(groesse, 20) + ".mp3"},  // 144 bytes
      // Each ".mp3" gets "{2}" when the name is numbered: 3 bytes more for each.
      {repeated(a + ".mp3", 40), repeated(a + ".mp3", 26) + a + ".mp"},
  };
  // A short folder, so that the bytes and not the path decide.
  const std::string folder = "C:\\S\\";
  for (const auto& c : cases) {
    const std::string name = TitleFileName(c.title, folder.size());
    EXPECT_EQ(name, c.name) << c.title.size();
    // Numbered, with ten digits in place of the 2, the name still fits.
    const std::string numbered = NextNumberedPath(folder + name + ".mp3").substr(folder.size());
    EXPECT_LE(Utf8Bytes(numbered) + std::size("4294967295") - 2, kLongestNameBytes) << numbered;
  }
}

TEST(RecordingsFolder, InsideTheProgramFolder) {
  platform::SetProgramFolderForTesting("C:\\Radio");
  EXPECT_EQ(RecordingsFolder(), "C:\\Radio\\Snimci\\");
  EXPECT_EQ(TitleRecordingPath("Queen - Innuendo"), "C:\\Radio\\Snimci\\Queen - Innuendo.mp3");
  platform::SetProgramFolderForTesting("");
}

TEST(RecordingWriter, WritesInPiecesOfAtLeastTheChunkOrAtAFlush) {
  testsupport::TempFolder folder;
  const std::string path = folder.File("song.mp3");
  std::string buffer;
  RecordingWriter writer(buffer);
  ASSERT_TRUE(writer.Open(path));

  std::string audio;
  for (size_t i = 0; i < 3 * kWriteChunkBytes; ++i) audio += static_cast<char>(i * 7 % 251);
  const std::string_view all = audio;
  const auto written = [&] { return writer.WriteOut().written; };

  // Short of the chunk nothing is due; the byte that fills it makes it due.
  EXPECT_FALSE(writer.BufferedSince());
  EXPECT_FALSE(writer.Collect(all.substr(0, kWriteChunkBytes - 1), false, 100));
  EXPECT_EQ(buffer.size(), kWriteChunkBytes - 1);
  EXPECT_EQ(writer.FileLength(), 0);
  EXPECT_TRUE(writer.Collect(all.substr(kWriteChunkBytes - 1, 1), false, 200));
  EXPECT_EQ(writer.BufferedSince(), 100u);  // the oldest byte's arrival
  EXPECT_EQ(written(), kWriteChunkBytes);
  EXPECT_TRUE(buffer.empty());
  EXPECT_FALSE(writer.BufferedSince());
  EXPECT_EQ(writer.FileLength(), static_cast<int64_t>(kWriteChunkBytes));

  // A piece larger than the chunk goes out whole; a flush makes a small rest due.
  ASSERT_TRUE(writer.Collect(all.substr(kWriteChunkBytes, kWriteChunkBytes + 10), false, 300));
  EXPECT_EQ(written(), kWriteChunkBytes + 10);
  EXPECT_FALSE(writer.Collect(all.substr(2 * kWriteChunkBytes + 10, 5), false, 400));
  EXPECT_FALSE(writer.Collect("", false, 450));  // nothing arrived: the age stays
  EXPECT_EQ(writer.BufferedSince(), 400u);
  // While it is being written the file can be read, by the player for one.
  EXPECT_EQ(ReadWhole(path), audio.substr(0, 2 * kWriteChunkBytes + 10));
  EXPECT_TRUE(writer.Collect(all.substr(2 * kWriteChunkBytes + 15, 1), true, 500));
  EXPECT_EQ(writer.BufferedSince(), 400u);
  EXPECT_EQ(written(), 6u);
  EXPECT_FALSE(writer.Collect("", true, 600));  // nothing left to write
  writer.Close();
  EXPECT_FALSE(writer.IsOpen());
  EXPECT_EQ(writer.FileLength(), -1);
  EXPECT_EQ(ReadWhole(path), audio.substr(0, 2 * kWriteChunkBytes + 16));
}

TEST(RecordingWriter, EmptiesAnExistingFileAndRefusesWhatCannotBeCreated) {
  testsupport::TempFolder folder;
  const std::string path = folder.File("old.mp3");
  std::string buffer;
  {
    RecordingWriter writer(buffer);
    ASSERT_TRUE(writer.Open(path));
    writer.Collect("old content", true, 0);
    writer.WriteOut();
  }
  RecordingWriter writer(buffer);
  ASSERT_TRUE(writer.Open(path));
  EXPECT_EQ(writer.FileLength(), 0);
  writer.Collect("new", true, 0);
  writer.WriteOut();
  writer.Close();
  EXPECT_EQ(ReadWhole(path), "new");

  EXPECT_FALSE(writer.Open(folder.File("no such folder\\song.mp3")));
  EXPECT_FALSE(writer.IsOpen());
  writer.Collect("dropped", true, 0);
  const RecordingWriter::Outcome outcome = writer.WriteOut();
  EXPECT_EQ(outcome.written, 0u);
  EXPECT_EQ(outcome.lost, 7u);
  EXPECT_TRUE(buffer.empty());
}

TEST(RecordingWriter, WhatTheSystemRefusesIsToldAsLost) {
  // The system takes at most `takes` bytes a call; after `before` bytes it takes what is left
  // of them and then fails the call (the disk full, the file gone), or it succeeds without
  // taking anything, which ends the writing as well.
  const struct {
    DWORD takes;
    size_t before;
    bool fails;
    size_t written;
  } cases[] = {
      {1 << 20, 0, true, 0},        {1 << 20, 0, false, 0},        {4096, 10000, true, 10000},
      {4096, 10000, false, 10000},  {1 << 20, 10000, true, 10000}, {4096, 8192, true, 8192},
      {4096, 1 << 20, true, 70000},
  };
  const std::string audio = testsupport::NoiseBytes(70000, 5);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.takes) + " " + std::to_string(c.before) +
                 (c.fails ? " fails" : " takes nothing"));
    testsupport::TempFolder folder;
    const std::string path = folder.File("song.mp3");
    std::string buffer;
    RecordingWriter writer(buffer);
    ASSERT_TRUE(writer.Open(path));
    size_t sent = 0;
    writer.SetFileWrite([&](HANDLE file, std::string_view bytes, DWORD& done) {
      const size_t room = c.before - sent;
      const DWORD count = static_cast<DWORD>(std::min<size_t>({bytes.size(), c.takes, room}));
      done = 0;
      if (count > 0 && !WriteFile(file, bytes.data(), count, &done, nullptr)) return false;
      sent += done;
      return sent < c.before || !c.fails;
    });
    ASSERT_TRUE(writer.Collect(audio, true, 0));
    const RecordingWriter::Outcome outcome = writer.WriteOut();
    EXPECT_EQ(outcome.written, c.written);
    EXPECT_EQ(outcome.lost, audio.size() - c.written);
    EXPECT_TRUE(buffer.empty());
    EXPECT_TRUE(ReadWhole(path) == audio.substr(0, c.written));
  }
}

}  // namespace
}  // namespace sarvinel
