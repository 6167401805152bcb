/*
 * These tests check that a named InstanceMutex held twice reports the first holder, that the name
 * is free once both are gone, and that the program's own mark is not counted as another instance.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/SingleInstance.h"

using namespace platform;

TEST(SingleInstance, TheSecondHolderOfANameSeesTheFirst) {
  // The process id keeps the name apart from that of any other test process.
  const std::string name = "SarvinelTest" + std::to_string(GetCurrentProcessId());
  {
    InstanceMutex first(name);
    EXPECT_FALSE(first.OtherInstanceRunning());
    InstanceMutex second(name);
    EXPECT_TRUE(second.OtherInstanceRunning());
  }
  InstanceMutex again(name);
  EXPECT_FALSE(again.OtherInstanceRunning());
}

TEST(SingleInstance, TheProgramsOwnMarkDoesNotCountAsAnotherInstance) {
  EXPECT_FALSE(AnotherInstanceRunning());
  // A second call must still see only the program's own mark.
  EXPECT_FALSE(AnotherInstanceRunning());
}
