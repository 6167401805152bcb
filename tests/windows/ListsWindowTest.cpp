// The lists on the main window: the station box and streamUrl as the files and the stored
// station give them, the title-list check box, and the editor road with its reload.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "main/windows/Lists.h"
#include "main/windows/frmMain.h"
#include "platform/MessagePump.h"
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"
#include "tests/support/IcyServer.h"
#include "tests/support/ScopedSettings.h"
#include "tests/windows/ListsTestSupport.h"

namespace {

using sarvinel::frmMain;
using sarvinel::kStationListFile;
using sarvinel::kStationListMissing;
using sarvinel::kTitleListFile;
using sarvinel::testing::ActionWindow;
using sarvinel::testing::ChildProcesses;
using sarvinel::testing::EndProcess;
using sarvinel::testing::ListsTestFolder;
using sarvinel::testing::MainWindowCaption;

constexpr DWORD kWaitMs = 30000;

std::vector<std::string> Items(const platform::ComboBox& box) {
  std::vector<std::string> items;
  for (int i = 0; i < box.ListCount(); ++i) items.push_back(box.List(i));
  return items;
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class ListsOnTheWindow : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(window.Load()); }
  void TearDown() override {
    if (window.session.isRecording) window.btRun_Click();
    for (DWORD editor : ChildProcesses(sarvinel::kListEditorProgram)) EndProcess(editor);
    window.Destroy();
  }

  void StoreStation(const std::string& name) {
    EXPECT_TRUE(platform::SaveSetting(platform::ProgramName(), "Tesvora", "Zadnja stanica", name));
  }
  // Reads the lists into the window the way a reload does, with an empty station box.
  void Reload() {
    window.cboStations.Clear();
    window.LoadLists();
  }

  // Every load selects a station; counting the selections counts the loads.
  void CountReloads(int& reloads) {
    window.cboStations.Click = [this, &reloads, select = window.cboStations.Click] {
      ++reloads;
      select();
    };
  }

  ListsTestFolder folder;
  testsupport::ScopedSettings settings;
  frmMain window;
};

TEST_F(ListsOnTheWindow, StationBoxAndStreamUrlFollowTheFileAndTheStoredStation) {
  const std::string file =
      "http://a.example|Alpha\r\n*http://b.example : 8000|Beta\r\n"
      "http://c.example|Gamma\r\n";
  const struct {
    const char* stored;
    int index;
    const char* streamUrl;
  } cases[] = {
      {nullptr, 1, "http://b.example:8000"},
      {"Gamma", 2, "http://c.example"},
      // What the box said when the file was missing at the last exit matches nothing.
      {kStationListMissing, 0, "http://a.example"},
  };
  folder.Write(kStationListFile, file);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "(nothing stored)");
    if (c.stored) StoreStation(c.stored);
    window.session.streamUrl.clear();
    Reload();
    EXPECT_EQ(Items(window.cboStations), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(window.session.stationUrls,
              (std::vector<std::string>{"http://a.example", "http://b.example : 8000",
                                        "http://c.example"}));
    EXPECT_EQ(window.cboStations.ListIndex(), c.index);
    EXPECT_EQ(window.session.streamUrl, c.streamUrl);
    EXPECT_TRUE(window.cboStations.Enabled());
  }

  // Choosing another item takes its address; typing selects nothing and keeps it.
  window.cboStations.SetListIndex(1);
  EXPECT_EQ(window.session.streamUrl, "http://b.example:8000");
  window.cboStations.SetText("http://typed.example");
  EXPECT_EQ(window.session.streamUrl, "http://b.example:8000");
}

TEST_F(ListsOnTheWindow, StationFileWithoutUsableLinesLeavesTheBoxEmptyAndEnabled) {
  folder.Write(kStationListFile, "; nothing here\r\nabcd\r\n");
  window.session.streamUrl = "http://before.example";
  Reload();
  EXPECT_EQ(window.cboStations.ListCount(), 0);
  EXPECT_EQ(window.cboStations.ListIndex(), -1);
  EXPECT_TRUE(window.cboStations.Enabled());
  EXPECT_EQ(window.session.streamUrl, "http://before.example");
}

TEST_F(ListsOnTheWindow, MissingStationFileIsToldInTheBoxAndTitlesAreStillRead) {
  folder.Write(kStationListFile, "http://a.example|Alpha\r\n");
  folder.Write(kTitleListFile, "Artist*\r\n");
  Reload();
  ASSERT_EQ(window.session.streamUrl, "http://a.example");

  folder.Remove(kStationListFile);
  Reload();
  EXPECT_EQ(window.cboStations.Text(), kStationListMissing);
  EXPECT_EQ(window.cboStations.ListCount(), 0);
  EXPECT_FALSE(window.cboStations.Enabled());
  // The address chosen before stays for the next session.
  EXPECT_EQ(window.session.streamUrl, "http://a.example");
  EXPECT_EQ(window.session.titlePatterns, sarvinel::TitlePatternList{"artist*"});
  EXPECT_TRUE(window.ckUseTitleList.Enabled());
  window.ckUseTitleList.SetValue(true);
  EXPECT_TRUE(window.ckUseTitleList.Value());

  // A reload that finds the file again does not enable the box.
  folder.Write(kStationListFile, "http://b.example|Beta\r\n");
  Reload();
  EXPECT_EQ(Items(window.cboStations), std::vector<std::string>{"Beta"});
  EXPECT_FALSE(window.cboStations.Enabled());
}

TEST_F(ListsOnTheWindow, MissingTitleFileDisablesAndUnchecksTheFilter) {
  folder.Write(kStationListFile, "http://a.example|Alpha\r\n");
  folder.Write(kTitleListFile, "Artist*\r\n");
  Reload();
  window.ckUseTitleList.SetValue(true);
  ASSERT_TRUE(window.ckUseTitleList.Value());

  folder.Remove(kTitleListFile);
  Reload();
  EXPECT_FALSE(window.ckUseTitleList.Enabled());
  EXPECT_FALSE(window.ckUseTitleList.Value());
  EXPECT_TRUE(window.session.titlePatterns.empty());
  EXPECT_EQ(Items(window.cboStations), std::vector<std::string>{"Alpha"});
  EXPECT_TRUE(window.cboStations.Enabled());
}

TEST_F(ListsOnTheWindow, TitleListOfCommentsOnlyCannotStayChecked) {
  folder.Write(kTitleListFile, "; Artist*\r\n;Other\r\n");
  Reload();
  EXPECT_TRUE(window.ckUseTitleList.Enabled());
  window.ckUseTitleList.SetValue(true);
  EXPECT_FALSE(window.ckUseTitleList.Value());
}

// Label6 starts the editor on the title list; while it runs, the window works and a session
// starts; when the editor ends, the lists are read again once, and the session keeps its
// connection and its file.
TEST_F(ListsOnTheWindow, EditorRoadReloadsTheListsOnceAndLeavesTheSessionAlone) {
  testsupport::IcyServer server;
  server.Play(testsupport::IcyScript().Headers({{"icy-br", "128"}}).Gate().Audio("after"));
  folder.Write(kStationListFile, "*" + server.Url("/live") + "|Loopback\r\n");
  folder.Write(kTitleListFile, "Artist*\r\n");
  Reload();
  window.ckUseTitleList.SetValue(true);
  window.optAllInOneFile.SetValue(true);
  const std::string single = folder.File("single.mp3");
  window.txtSave.SetText(single);

  int reloads = 0;
  CountReloads(reloads);

  ActionWindow actions;
  std::string editorCaption;
  int32_t fileDuringWait = 0;
  actions.Post([&] {
    const std::vector<DWORD> editors = ChildProcesses(sarvinel::kListEditorProgram);
    ASSERT_EQ(editors.size(), 1u);
    editorCaption = MainWindowCaption(editors[0], kTitleListFile);
    window.btRun_Click();
    ASSERT_TRUE(window.session.isRecording);
    fileDuringWait = window.session.recordingFile;
    folder.Write(kStationListFile,
                 "http://other.example|Other\r\n*http://new.example : 80|New\r\n");
    folder.Write(kTitleListFile, "Song?\r\n");
    EndProcess(editors[0]);
  });
  window.Label6_Click();

  EXPECT_NE(editorCaption.find(kTitleListFile), std::string::npos) << editorCaption;
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(Items(window.cboStations), (std::vector<std::string>{"Other", "New"}));
  EXPECT_EQ(window.session.streamUrl, "http://new.example:80");
  EXPECT_EQ(window.session.titlePatterns, sarvinel::TitlePatternList{"song?"});
  // The running session's filter stays on with the new patterns.
  EXPECT_TRUE(window.ckUseTitleList.Value());

  ASSERT_TRUE(window.session.isRecording);
  EXPECT_NE(fileDuringWait, 0);
  EXPECT_EQ(window.session.recordingFile, fileDuringWait);
  server.Release();
  EXPECT_TRUE(platform::WaitPumpingUntil(
      [&] { return window.session.packetCount >= 1 && window.session.headersDone; }, kWaitMs));
  EXPECT_TRUE(server.WaitForScriptEnd());
  platform::WaitPumpingUntil([&] { return window.session.sessionBytes >= 5; }, kWaitMs);
  window.btRun_Click();
  EXPECT_EQ(FileBytes(single), "after");
  EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(ListsOnTheWindow, EditorStartedDuringTheWaitIsWaitedForInsideAndEachWaitReloadsOnce) {
  folder.Write(kStationListFile, "http://a.example|Alpha\r\n");
  folder.Write(kTitleListFile, "Artist*\r\n");
  Reload();
  int reloads = 0;
  CountReloads(reloads);

  ActionWindow actions;
  int reloadsWhenInnerEnded = -1;
  actions.Post([&] {
    // The inner wait runs this one; the outer editor ends first but is noticed later.
    actions.Post([&] {
      for (DWORD editor : ChildProcesses(sarvinel::kListEditorProgram)) EndProcess(editor);
    });
    window.btEdit_Click();
    reloadsWhenInnerEnded = reloads;
  });
  window.Label6_Click();
  EXPECT_EQ(reloadsWhenInnerEnded, 1);
  EXPECT_EQ(reloads, 2);
  EXPECT_EQ(Items(window.cboStations), std::vector<std::string>{"Alpha"});
}

}  // namespace
