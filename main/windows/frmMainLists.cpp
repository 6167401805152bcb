// The station box, the title-list check box and the editor commands of the main window.
#include "main/windows/AppSettings.h"
#include "main/windows/Lists.h"
#include "main/windows/frmMain.h"

namespace sarvinel {

void frmMain::ConnectListHandlers() {
  cboStations.Click = [this] { cboStations_Click(); };
  ckUseTitleList.Click = [this] { ckUseTitleList_Click(); };
  Label6.Click = [this] { Label6_Click(); };
  btEdit.Click = [this] { btEdit_Click(); };
}

void frmMain::LoadLists() {
  const std::string stored = ReadAppSetting(kLastStationSetting, "");
  ListFiles lists = ReadListFiles(stored);

  if (!lists.stations) {
    cboStations.SetText(kStationListMissing);
    cboStations.SetEnabled(false);
  } else {
    session.stationUrls = std::move(lists.stations->urls);
    for (const std::string& name : lists.stations->names) cboStations.AddItem(name);
    // Selecting raises cboStations_Click, which takes the station's address.
    if (lists.stations->chosen >= 0) cboStations.SetListIndex(lists.stations->chosen);
  }

  session.titlePatterns.clear();
  if (!lists.titles) {
    // Without a list the filter cannot be switched on.
    ckUseTitleList.SetEnabled(false);
    ckUseTitleList.SetValue(false);
  } else {
    session.titlePatterns = std::move(*lists.titles);
    // A running session keeps its filter switched on: the box is disabled only because the
    // session locks it, and the new patterns apply to the titles still to come.
  }
}

void frmMain::cboStations_Click() {
  const int index = cboStations.ListIndex();
  if (index >= 0 && static_cast<size_t>(index) < session.stationUrls.size()) {
    session.streamUrl = StreamUrlOf(session.stationUrls[index]);
  }
}

void frmMain::ckUseTitleList_Click() {
  // The filter can only stay on while there is a pattern to filter by.
  if (session.titlePatterns.empty()) ckUseTitleList.SetValue(false);
}

void frmMain::Label6_Click() { EditList(kTitleListFile); }

void frmMain::btEdit_Click() { EditList(kStationListFile); }

void frmMain::EditList(const char* fileName) {
  if (const auto editor = StartListEditor(hWnd(), ListFilePath(fileName))) WaitForEditor(*editor);
}

void frmMain::WaitForEditor(const EditorProcess& editor) {
  // The window may have closed while the editor ran; then there is nothing to fill.
  if (!WaitForEditorToEnd(editor, hWnd())) return;
  cboStations.Clear();
  LoadLists();
}

}  // namespace sarvinel
