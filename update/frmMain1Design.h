#pragma once
// The wizard's design: every control's place (twips, inside its container), caption, font and
// colours, and its state when the window is made. frmMain1 makes its controls from these entries.
#include "platform/Design.h"
#include "platform/SelfDrawnControl.h"
#include "update/XP_ProgressBar.h"
#include "update/ucFirefoxWait.h"
#include "update/ucHorizontal3DLine.h"

namespace updater::frmMain1Design {

using platform::Color;
using platform::ColumnDesign;
using platform::Font;
using platform::Place;
using platform::SelfDrawnDesign;
using platform::ShapeDesign;
using platform::TimerDesign;
using Design = platform::ControlDesign;

// ---- the window: its inner size (the caption and borders come on top) ---------------------

inline constexpr char kCaption[] = "Sarvinel Update";
inline constexpr int kWidth = 6135;   // twips, 409 pixels
inline constexpr int kHeight = 4815;  // twips, 321 pixels

inline constexpr Color kHeaderTitleColor = 0x00800000;
inline constexpr Color kInfoColor = 0x00C00000;
// The page under the wait animations, as their stored "BackColor".
inline constexpr int32_t kWhite = 0x00FFFFFF;
// The progress bars' fill: red 40, green 210, blue 43.
inline constexpr Color kBarColor = 0x2BD228;

inline const Font kBoldFont{"MS Sans Serif", 8.25, true};
inline const Font kInfoFont{"Tahoma", 8.25, false};

inline constexpr char kConnecting[] = "Konektujem se na server ..";

// ---- the header: a white band with the title, the status line and the icon ------------------

inline const ShapeDesign shpBACK{.place = {0, 0, 6375, 855},
                                 .borderColor = platform::kWindowBackground,
                                 .fillColor = platform::kWindowBackground};
// The separators under the header and over the buttons.
inline const SelfDrawnDesign ucHorizontal3DLine1{
    kHorizontal3DLineClassName, "ucHorizontal3DLine1", {0, 840, 6615, 30}, {}};
inline const SelfDrawnDesign ucHorizontal3DLine2{
    kHorizontal3DLineClassName, "ucHorizontal3DLine2", {0, 4250, 6135, 30}, {}};
inline const Design lblUpdateStatus{.place = {240, 400, 5175, 255}};
inline const Design imgUpdate{.place = {5280, 60, 720, 720}};
inline constexpr int kIconSize = 48;  // pixels, the icon's picture on imgUpdate

// ---- the pages, all at one place, one shown at a time ---------------------------------------

inline constexpr Place kPageArea{120, 960, 5895, 3210};
inline const Design picLoading{.place = kPageArea, .backColor = platform::kWindowBackground};
inline const Design lvData{.place = kPageArea, .visible = false};
inline const ColumnDesign lvDataColumns[] = {
    {"Update", 3000}, {"Informacije", 4900}, {"File Path", 0}, {"File Name", 0}};
inline const Design picUpdate{
    .place = kPageArea, .backColor = platform::kWindowBackground, .visible = false};
inline const Design picFinished{
    .place = kPageArea, .backColor = platform::kWindowBackground, .visible = false};

// ---- the buttons -------------------------------------------------------------------------------

inline const Design cmdBack{
    .place = {2880, 4320, 975, 375}, .caption = "<< Nazad", .enabled = false};
inline const Design cmdNext{
    .place = {3960, 4320, 975, 375}, .caption = "Dalje >>", .enabled = false};
inline const Design cmdCancel{.place = {5040, 4320, 975, 375}, .caption = "Prekini"};

// ---- on the pages: the bars, the wait animations on white, and the texts --------------------

// The bars' stored property sets: every property not named reads as its default.
inline const Font kBarFont{"MS Sans Serif", 8.25};
inline constexpr int32_t kStoredBarColor = 0x6A240A;
// The busy bar on the loading page, drawn as blocks.
inline const SelfDrawnDesign pbLoad{
    kXpProgressBarClassName,
    "pbLoad",
    {240, 1360, 5415, 255},
    {{"Font", kBarFont}, {"BrushStyle", 0}, {"Color", kStoredBarColor}}};
inline const SelfDrawnDesign ucFfWait{
    kFirefoxWaitClassName, "ucFfWait", {240, 1680, 240, 240}, {{"BackColor", kWhite}}};
// The download bar, drawn as a layered gradient, at -1 until the first download reports.
inline const SelfDrawnDesign pbUpdate{kXpProgressBarClassName,
                                      "pbUpdate",
                                      {240, 1360, 5415, 255},
                                      {{"Font", kBarFont},
                                       {"BrushStyle", 0},
                                       {"Color", kStoredBarColor},
                                       {"Scrolling", LayeredGradient},
                                       {"Value", -1}}};
inline const SelfDrawnDesign ucFfUpdate{
    kFirefoxWaitClassName, "ucFfUpdate", {240, 1680, 240, 240}, {{"BackColor", kWhite}}};
// lblInfo(0) titles the header; (1) and (2) report the downloads on picLoading and picUpdate;
// (3) heads picFinished.
inline const Design lblInfo[4] = {
    {.place = {120, 150, 3255, 255},
     .caption = "Kelvato",
     .font = &kBoldFont,
     .foreColor = kHeaderTitleColor},
    {.place = {600, 1680, 4935, 615},
     .caption = kConnecting,
     .font = &kInfoFont,
     .foreColor = kInfoColor},
    {.place = {600, 1680, 4935, 735},
     .caption = kConnecting,
     .font = &kInfoFont,
     .foreColor = kInfoColor},
    {.place = {120, 120, 5655, 255}, .caption = "Updates Zavrsen ...", .font = &kBoldFont},
};
inline const Design lblUpdateMessage{.place = {240, 480, 5415, 2295}};

// ---- timers (milliseconds, enabled at design) ---------------------------------------------

inline constexpr TimerDesign tmrDownloadUpdates{1000, true};
inline constexpr TimerDesign tmrSearchPBAR{10, false};
inline constexpr TimerDesign tmrCopyFileandResume{100, false};
inline constexpr TimerDesign tmrNextUpdate{100, false};

}  // namespace updater::frmMain1Design
