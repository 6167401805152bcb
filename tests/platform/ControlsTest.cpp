/*
 * Drives the platform controls on a test form by calling their setters and by sending the window
 * messages that a user's typing, clicking or picking would produce. It then checks what the
 * controls report and which events they raise. Together the tests pin down when Change, Click and
 * Validate fire: only for a real change of value, and for changes from code as well as from the
 * user, except where a lock holds back the user. They also check how containers parent and hide
 * their children, and how ZOrder decides which sibling lies on top.
 */
#include <gtest/gtest.h>

#include "platform/Controls.h"
#include "tests/platform/TestForm.h"
#include "tests/support/Foreground.h"

using namespace platform;

namespace {

// What the edit control gets when the user types a character.
void Type(HWND edit, const std::string& text) {
  // The cast to unsigned char keeps a character above 127 from widening to a negative WPARAM. An
  // lParam of 1 is a repeat count of one.
  for (char c : text) SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 1);
}

// The list of a combo box tells its parent that the user picked an item.
void UserPicks(ComboBox& box, int index) {
  // CB_SETCURSEL alone sends no notification, so the CBN_SELCHANGE the list would send is
  // delivered to the parent by hand, with control id 0.
  SendMessageA(box.hWnd(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  SendMessageA(GetParent(box.hWnd()), WM_COMMAND, MAKEWPARAM(0, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(box.hWnd()));
}

}  // namespace

TEST(TextBox, ChangeComesForEveryNewTextByProgramOrUser) {
  TextBox box;
  TestForm form([&](TestForm& f) { EXPECT_TRUE(box.Create(f, {150, 150, 3000, 300})); });
  form.ShowAndPaint();
  std::vector<std::string> seen;
  box.Change = [&] { seen.push_back(box.Text()); };
  // The same text set twice gives one Change, and the typed "x" gives the second, so seen holds
  // exactly two entries.
  box.SetText("C:\\Apps\\Snimci\\Snimak.mp3");
  box.SetText("C:\\Apps\\Snimci\\Snimak.mp3");
  box.SetSelStart(static_cast<int>(box.Text().size()));
  Type(box.hWnd(), "x");
  EXPECT_EQ(seen, (std::vector<std::string>{"C:\\Apps\\Snimci\\Snimak.mp3",
                                            "C:\\Apps\\Snimci\\Snimak.mp3x"}));
}

TEST(TextBox, LockedAndMaximumLengthStopTheUserButNotTheProgram) {
  TextBox box;
  TestForm form([&](TestForm& f) {
    // The maximum length is set before Create, so it must carry over to the window when it is
    // made.
    box.SetMaxLength(5);
    EXPECT_TRUE(box.Create(f, {150, 150, 3000, 300}));
  });
  form.ShowAndPaint();
  // Only the first five characters get in: "1234567" becomes "12345".
  Type(box.hWnd(), "1234567");
  EXPECT_EQ(box.Text(), "12345");
  // SetText is not held to the maximum of five, so all 23 characters stay.
  box.SetText("a text longer than five");
  EXPECT_EQ(box.Text(), "a text longer than five");

  box.SetLocked(true);
  box.SetSelStart(0);
  Type(box.hWnd(), "zz");
  // Locked, the box ignores typing, so the text is unchanged.
  EXPECT_EQ(box.Text(), "a text longer than five");
}

TEST(TextBox, SelectionCoversWhatTheProgramAskedFor) {
  TextBox box;
  TestForm form([&](TestForm& f) { EXPECT_TRUE(box.Create(f, {150, 150, 3000, 300})); });
  form.ShowAndPaint();
  box.SetText("100");
  box.SetSelStart(0);
  // Selecting from 0 over the full length (3 for "100") must read back as start 0, length 3.
  box.SetSelLength(static_cast<int>(box.Text().size()));
  EXPECT_EQ(box.SelStart(), 0);
  EXPECT_EQ(box.SelLength(), 3);
  Type(box.hWnd(), "7");  // typing replaces the whole selected text
  EXPECT_EQ(box.Text(), "7");
  // Moving the caret to 1 collapses the selection to length 0.
  box.SetSelStart(1);
  EXPECT_EQ(box.SelStart(), 1);
  EXPECT_EQ(box.SelLength(), 0);
}

TEST(TextBox, ValidateComesWhenTheFocusMovesToAnotherControl) {
  TextBox box;
  CheckBox other;
  TestForm form([&](TestForm& f) {
    EXPECT_TRUE(box.Create(f, {150, 150, 3000, 300}));
    EXPECT_TRUE(other.Create(f, {150, 750, 3000, 300}));
  });
  form.ShowAndPaint();
  int validations = 0;
  // The handler appends ".mp3" when the text does not already end with it, so "C:\snimak" becomes
  // "C:\snimak.mp3" on the first validation.
  box.Validate = [&](bool&) {
    ++validations;
    if (box.Text().size() < 4 || box.Text().substr(box.Text().size() - 4) != ".mp3") {
      box.SetText(box.Text() + ".mp3");
    }
  };
  box.SetText("C:\\snimak");
  // Focus changes only count while the form is the foreground window.
  ASSERT_TRUE(testsupport::MakeForeground(form.hWnd()));
  box.SetFocus();
  // Getting the focus does not validate; only losing it to another control does.
  EXPECT_EQ(validations, 0);
  other.SetFocus();
  EXPECT_EQ(validations, 1);
  EXPECT_EQ(box.Text(), "C:\\snimak.mp3");
  EXPECT_EQ(GetFocus(), other.hWnd());

  // A cancelled validation brings the focus back.
  box.Validate = [&](bool& cancel) {
    ++validations;
    cancel = true;
  };
  box.SetFocus();
  other.SetFocus();
  // The check comes after pumping the queue, so a focus return still waiting in it is seen.
  PumpPendingMessages();
  EXPECT_EQ(validations, 2);
  // Cancelling leaves the box with the focus, and the validation count rises by one, to 2.
  EXPECT_EQ(GetFocus(), box.hWnd());
}

TEST(ComboBox, ItemsSelectionAndText) {
  ComboBox box;
  TestForm form([&](TestForm& f) { EXPECT_TRUE(box.Create(f, {150, 150, 3000, 315})); });
  form.ShowAndPaint();
  EXPECT_EQ(box.ListIndex(), -1);
  box.AddItem("Radio One");
  box.AddItem("Radio Three");
  // Inserting at index 1 puts "Radio Two" between the other two: One, Two, Three.
  box.AddItem("Radio Two", 1);
  EXPECT_EQ(box.ListCount(), 3);
  EXPECT_EQ(box.List(1), "Radio Two");
  // An index past the end or below zero reads as an empty string, not an error.
  EXPECT_EQ(box.List(3), "");
  EXPECT_EQ(box.List(-1), "");

  std::vector<std::string> clicks;
  box.Click = [&] { clicks.push_back(box.Text()); };
  // Index 2 is "Radio Three", the first Click. The repeat and the out-of-range 7 add nothing.
  box.SetListIndex(2);
  box.SetListIndex(2);  // no change, no Click
  box.SetListIndex(7);  // no such item: nothing changes
  EXPECT_EQ(box.ListIndex(), 2);
  UserPicks(box, 0);  // Click sees the text of the item just picked
  EXPECT_EQ(clicks, (std::vector<std::string>{"Radio Three", "Radio One"}));

  // The text differs from "Radio One" in case, and afterwards no item is selected, so ListIndex
  // reads -1.
  box.SetText("radio one");
  EXPECT_EQ(box.Text(), "radio one");
  EXPECT_EQ(box.ListIndex(), -1);
  // Already at -1, so no Click: clicks stays at 2.
  box.SetListIndex(-1);
  EXPECT_EQ(clicks.size(), 2u);

  box.Clear();
  EXPECT_EQ(box.ListCount(), 0);
  EXPECT_EQ(box.Text(), "");
}

TEST(ComboBox, LockedBoxKeepsItsSelection) {
  ComboBox box;
  TestForm form([&](TestForm& f) { EXPECT_TRUE(box.Create(f, {150, 150, 3000, 315})); });
  form.ShowAndPaint();
  box.AddItem("a");
  box.AddItem("b");
  box.SetListIndex(0);
  int clicks = 0;
  box.Click = [&] { ++clicks; };
  // Locked, the box keeps index 0 even though the list reported a pick of 1, and raises no Click.
  box.SetLocked(true);
  UserPicks(box, 1);
  EXPECT_EQ(box.ListIndex(), 0);
  EXPECT_EQ(box.Text(), "a");
  EXPECT_EQ(clicks, 0);
}

TEST(OptionButton, ChoosingOneClearsTheOthersOfItsContainerOnly) {
  OptionButton separate, allInOne, minutes, megabytes;
  PictureBox panel;
  TestForm form([&](TestForm& f) {
    EXPECT_TRUE(separate.Create(f, {150, 150, 2400, 300}));
    EXPECT_TRUE(allInOne.Create(f, {150, 450, 2400, 300}));
    // The panel is its own container, so minutes and megabytes form a second group apart from the
    // two options on the form.
    EXPECT_TRUE(panel.Create(f, {150, 900, 3000, 1200}));
    EXPECT_TRUE(minutes.Create(panel, {0, 0, 2400, 300}));
    EXPECT_TRUE(megabytes.Create(panel, {0, 300, 2400, 300}));
  });
  form.ShowAndPaint();
  separate.SetValue(true);
  minutes.SetValue(true);
  EXPECT_TRUE(separate.Value());
  EXPECT_TRUE(minutes.Value());

  std::vector<std::string> events;
  allInOne.Click = [&] { events.push_back("Click"); };
  allInOne.MouseUp = [&](int button, int, int, int) {
    // The release has selected the option by now.
    events.push_back("MouseUp " + std::to_string(button) + (allInOne.Value() ? " on" : " off"));
  };
  // BM_CLICK simulates a press and release, so both Click and MouseUp come.
  SendMessageA(allInOne.hWnd(), BM_CLICK, 0, 0);
  EXPECT_TRUE(allInOne.Value());
  EXPECT_FALSE(separate.Value());
  EXPECT_TRUE(minutes.Value());  // another container, another group
  EXPECT_EQ(SendMessageA(separate.hWnd(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(SendMessageA(allInOne.hWnd(), BM_GETCHECK, 0, 0), BST_CHECKED);

  // Clicking the selected option raises MouseUp again but no Click, giving three events in all.
  SendMessageA(allInOne.hWnd(), BM_CLICK, 0, 0);  // already selected: no second Click
  EXPECT_EQ(events, (std::vector<std::string>{"Click", "MouseUp 1 on", "MouseUp 1 on"}));

  // Setting a value from code clears the other option of the panel group and leaves the form group
  // alone.
  megabytes.SetValue(true);  // from code, too
  EXPECT_FALSE(minutes.Value());
  EXPECT_TRUE(allInOne.Value());
}

TEST(CheckBox, ClickComesWhenTheValueChanges) {
  CheckBox check;
  TestForm form([&](TestForm& f) { EXPECT_TRUE(check.Create(f, {150, 150, 2400, 300})); });
  form.ShowAndPaint();
  std::vector<bool> values;
  check.Click = [&] { values.push_back(check.Value()); };
  // BM_CLICK toggles false to true, the first Click. SetValue(true) changes nothing, and
  // SetValue(false) is the second Click.
  SendMessageA(check.hWnd(), BM_CLICK, 0, 0);
  check.SetValue(true);  // unchanged: no Click
  check.SetValue(false);
  EXPECT_EQ(values, (std::vector<bool>{true, false}));
  EXPECT_EQ(SendMessageA(check.hWnd(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST(CommandButton, AHiddenButtonIsPressedFromCode) {
  CommandButton restart;
  TestForm form([&](TestForm& f) {
    restart.SetVisible(false);
    EXPECT_TRUE(restart.Create(f, {150, 150, 1200, 375}));
  });
  form.ShowAndPaint();
  int clicks = 0;
  restart.Click = [&] { ++clicks; };
  // On a command button, SetValue(true) raises Click and the value falls back to false at once,
  // even while the button is hidden.
  restart.SetValue(true);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(restart.Value());
  restart.SetVisible(true);
  SendMessageA(restart.hWnd(), BM_CLICK, 0, 0);
  EXPECT_EQ(clicks, 2);
}

TEST(Containers, HoldControlsPlacedInsideThemAndHideThemWithThemselves) {
  Frame frame;
  PictureBox panel;
  Label inFrame, onPanel;
  Image image;
  TestForm form([&](TestForm& f) {
    frame.SetCaption("Opcije");
    EXPECT_TRUE(frame.Create(f, {150, 150, 3000, 1500}));
    // A control created on the frame gets the frame's window as its parent.
    EXPECT_TRUE(inFrame.Create(frame, {150, 300, 600, 255}));
    // With no border the panel has no client edge, so its client area starts at its window's
    // corner.
    panel.SetBorder(false);
    panel.SetBackColor(kWindowBackground);
    EXPECT_TRUE(panel.Create(f, {150, 1800, 3000, 900}));
    EXPECT_TRUE(onPanel.Create(panel, {300, 150, 600, 255}));
    EXPECT_TRUE(image.Create(panel, {1500, 150, 210, 210}));
  });
  form.ShowAndPaint();
  EXPECT_EQ(GetParent(inFrame.hWnd()), frame.hWnd());
  EXPECT_EQ(GetParent(onPanel.hWnd()), panel.hWnd());
  RECT r{};
  GetWindowRect(onPanel.hWnd(), &r);
  MapWindowPoints(nullptr, panel.hWnd(), reinterpret_cast<POINT*>(&r), 2);
  // {300, 150} twips at 15 twips a pixel is (20, 10) pixels from the panel's corner.
  EXPECT_EQ(r.left, 20);
  EXPECT_EQ(r.top, 10);
  EXPECT_EQ(GetWindowLongPtrA(panel.hWnd(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);

  EXPECT_TRUE(IsWindowVisible(onPanel.hWnd()));
  // Hiding the container hides the child on screen, while the child's own Visible property stays
  // true.
  panel.SetVisible(false);
  EXPECT_FALSE(IsWindowVisible(onPanel.hWnd()));
  EXPECT_TRUE(onPanel.Visible());

  int clicks = 0;
  image.Click = [&] { ++clicks; };
  // A press and release on the image makes one Click.
  SendMessageA(image.hWnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
  SendMessageA(image.hWnd(), WM_LBUTTONUP, 0, MAKELPARAM(1, 1));
  EXPECT_EQ(clicks, 1);
}

TEST(Controls, ZOrderDecidesWhichControlTheMouseReaches) {
  Label strip, hotSpot;
  TestForm form([&](TestForm& f) {
    EXPECT_TRUE(strip.Create(f, {0, 0, 4500, 600}));
    EXPECT_TRUE(hotSpot.Create(f, {1500, 150, 600, 255}));
  });
  form.ShowAndPaint();
  // (110, 15) pixels lies inside both labels: the strip spans 0..300 by 0..40 and the hot spot
  // 100..140 by 10..27 (1500/15 = 100, 255/15 = 17).
  const POINT inside{110, 15};
  // Made later lies on top.
  EXPECT_EQ(ChildWindowFromPointEx(form.hWnd(), inside, CWP_SKIPINVISIBLE), hotSpot.hWnd());
  // With no argument ZOrder brings the strip to the front; Back sends it behind the hot spot
  // again.
  strip.ZOrder();
  EXPECT_EQ(ChildWindowFromPointEx(form.hWnd(), inside, CWP_SKIPINVISIBLE), strip.hWnd());
  strip.ZOrder(ZOrderPosition::Back);
  EXPECT_EQ(ChildWindowFromPointEx(form.hWnd(), inside, CWP_SKIPINVISIBLE), hotSpot.hWnd());
}

TEST(Controls, ZOrderInsideAHiddenContainerTakesEffectWhenItShows) {
  Frame frame;
  Label first, second, third;
  TestForm form([&](TestForm& f) {
    frame.SetBorder(false);
    frame.SetVisible(false);
    EXPECT_TRUE(frame.Create(f, {150, 150, 1500, 600}));
    for (Label* label : {&first, &second, &third})
      EXPECT_TRUE(label->Create(frame, {0, 0, 600, 255}));
  });
  form.ShowAndPaint();
  // The creation order leaves third, second, first from the top. first to the front gives first,
  // third, second. second to the front gives second, first, third. third to the back leaves it
  // last, which the checks below expect.
  first.ZOrder();
  second.ZOrder();
  third.ZOrder(ZOrderPosition::Back);
  frame.SetVisible(true);
  // In the order they were asked for: the last one brought to the front lies on top.
  HWND top = GetTopWindow(frame.hWnd());
  EXPECT_EQ(top, second.hWnd());
  EXPECT_EQ(GetWindow(top, GW_HWNDNEXT), first.hWnd());
  EXPECT_EQ(GetWindow(top, GW_HWNDLAST), third.hWnd());
  third.ZOrder();
  EXPECT_EQ(GetTopWindow(frame.hWnd()), third.hWnd());
}
