#pragma once
// The station list "Stanice.txt" and the title list "Naslovi.txt": two text files in the program
// folder that the user edits with the system's text editor and the program only reads.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "main/capture/TitlePattern.h"

namespace sarvinel {

inline constexpr char kStationListFile[] = "Stanice.txt";
inline constexpr char kTitleListFile[] = "Naslovi.txt";

// Shown in the disabled station box when the station list cannot be opened.
inline constexpr char kStationListMissing[] = "Stanice.txt file se ne nalazi u mapi";

// The stations in file order: display names (the station box's items) and addresses as written
// in the file, trimmed, at the same index.
struct StationTable {
  std::vector<std::string> names;
  std::vector<std::string> urls;
  // The item to select after loading; -1 when there are no stations.
  int chosen = -1;
};

// A list file as read: its bytes, and whether the reading reached the end of the file.
struct ListFileText {
  std::string bytes;
  bool complete = true;
};

// Full path of a list file in the program folder.
std::string ListFilePath(const char* fileName);

// Reads a list file through a handle of its own; nothing when it cannot be opened. A read error
// in the middle ends the reading with what was read so far.
std::optional<ListFileText> ReadListFile(const std::string& path);

// The lines of a list file: a line ends at a carriage return, which may be followed by a line
// feed; a line feed on its own stays in the line. When the reading broke off, the unfinished
// last line is left out.
std::vector<std::string> ListLines(const ListFileText& file);

// The stations of "Stanice.txt" and the station to select: the last one whose display name is
// `storedStation` ("Zadnja stanica"); with nothing stored, the last one marked with "*"; else
// the first.
StationTable ParseStationList(const std::vector<std::string>& lines,
                              std::string_view storedStation);

// The patterns of "Naslovi.txt".
TitlePatternList ParseTitleList(const std::vector<std::string>& lines);

// The address that a session connects to: the station's address without any space.
std::string StreamUrlOf(std::string_view stationUrl);

// Both lists as found in the program folder; a list that cannot be opened is absent.
struct ListFiles {
  std::optional<StationTable> stations;
  std::optional<TitlePatternList> titles;
};
ListFiles ReadListFiles(std::string_view storedStation);

}  // namespace sarvinel
