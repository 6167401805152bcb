/*
 * These tests check that GetSetting and SaveSetting store texts by program, section and key, and
 * that a missing one gives the default. ScopedSettings moves the storage to a key of its own under
 * HKEY_CURRENT_USER, returned by Root(). Leaving the scope removes that key, and SettingsRoot() is
 * "Software" again.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/Settings.h"
#include "tests/support/ScopedSettings.h"

using namespace platform;

TEST(Settings, StoredTextsComeBackAndMissingOnesGiveTheDefault) {
  testsupport::ScopedSettings scope;
  // Missing with a default gives the default; missing without one gives "".
  EXPECT_EQ(GetSetting("Sarvinel", "Tesvora", "Pravila", "Ne"), "Ne");
  EXPECT_EQ(GetSetting("Sarvinel", "Tesvora", "Zadnja stanica"), "");

  ASSERT_TRUE(SaveSetting("Sarvinel", "Tesvora", "Pravila", "Da"));
  ASSERT_TRUE(SaveSetting("Sarvinel", "Tesvora", "Zadnja stanica", ""));
  EXPECT_EQ(GetSetting("Sarvinel", "Tesvora", "Pravila", "Ne"), "Da");
  // An empty stored text is a value, not a missing one.
  EXPECT_EQ(GetSetting("Sarvinel", "Tesvora", "Zadnja stanica", "x"), "");
  // A different key, section or program name each miss, so each gives its default.
  EXPECT_EQ(GetSetting("Sarvinel", "Tesvora", "Popup Baloni", "Da"), "Da");
  EXPECT_EQ(GetSetting("Sarvinel", "Other", "Pravila", "Ne"), "Ne");
  EXPECT_EQ(GetSetting("update", "Tesvora", "Pravila", "Ne"), "Ne");

  // Saving again replaces the stored text.
  ASSERT_TRUE(SaveSetting("Sarvinel", "Tesvora", "Pravila", "Ne"));
  EXPECT_EQ(GetSetting("Sarvinel", "Tesvora", "Pravila", "Da"), "Ne");

  // The test's texts stay under the test's own key.
  HKEY key = nullptr;
  // Values live at the scope's root, then the program, then the section.
  const std::string stored = scope.Root() + "\\Sarvinel\\Tesvora";
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, stored.c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
  RegCloseKey(key);
}

TEST(Settings, TheScopeLeavesNothingBehind) {
  std::string root;
  {
    testsupport::ScopedSettings scope;
    root = scope.Root();
    EXPECT_TRUE(SaveSetting("Sarvinel", "Tesvora", "Radi u Tray", "Da"));
  }
  EXPECT_EQ(SettingsRoot(), "Software");
  HKEY key = nullptr;
  // The key the scope used no longer exists.
  EXPECT_NE(RegOpenKeyExA(HKEY_CURRENT_USER, root.c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
}
