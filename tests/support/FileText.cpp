/*
 * Reads and writes whole files in binary mode, so line endings are neither added nor removed. A
 * file that cannot be opened reads as empty; writing truncates any earlier content; fixtures are
 * read from under TEST_FIXTURES_DIR.
 */
#include "tests/support/FileText.h"

#include <windows.h>

#include <fstream>
#include <iterator>

namespace testsupport {

bool FileExists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string ReadFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileText(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string ReadFixture(const std::string& name) {
  return ReadFileText(std::string(TEST_FIXTURES_DIR) + "/" + name);
}

}  // namespace testsupport
