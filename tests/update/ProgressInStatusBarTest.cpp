// A progress bar shown in a panel of a real status bar.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include "platform/CommonProgressBar.h"
#include "platform/StatusBar.h"
#include "tests/platform/TestForm.h"
#include "update/modProgressInStatusBar.h"

TEST(ProgressInStatusBar, BarIsCentredOnThePanelWidenedToFitIt) {
  platform::StatusBar status;
  platform::CommonProgressBar bar;
  TestForm form([&](TestForm& f) {
    ASSERT_TRUE(status.Create(f, {0, 2550, 4500, 330}));
    status.AddPanel(1200);
    status.AddPanel(300);
    status.AddPanel(1500);
    bar.SetVisible(false);
    ASSERT_TRUE(bar.Create(f, {300, 300, 1500, 180}));
    bar.SetValue(40);
  });
  form.ShowAndPaint();

  updater::ShowProgressInStatusBar(bar, status, 2);
  EXPECT_EQ(status.PanelWidth(2), 1500 + 15);
  EXPECT_EQ(GetParent(bar.hWnd()), status.hWnd());
  EXPECT_TRUE(IsWindowVisible(bar.hWnd()));
  EXPECT_EQ(bar.Value(), 0);

  // Centred on the panel as the status bar reports it now, which the old width would miss.
  RECT panel{};
  SendMessageA(status.hWnd(), SB_GETRECT, 1, reinterpret_cast<LPARAM>(&panel));
  RECT placed{};
  GetWindowRect(bar.hWnd(), &placed);
  MapWindowPoints(nullptr, status.hWnd(), reinterpret_cast<POINT*>(&placed), 2);
  EXPECT_EQ(placed.right - placed.left, 100);
  EXPECT_EQ(placed.bottom - placed.top, 12);
  EXPECT_NEAR((placed.left + placed.right) / 2.0, (panel.left + panel.right) / 2.0, 1.0);
  EXPECT_NEAR((placed.top + placed.bottom) / 2.0, (panel.top + panel.bottom) / 2.0, 1.0);

  // A panel number that names no panel changes nothing.
  updater::ShowProgressInStatusBar(bar, status, 4);
  EXPECT_EQ(status.PanelWidth(3), 1500);
}

TEST(ProgressInStatusBar, PanelRectangleIsTakenIntoTwipsBeforeCentring) {
  // The panel from (100, 2) to (300, 20) pixels has its centre at (200, 11) pixels.
  const platform::Place place = updater::CentredOnPanel(RECT{100, 2, 300, 20}, 1500, 255);
  EXPECT_EQ(place.left, 3000 - 750);
  EXPECT_EQ(place.top, 38);  // 165 - 127.5, a half going to the even neighbour
  EXPECT_EQ(place.width, 1500);
  EXPECT_EQ(place.height, 255);
}
