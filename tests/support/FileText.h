#pragma once
// Whole-file helpers for tests, byte for byte.
#include <string>

namespace testsupport {

bool FileExists(const std::string& path);
// A missing file reads as empty.
std::string ReadFileText(const std::string& path);
void WriteFileText(const std::string& path, const std::string& bytes);
// A file of tests/fixtures, whole.
std::string ReadFixture(const std::string& name);

}  // namespace testsupport
