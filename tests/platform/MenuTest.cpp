/*
 * Builds a tray menu tree on a test form, then checks that items are found by name and how a popup
 * is built from the tree. Popups are answered by a hook installed for testing, so no real menu
 * waits for a click. The hook reads the built menu handle and returns the item to choose, and that
 * item's Click handler then runs.
 */
#include <gtest/gtest.h>

#include "platform/Menu.h"
#include "tests/platform/TestForm.h"

using namespace platform;

namespace {

// A form with a hidden tray menu, as the main window has one.
class TrayForm : public TestForm {
 public:
  // Each item's first argument is its parent, either the form or another item; mnuBalloons has two
  // children, so it becomes a submenu.
  MenuItem mnuTray{*this, "mnuTray", "TrayMenu"};
  MenuItem mnuDefault{mnuTray, "mnuDefault", "Restore"};
  MenuItem mnusep0{mnuTray, "mnusep0", "-"};
  MenuItem mnuKill{mnuTray, "mnuKill", "Discard Current Title"};
  MenuItem mnuBalloons{mnuTray, "mnuBalloons", "Balloons"};
  MenuItem mnuSuppBalloons{mnuBalloons, "mnuSuppBalloons", "Suppress"};
  MenuItem mnuEnaBallons{mnuBalloons, "mnuEnaBallons", "Enable"};
  MenuItem mnuExit{mnuTray, "mnuExit", "Exit"};

  TrayForm() {
    mnuTray.SetVisible(false);
    mnuKill.SetVisible(false);
    mnuEnaBallons.SetChecked(true);
    mnuExit.SetEnabled(false);
  }
};

// Installs the answerer for its scope and puts an empty one back when destroyed, so a later popup
// is not answered by a lambda that captured this test's locals.
struct PopupAnswers {
  explicit PopupAnswers(PopupMenuAnswerer answerer) {
    SetPopupMenuAnswererForTesting(std::move(answerer));
  }
  ~PopupAnswers() { SetPopupMenuAnswererForTesting({}); }
};

std::string ItemText(HMENU menu, int position) {
  char text[64] = {};
  GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
  return text;
}

}  // namespace

TEST(Menu, ItemsAreFoundByName) {
  TrayForm form;
  EXPECT_EQ(form.FindMenu("mnuTray"), &form.mnuTray);
  EXPECT_EQ(form.FindMenu("mnuEnaBallons"), &form.mnuEnaBallons);
  EXPECT_EQ(form.FindMenu("mnuNothing"), nullptr);
  EXPECT_FALSE(form.FindMenu("mnuTray")->Visible());
  EXPECT_TRUE(form.mnusep0.IsSeparator());
}

TEST(Menu, HiddenMenuPopsUpWithTheDefaultItemBoldAndHiddenItemsLeftOut) {
  TrayForm form;
  form.ShowAndPaint();
  int restores = 0, exits = 0;
  form.mnuDefault.Click = [&] { ++restores; };
  form.mnuExit.Click = [&] { ++exits; };

  std::vector<std::string> captions;
  UINT defaultId = 0, enableState = 0, exitState = 0;
  HWND owner = nullptr;
  {
    PopupAnswers answers([&](const PopupMenuRequest& request) -> MenuItem* {
      owner = request.owner;
      for (int i = 0; i < GetMenuItemCount(request.menu); ++i) {
        captions.push_back(ItemText(request.menu, i));
      }
      defaultId = GetMenuDefaultItem(request.menu, FALSE, 0);
      // The submenu sits at position 2 because the hidden mnuKill is left out, leaving Restore,
      // separator, Balloons and Exit.
      HMENU balloons = GetSubMenu(request.menu, 2);
      enableState = GetMenuState(balloons, form.mnuEnaBallons.CommandId(), MF_BYCOMMAND);
      exitState = GetMenuState(request.menu, form.mnuExit.CommandId(), MF_BYCOMMAND);
      return &form.mnuDefault;
    });
    EXPECT_TRUE(form.PopupMenu(form.mnuTray, &form.mnuDefault));
  }
  EXPECT_EQ(owner, form.hWnd());
  // The separator reads as an empty caption, and Exit still appears even though it is disabled.
  EXPECT_EQ(captions, (std::vector<std::string>{"Restore", "", "Balloons", "Exit"}));
  EXPECT_EQ(defaultId, form.mnuDefault.CommandId());
  EXPECT_TRUE(enableState & MF_CHECKED);
  EXPECT_TRUE(exitState & MF_GRAYED);
  EXPECT_EQ(restores, 1);

  // Without a default item none is bold; a dismissed menu runs nothing.
  {
    PopupAnswers answers([&](const PopupMenuRequest& request) -> MenuItem* {
      defaultId = GetMenuDefaultItem(request.menu, FALSE, 0);
      return nullptr;
    });
    EXPECT_FALSE(form.PopupMenu(form.mnuTray));
  }
  // GetMenuDefaultItem gives -1 when no item is default; an answerer returning nullptr makes
  // PopupMenu return false and run no Click.
  EXPECT_EQ(defaultId, static_cast<UINT>(-1));
  EXPECT_EQ(restores, 1);
  EXPECT_EQ(exits, 0);
}
