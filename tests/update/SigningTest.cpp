// The maker's signing tool, run as the maker runs it: a key pair, then the signature line of
// a file for its Location, which the update program accepts with the printed public key.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/Files.h"
#include "platform/Handles.h"
#include "tests/support/FileText.h"
#include "tests/support/TempFolder.h"
#include "update/Signature.h"

namespace {

// A run that cannot start returns {}, which keeps exitCode 1 and an empty output, so it reads as a
// failure.
struct ToolRun {
  DWORD exitCode = 1;
  std::string output;
};

// Runs the tool beside this test program with `arguments` and collects what it prints.
ToolRun SignUpdate(const std::string& arguments) {
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string tool(self);
  // The tool is looked for in the folder of this test program: everything up to its last
  // backslash.
  tool = tool.substr(0, tool.find_last_of('\\')) + "\\sign_update.exe";
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return {};
  platform::OwnedHandle reader(readEnd), writer(writeEnd);
  // Only the write end goes to the child; the read end stays with this process.
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = writeEnd;
  startup.hStdError = writeEnd;
  std::string commandLine = "\"" + tool + "\" " + arguments;
  PROCESS_INFORMATION info{};
  // The command line is passed as a writable buffer, as CreateProcess requires, and handle
  // inheritance is on, so the pipe becomes the tool's output.
  if (!CreateProcessA(tool.c_str(), commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                      nullptr, nullptr, &startup, &info))
    return {};
  platform::OwnedHandle process(info.hProcess), thread(info.hThread);
  // The parent's copy of the write end is closed here. Otherwise ReadFile would never see the pipe
  // end after the tool exits, and the loop would block.
  writer.Close();
  ToolRun run;
  char buffer[512];
  DWORD got = 0;
  while (ReadFile(reader.get(), buffer, sizeof buffer, &got, nullptr) && got > 0)
    run.output.append(buffer, got);
  // If the tool is still running after 20 seconds, GetExitCodeProcess reports STILL_ACTIVE, and
  // the exit-code checks then fail.
  WaitForSingleObject(process.get(), 20000);
  GetExitCodeProcess(process.get(), &run.exitCode);
  return run;
}

std::string ValueOf(const std::string& line, const std::string& key) {
  // Reads the key only at the very start of the text it is given. For "UpdatePublicKey=AB12\r\n"
  // it returns "AB12", once the line ends are stripped.
  if (line.rfind(key + "=", 0) != 0) return {};
  std::string value = line.substr(key.size() + 1);
  while (!value.empty() && (value.back() == '\n' || value.back() == '\r')) value.pop_back();
  return value;
}

TEST(SignUpdate, ItsLinesAreWhatTheUpdateProgramVerifies) {
  testsupport::TempFolder folder;
  const std::string keyFile = folder.File("maker.key");
  const ToolRun keygen = SignUpdate("keygen \"" + keyFile + "\"");
  ASSERT_EQ(keygen.exitCode, 0u) << keygen.output;
  const std::string publicKey = ValueOf(keygen.output, "UpdatePublicKey");
  EXPECT_EQ(publicKey.size(), 128u) << keygen.output;
  // A key is never written over.
  const std::string keyText = testsupport::ReadFileText(keyFile);
  // Running keygen on an existing key file fails and leaves the file byte for byte as it was.
  EXPECT_NE(SignUpdate("keygen \"" + keyFile + "\"").exitCode, 0u);
  EXPECT_EQ(testsupport::ReadFileText(keyFile), keyText);

  const std::string file = folder.File("Sarvinel.exe");
  // The length keeps the zero byte; without it, the string would stop after "MZ".
  testsupport::WriteFileText(file, std::string("MZ\0\1new version", 15));
  // The number given, 3, becomes the key of the printed line, "C:3".
  const ToolRun sign = SignUpdate("sign \"" + keyFile + "\" 3 \\Sarvinel.exe \"" + file + "\"");
  ASSERT_EQ(sign.exitCode, 0u) << sign.output;
  const std::string signature = ValueOf(sign.output, "C:3");
  ASSERT_EQ(signature.size(), 128u) << sign.output;

  const platform::OwnedHandle signedFile = platform::OpenFileHeldForReading(file);
  EXPECT_TRUE(updater::IsAuthentic(signedFile.get(), "\\Sarvinel.exe", signature, publicKey));
  // The signature covers the Location as well, so the same file under another Location is refused.
  EXPECT_FALSE(updater::IsAuthentic(signedFile.get(), "\\Stanice.txt", signature, publicKey));
  // The maker may write either in any letter case.
  // Every digit in lower case, or every second one.
  const auto lowered = [](std::string hex, bool everySecond) {
    // Starting at index 1 with a step of 2 lowers only the odd positions, so "ABCD" becomes
    // "AbCd".
    for (size_t i = everySecond ? 1 : 0; i < hex.size(); i += everySecond ? 2 : 1)
      hex[i] = static_cast<char>(tolower(static_cast<unsigned char>(hex[i])));
    return hex;
  };
  const struct {
    const char* what;
    std::string key, signature;
  } spellings[] = {
      {"a lower-case key", lowered(publicKey, false), signature},
      {"a lower-case signature", publicKey, lowered(signature, false)},
      {"both in mixed case", lowered(publicKey, true), lowered(signature, true)},
  };
  for (const auto& spelling : spellings) {
    SCOPED_TRACE(spelling.what);
    // Guards against hex with no letters, which lowering would leave unchanged so that the case
    // tolerance went untested.
    ASSERT_NE(spelling.key + spelling.signature, publicKey + signature);
    EXPECT_TRUE(
        updater::IsAuthentic(signedFile.get(), "\\Sarvinel.exe", spelling.signature, spelling.key));
  }
  // The number 0 is refused.
  EXPECT_NE(SignUpdate("sign \"" + keyFile + "\" 0 \\Sarvinel.exe \"" + file + "\"").exitCode, 0u);

  // A Location that the update program would never offer is not signed: the item would never
  // appear.
  for (const char* location : {"\\..\\Sarvinel.exe", "Sarvinel.exe", "\\sub\\..\\..\\x.exe",
                               "\\nul.txt", "\\x.exe:stream"}) {
    SCOPED_TRACE(location);
    const ToolRun refused =
        SignUpdate("sign \"" + keyFile + "\" 3 \"" + location + "\" \"" + file + "\"");
    // Each refusal exits with code exactly 1, prints no signature line, and names the rejected
    // Location in its output.
    EXPECT_EQ(refused.exitCode, 1u) << refused.output;
    EXPECT_EQ(refused.output.find("C:3="), std::string::npos) << refused.output;
    EXPECT_NE(refused.output.find(location), std::string::npos) << refused.output;
  }
}

}  // namespace
