#include "main/windows/WindowPictures.h"

#include <cmath>
#include <numbers>

#include "main/windows/SplashDesign.h"
#include "main/windows/frmAboutDesign.h"
#include "main/windows/frmMainDesign.h"
#include "platform/Canvas.h"

namespace sarvinel {
namespace {

namespace design = frmMainDesign;
using platform::Canvas;
using platform::TextStyle;

// The face's palette.
constexpr COLORREF kTitleTop = RGB(52, 102, 170);
constexpr COLORREF kTitleBottom = RGB(24, 60, 112);
constexpr COLORREF kToolbarTop = RGB(252, 253, 255);
constexpr COLORREF kToolbarShade = RGB(222, 230, 242);
constexpr COLORREF kRule = RGB(168, 184, 206);
constexpr COLORREF kButtonEdge = RGB(150, 170, 200);
constexpr COLORREF kButtonTop = RGB(255, 255, 255);
constexpr COLORREF kButtonBottom = RGB(226, 234, 245);
constexpr COLORREF kBandTop = RGB(228, 237, 249);
constexpr COLORREF kBandBottom = RGB(244, 248, 253);
constexpr COLORREF kBody = RGB(236, 242, 250);
constexpr COLORREF kHeaderTop = RGB(86, 132, 196);
constexpr COLORREF kHeaderBottom = RGB(46, 92, 158);
constexpr COLORREF kPanelEdge = RGB(150, 170, 200);
constexpr COLORREF kTabTop = RGB(228, 235, 246);
constexpr COLORREF kTabBottom = RGB(208, 219, 236);
constexpr COLORREF kSeparator = RGB(218, 226, 238);
constexpr COLORREF kFieldEdge = RGB(170, 186, 208);
constexpr COLORREF kRowEdge = RGB(214, 223, 236);
constexpr COLORREF kNoteFill = RGB(255, 251, 235);
constexpr COLORREF kNoteEdge = RGB(230, 214, 160);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(30, 50, 80);
constexpr COLORREF kMutedInk = RGB(80, 100, 130);
constexpr COLORREF kRecordRed = RGB(220, 40, 40);
constexpr COLORREF kCloseTop = RGB(232, 100, 80);
constexpr COLORREF kCloseBottom = RGB(180, 40, 30);

using frmMainDesign::kProductName;
constexpr const char* kMakerName = "Kelvato";

// Heights of the painted bands, in pixels.
constexpr int kTitleBarHeight = 24;
constexpr int kToolbarBottom = 58;
constexpr int kPanelHeaderHeight = 22;
constexpr int kTabsTop = 37;  // below the panel's top edge
constexpr int kTabsBottom = 62;

// The toolbar's captions, a size below the window's font so that each fits its hot spot.
constexpr double kToolbarPoints = 7.5;

RECT Pixels(const platform::Place& place) { return platform::ToPixels(place); }

RECT Offset(RECT rect, int dx, int dy) {
  OffsetRect(&rect, dx, dy);
  return rect;
}

RECT Inflate(RECT rect, int dx, int dy) {
  InflateRect(&rect, dx, dy);
  return rect;
}

int CentreX(const RECT& rect) { return (rect.left + rect.right) / 2; }
int CentreY(const RECT& rect) { return (rect.top + rect.bottom) / 2; }

TextStyle Style(double points, bool bold, COLORREF colour, const char* face = "Tahoma") {
  TextStyle style;
  style.face = face;
  style.points = points;
  style.bold = bold;
  style.colour = colour;
  return style;
}

constexpr UINT kCentred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
constexpr UINT kLeftCentred = DT_LEFT | DT_VCENTER | DT_SINGLELINE;

// The broadcast sign of the programs' icon: a recording dot between pairs of waves.
void BroadcastSign(Canvas& canvas, int x, int y, int scale, COLORREF waves, COLORREF dot) {
  canvas.Disc(x, y, scale * 2, dot);
  for (int ring = 1; ring <= 2; ++ring) {
    const int radius = scale * (2 + 2 * ring);
    canvas.Arc(x, y, radius, -40, 40, waves, scale);
    canvas.Arc(x, y, radius, 140, 220, waves, scale);
  }
}

void Chevron(Canvas& canvas, int x, int y, bool pointsUp, COLORREF colour) {
  const int rise = pointsUp ? -3 : 3;
  canvas.Line(x - 4, y - rise, x, y + rise, colour, 2);
  canvas.Line(x, y + rise, x + 4, y - rise, colour, 2);
}

// A painted push button under a caption label. The face lies inside the label, so that the whole
// face answers a click; a label sets its caption at its top, so the face leaves out the label's
// last rows to keep the caption in its middle.
void PushButton(Canvas& canvas, const platform::Place& label) {
  RECT face = Pixels(label);
  face.bottom -= 2;
  canvas.RoundGradientBox(face, 6, kButtonEdge, kButtonTop, kButtonBottom);
}

// ---- the window's bands ------------------------------------------------------------------

// A title bar with the sign and `title`.
void TitleText(Canvas& canvas, const char* title) {
  canvas.VerticalGradient(RECT{0, 0, canvas.width(), kTitleBarHeight}, kTitleTop, kTitleBottom);
  BroadcastSign(canvas, 14, kTitleBarHeight / 2, 1, kWhite, kRecordRed);
  canvas.Text(RECT{30, 0, 300, kTitleBarHeight}, title, Style(9, true, kWhite), kLeftCentred);
}

void TitleBar(Canvas& canvas) {
  TitleText(canvas, kProductName);

  const RECT hotSpot = Pixels(design::Label16.place);
  const RECT box{hotSpot.left + 2, hotSpot.top + 3, hotSpot.right - 1, hotSpot.bottom};
  canvas.RoundGradientBox(box, 5, RGB(120, 30, 20), kCloseTop, kCloseBottom);
  const int x = CentreX(box);
  const int y = CentreY(box);
  canvas.Line(x - 4, y - 3, x + 4, y + 4, kWhite, 2);
  canvas.Line(x + 4, y - 3, x - 4, y + 4, kWhite, 2);
}

// The toolbar's commands are flat captions: their hot spots are only as wide as a caption, so a
// framed face or a symbol beside the caption would reach past the place that answers a click.
// The captions' letters lie inside their hot spots with equal gaps between them, the widest gap
// that the hot spots leave: the last caption starts where its hot spot starts, the middle one
// ends where its hot spot ends and the first ends one gap before the middle one. A rule marks
// the middle of each gap.
void Toolbar(Canvas& canvas) {
  canvas.VerticalGradient(RECT{0, kTitleBarHeight, canvas.width(), kToolbarBottom}, kToolbarTop,
                          kToolbarShade);
  canvas.Line(0, kToolbarBottom, canvas.width(), kToolbarBottom, kRule);

  const TextStyle style = Style(kToolbarPoints, false, kInk);
  struct ToolButton {
    const design::Design& hotSpot;
    const char* caption;
  };
  const ToolButton buttons[] = {
      {design::Label14, "Zatvori"}, {design::Label17, "Opcije"}, {design::Label29, "O Nama"}};
  RECT hotSpots[3];
  platform::TextColumns ink[3];
  for (int i = 0; i < 3; ++i) {
    hotSpots[i] = Pixels(buttons[i].hotSpot.place);
    ink[i] = canvas.TextInk(buttons[i].caption, style);
  }
  // Where each caption is set from.
  int from[3];
  const int gap = hotSpots[2].left - hotSpots[1].right;
  from[2] = hotSpots[2].left - ink[2].left;
  from[1] = hotSpots[1].right - ink[1].right;
  from[0] = from[1] + ink[1].left - gap - ink[0].right;
  for (int i = 0; i < 3; ++i) {
    const RECT& spot = hotSpots[i];
    canvas.Text(RECT{from[i], spot.top, spot.right, spot.bottom}, buttons[i].caption, style,
                kLeftCentred);
    if (i == 0) continue;
    const int x = (from[i - 1] + ink[i - 1].right + from[i] + ink[i].left) / 2;
    canvas.Line(x, spot.top + 2, x, spot.bottom - 2, kRule);
  }
}

void BannerArea(Canvas& canvas) {
  const int bottom = platform::TwipsToPixels(design::Label8.place.height);
  canvas.VerticalGradient(RECT{0, kToolbarBottom + 1, canvas.width(), bottom}, kBandTop,
                          kBandBottom);
  const RECT banner = Pixels(design::ban1.place);
  canvas.Frame(Inflate(banner, 1, 1), kRule);
  // The same sign on both sides of the banner.
  BroadcastSign(canvas, banner.left / 2, CentreY(banner), 2, kTitleTop, kRecordRed);
  BroadcastSign(canvas, (banner.right + canvas.width()) / 2, CentreY(banner), 2, kTitleTop,
                kRecordRed);
  canvas.Line(0, bottom, canvas.width(), bottom, kRule);
}

void LeftColumn(Canvas& canvas) {
  const RECT stream = Pixels(design::lbStream.place);
  const RECT box{stream.left - 4, stream.top - 30, stream.right + 4,
                 Pixels(design::Label15.place).bottom + 12};
  const RECT header{box.left, box.top, box.right, box.top + kPanelHeaderHeight};
  canvas.Fill(box, kWhite);
  canvas.VerticalGradient(header, kHeaderTop, kHeaderBottom);
  canvas.Text(Offset(header, 8, 0), "Status", Style(8.25, true, kWhite), kLeftCentred);
  canvas.Frame(box, kPanelEdge);

  // Rules between the title, the stream's figures, the session's figures and the state.
  const int rules[] = {
      (Pixels(design::lbSong.place).bottom + Pixels(design::lbGenre.place).top) / 2,
      (Pixels(design::lbPackets.place).bottom + Pixels(design::lbWritten.place).top) / 2,
      (Pixels(design::Bar.place).bottom + Pixels(design::Label15.place).top) / 2};
  for (int y : rules) canvas.Line(box.left + 8, y, box.right - 8, y, kSeparator);

  for (const design::Design* button : {&design::btRun, &design::Label7}) {
    PushButton(canvas, button->place);
  }
}

// The right panel without its title, arrow and tabs: the header, the band that carries the tabs
// and the page under its top rule. `panel` is the whole panel on the canvas; the frame is left to
// the caller.
void PanelBody(Canvas& canvas, const RECT& panel) {
  canvas.Fill(panel, kBody);
  canvas.VerticalGradient(RECT{panel.left, panel.top, panel.right, panel.top + kPanelHeaderHeight},
                          kHeaderTop, kHeaderBottom);
  const RECT page{panel.left + 1, panel.top + kTabsBottom, panel.right - 1, panel.bottom - 1};
  canvas.Fill(page, kWhite);
  canvas.Line(page.left, page.top, page.right, page.top, kPanelEdge);
}

// The right panel: header with its arrow, the two tabs (`selectedTab` 0 or 1) and the page.
// (x, y) is the panel's top left corner on the canvas.
void Panel(Canvas& canvas, int x, int y, int width, int height, int selectedTab, bool arrowUp) {
  const RECT panel{x, y, x + width, y + height};
  PanelBody(canvas, panel);
  const RECT header{x, y, x + width, y + kPanelHeaderHeight};
  canvas.Text(Offset(header, 10, 0), kProductName, Style(8.25, true, kWhite), kLeftCentred);
  const RECT arrow = Offset(Pixels(design::Label12.place), x, y);
  Chevron(canvas, CentreX(arrow), y + kPanelHeaderHeight / 2, arrowUp, kWhite);

  // The tabs' captions lie exactly under their hot spots: the first tab's on pic3, the
  // second's on the window.
  const RECT firstText = Offset(Pixels(design::Label11.place), x, y);
  const RECT panelOnWindow = Pixels(design::pic3.place);
  const RECT secondText =
      Offset(Pixels(design::Label5.place), x - panelOnWindow.left, y - panelOnWindow.top);
  const int between = (firstText.right + secondText.left) / 2;
  const RECT tabs[2] = {RECT{firstText.left - 8, y + kTabsTop, between, y + kTabsBottom},
                        RECT{between, y + kTabsTop, secondText.right + 8, y + kTabsBottom}};
  const RECT texts[2] = {firstText, secondText};
  const char* captions[2] = {"Opcije", kProductName};
  for (int tab = 0; tab < 2; ++tab) {
    const RECT& t = tabs[tab];
    if (tab == selectedTab) {
      canvas.Fill(RECT{t.left, t.top, t.right, t.bottom + 1}, kWhite);
      canvas.Line(t.left, t.bottom, t.left, t.top, kPanelEdge);
      canvas.Line(t.left, t.top, t.right - 1, t.top, kPanelEdge);
      canvas.Line(t.right - 1, t.top, t.right - 1, t.bottom + 1, kPanelEdge);
      canvas.Line(t.left + 1, t.top + 1, t.right - 1, t.top + 1, kHeaderTop);
    } else {
      const RECT lower{t.left, t.top + 3, t.right, t.bottom};
      canvas.VerticalGradient(lower, kTabTop, kTabBottom);
      canvas.Frame(RECT{lower.left, lower.top, lower.right, lower.bottom + 1}, kPanelEdge);
    }
    canvas.Text(Offset(texts[tab], 0, tab == selectedTab ? -2 : 0), captions[tab],
                Style(8.25, tab == selectedTab, tab == selectedTab ? kInk : kMutedInk), kCentred);
  }
  canvas.Frame(panel, kPanelEdge);
}

// The first tab's page on the window: rules between its groups and the path field.
void MainPage(Canvas& canvas) {
  const RECT panel = Pixels(design::pic3.place);
  const int left = panel.left + 16;
  const int right = panel.right - 16;
  const int rules[] = {
      (Pixels(design::cboStations.place).bottom + Pixels(design::lbOutputCaption.place).top) / 2,
      (Pixels(design::fraOutput.place).bottom + Pixels(design::lbSaveCaption.place).top) / 2,
      (Pixels(design::btSave.place).bottom + Pixels(design::lbWriting.place).top) / 2};
  for (int y : rules) canvas.Line(left, y, right, y, kSeparator);

  const RECT path = Pixels(design::txtSave.place);
  const RECT field{path.left - 4, path.top - 4, path.right + 4, path.bottom + 4};
  canvas.Fill(field, kWhite);
  canvas.Frame(field, kFieldEdge);
}

}  // namespace

platform::Picture PaintMainBackground() {
  Canvas canvas(platform::TwipsToPixels(design::kWidth), platform::TwipsToPixels(design::kHeight),
                kBody);
  TitleBar(canvas);
  Toolbar(canvas);
  BannerArea(canvas);
  LeftColumn(canvas);
  const RECT panel = Pixels(design::pic3.place);
  Panel(canvas, panel.left, panel.top, panel.right - panel.left, panel.bottom - panel.top, 0, true);
  MainPage(canvas);
  // The outline's frame is the rounded region's, painted with the window.
  return canvas.Finish();
}

platform::Picture PaintOptionsPage() {
  const RECT size = Pixels(design::pic3.place);
  Canvas canvas(size.right - size.left, size.bottom - size.top, kBody);
  Panel(canvas, 0, 0, canvas.width(), canvas.height(), 1, true);

  // The two input rows, the note and the button area.
  for (const design::Design& option : design::optBreak) {
    const RECT row = Pixels(option.place);
    canvas.RoundBox(RECT{12, row.top - 6, canvas.width() - 12, row.bottom + 7}, 6, kRowEdge,
                    design::kLimitRowBack);
  }
  canvas.RoundBox(Inflate(Pixels(design::Label21.place), 8, 6), 6, kNoteEdge, kNoteFill);
  const RECT save = Pixels(design::Label26.place);
  canvas.Line(12, save.top - 16, canvas.width() - 12, save.top - 16, kSeparator);
  PushButton(canvas, design::Label26.place);
  return canvas.Finish();
}

platform::Picture PaintCollapsedStrip() {
  const RECT size = Pixels(design::pic4.place);
  const RECT strip = Pixels(design::pic2.place);
  Canvas canvas(size.right - size.left, strip.bottom - strip.top, kBody);
  const RECT header{0, 0, canvas.width(), kPanelHeaderHeight};
  canvas.VerticalGradient(header, kHeaderTop, kHeaderBottom);
  canvas.Text(Offset(header, 10, 0), kProductName, Style(8.25, true, kWhite), kLeftCentred);
  const RECT arrow = Pixels(design::Label10.place);
  Chevron(canvas, CentreX(arrow), kPanelHeaderHeight / 2, false, kWhite);
  // Open at the bottom, where pic1's picture carries the panel on.
  canvas.Frame(RECT{0, 0, canvas.width(), canvas.height() + 1}, kPanelEdge);
  return canvas.Finish();
}

platform::Picture PaintCollapsedPage() {
  const RECT place = Pixels(design::pic1.place);
  Canvas canvas(place.right - place.left, place.bottom - place.top, kBody);
  // The panel as the window's background paints it, in pic1's own coordinates: pic1 lies a
  // little left of the panel's edge and below its top, and must not hide the edge.
  const RECT panel = Offset(Pixels(design::pic3.place), -place.left, -place.top);
  PanelBody(canvas, panel);
  canvas.Frame(panel, kPanelEdge);
  return canvas.Finish();
}

platform::Picture PaintScene() {
  const RECT size = Pixels(design::Image1.place);
  const int width = size.right - size.left;
  const int height = size.bottom - size.top;
  Canvas canvas(width, height);
  canvas.VerticalGradient(RECT{0, 0, width, height}, RGB(110, 160, 225), RGB(225, 238, 252));
  canvas.Disc(width - 70, 42, 18, RGB(255, 224, 130));

  // Hills, the far one first.
  const POINT farHills[] = {{0, height - 50},   {90, height - 78},    {200, height - 58},
                            {310, height - 88}, {width, height - 60}, {width, height},
                            {0, height}};
  canvas.Polygon(farHills, 7, RGB(128, 180, 110));
  const POINT nearHills[] = {{0, height - 26},     {130, height - 44}, {260, height - 30},
                             {width, height - 46}, {width, height},    {0, height}};
  canvas.Polygon(nearHills, 6, RGB(84, 146, 74));

  // A radio mast sending from its top.
  const int mastX = 80;
  const int top = 34;
  const int base = height - 38;
  canvas.Line(mastX, top, mastX - 18, base, RGB(70, 80, 96), 2);
  canvas.Line(mastX, top, mastX + 18, base, RGB(70, 80, 96), 2);
  for (int y = top + 16; y < base; y += 16) {
    const int half = 18 * (y - top) / (base - top);
    canvas.Line(mastX - half, y, mastX + half, y + 8, RGB(70, 80, 96), 1);
    canvas.Line(mastX + half, y, mastX - half, y + 8, RGB(70, 80, 96), 1);
  }
  BroadcastSign(canvas, mastX, top, 3, kWhite, kRecordRed);

  const RECT name{150, 48, width - 10, 104};
  canvas.Text(Offset(name, 2, 2), kProductName, Style(30, true, RGB(40, 70, 120)), kCentred);
  canvas.Text(name, kProductName, Style(30, true, kWhite), kCentred);
  return canvas.Finish();
}

platform::Picture PaintBanner(int index) {
  const RECT size = Pixels(design::ban1.place);
  const int width = size.right - size.left;
  const int height = size.bottom - size.top;
  Canvas canvas(width, height);
  const bool second = index != 0;
  canvas.HorizontalGradient(RECT{0, 0, width, height}, second ? RGB(30, 100, 50) : kTitleBottom,
                            second ? RGB(110, 180, 90) : RGB(90, 145, 215));
  BroadcastSign(canvas, 34, height / 2, 3, kWhite, kRecordRed);
  canvas.Text(RECT{76, 4, width - 10, 38}, kMakerName, Style(18, true, kWhite), kLeftCentred);
  canvas.Text(RECT{78, 34, width - 10, height - 4}, kProductName,
              Style(9, false, RGB(225, 235, 250)), kLeftCentred);
  return canvas.Finish();
}

platform::Picture PaintActivityFrame(int index) {
  const RECT size = Pixels(design::picAnimFrame.place);
  Canvas canvas(size.right - size.left, size.bottom - size.top);
  const int heights[3][3] = {{6, 12, 9}, {11, 5, 13}, {8, 14, 4}};
  const int bars = 3;
  const int step = canvas.width() / (bars + 1);
  for (int bar = 0; bar < bars; ++bar) {
    const int x = step * (bar + 1);
    const int h = heights[index % 3][bar];
    canvas.Fill(RECT{x - 2, canvas.height() - 1 - h, x + 2, canvas.height() - 1},
                RGB(52, 102, 170));
  }
  return canvas.Finish();
}

platform::Picture PaintWaitFrame(int index) {
  const RECT size = Pixels(design::waitFrame.place);
  Canvas canvas(size.right - size.left, size.bottom - size.top);
  const int centre = canvas.width() / 2;
  const int dots = 8;
  for (int dot = 0; dot < dots; ++dot) {
    const double angle = dot * 2 * std::numbers::pi / dots;
    const int x = centre + static_cast<int>(std::lround(5 * std::cos(angle)));
    const int y = centre - static_cast<int>(std::lround(5 * std::sin(angle)));
    const bool lit = dot / 2 == index % 4;
    canvas.Disc(x, y, 1, lit ? RGB(46, 92, 158) : RGB(190, 200, 214));
  }
  return canvas.Finish();
}

platform::Picture PaintPageSymbol(int size) {
  Canvas canvas(size, size, GetSysColor(COLOR_BTNFACE));
  const int left = size / 5;
  const int right = size - size / 5;
  const int fold = size / 4;
  const POINT page[] = {
      {left, 0}, {right - fold, 0}, {right, fold}, {right, size - 1}, {left, size - 1}};
  canvas.Polygon(page, 5, kInk);
  const POINT inside[] = {{left + 1, 1},
                          {right - fold, 1},
                          {right - 1, fold + 1},
                          {right - 1, size - 2},
                          {left + 1, size - 2}};
  canvas.Polygon(inside, 5, kWhite);
  for (int y = fold + 2; y < size - 2; y += 2) canvas.Line(left + 3, y, right - 2, y, kMutedInk);
  return canvas.Finish();
}

platform::Picture PaintFolderSymbol(int size) {
  // Dark outlines on white faces: a disabled button embosses everything but white, and the
  // shape must survive that.
  Canvas canvas(size, size, GetSysColor(COLOR_BTNFACE));
  const int top = size / 4;
  const int bottom = size - size / 5;
  canvas.Fill(RECT{0, top - 2, size / 2, top + 1}, kInk);
  canvas.Fill(RECT{0, top, size - 2, bottom}, kInk);
  canvas.Fill(RECT{1, top + 1, size - 3, bottom - 1}, kWhite);
  // The open lid, leaning forward.
  const POINT lid[] = {{3, top + 4}, {size - 1, top + 4}, {size - 4, bottom}, {0, bottom}};
  canvas.Polygon(lid, 4, kInk);
  const POINT lidFace[] = {
      {4, top + 5}, {size - 3, top + 5}, {size - 5, bottom - 1}, {2, bottom - 1}};
  canvas.Polygon(lidFace, 4, kWhite);
  return canvas.Finish();
}

platform::Picture PaintMakerLogo() {
  const RECT size = Pixels(splashDesign::Image1.place);
  Canvas canvas(size.right - size.left, size.bottom - size.top);
  // The programs' tile on the left, the maker's name and the product beside it, a rule under
  // them; below the rule stays white for the status line and the bar.
  const RECT tile{0, 0, 88, 88};
  canvas.RoundGradientBox(tile, 18, kTitleBottom, RGB(70, 125, 195), kTitleBottom);
  BroadcastSign(canvas, CentreX(tile), CentreY(tile) + 2, 6, kWhite, kRecordRed);
  canvas.Text(RECT{104, 0, canvas.width(), 46}, kMakerName, Style(24, true, kTitleBottom),
              kLeftCentred);
  canvas.Text(RECT{106, 50, canvas.width(), 80}, kProductName, Style(14, true, kTitleTop),
              kLeftCentred);
  canvas.Line(104, 90, canvas.width() - 8, 90, kRule);
  return canvas.Finish();
}

platform::Picture PaintAboutBackground() {
  namespace about = frmAboutDesign;
  Canvas canvas(platform::TwipsToPixels(about::kWidth), platform::TwipsToPixels(about::kHeight),
                kWhite);
  TitleText(canvas, about::kCaption);
  const int titleBottom = Pixels(about::Label2.place).bottom;
  canvas.VerticalGradient(RECT{0, kTitleBarHeight, canvas.width(), titleBottom}, kBandTop, kWhite);
  // The footer with the maker's name and the button.
  const RECT button = Pixels(about::Label1.place);
  const int footerTop = button.top - 12;
  canvas.VerticalGradient(RECT{0, footerTop, canvas.width(), canvas.height()}, kBandBottom, kBody);
  canvas.Line(0, footerTop, canvas.width(), footerTop, kRule);
  PushButton(canvas, about::Label1.place);
  // The sign once more, large and faint, beside the addresses.
  BroadcastSign(canvas, canvas.width() - 64, CentreY(Pixels(about::Label5.place)) + 8, 5,
                kToolbarShade, RGB(240, 200, 200));
  return canvas.Finish();
}

}  // namespace sarvinel
