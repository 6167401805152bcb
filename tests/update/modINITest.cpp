// Writing the update program's INI files: a value that cannot be written changes nothing for the
// caller and is reported rather than dropped.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/CaughtExceptions.h"
#include "tests/support/CaughtExceptions.h"
#include "tests/support/FileText.h"
#include "tests/support/TempFolder.h"
#include "update/modINI.h"

namespace {

TEST(modINI, AWriteOrRemovalThatFailsIsReported) {
  testsupport::TempFolder folder;
  const std::string file = folder.File("settings.cfg");
  updater::WriteINI("UpdateDate", "date", "1", file);
  updater::RemoveINI("UpdateDate", "date", file);
  EXPECT_EQ(updater::ReadINI("UpdateDate", "date", file), "");

  // A file in a folder that does not exist can be neither made nor changed.
  const std::string nowhere = folder.File("missing\\settings.cfg");
  const struct {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"writing", [&] { updater::WriteINI("UpdateDate", "date", "2", nowhere); }},
      {"removing", [&] { updater::RemoveINI("UpdateDate", "date", nowhere); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const uint64_t before = platform::FailureCount();
    c.change();
    EXPECT_EQ(platform::FailureCount(), before + 1);
    EXPECT_NE(platform::LastFailure().find(c.what), std::string::npos) << platform::LastFailure();
  }
  EXPECT_FALSE(testsupport::FileExists(nowhere));
  testsupport::AcceptFailures();
}

}  // namespace
