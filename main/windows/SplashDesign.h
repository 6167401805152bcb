#pragma once
// The designs of the start window and the closing window: small framed windows with the maker's
// logo, one status line and the program's progress bar filling at a fixed pace. Places in twips.
#include "main/progressbar/ProgressBar.h"
#include "platform/Design.h"
#include "platform/SelfDrawnControl.h"

namespace sarvinel::splashDesign {

using platform::Font;
using platform::SelfDrawnDesign;
using platform::TimerDesign;
using Design = platform::ControlDesign;

inline constexpr platform::Color kWhite = 0x00FFFFFF;
inline const Font kTahoma{"Tahoma", 8.25};
inline const Font kMsSansSerif{"MS Sans Serif", 8.25};

// Both windows show the same logo at the same place; its lower right part is left white for the
// status line and the bar, which lie over it.
inline const Design Image1{.place = {120, 120, 6000, 2190}};

}  // namespace sarvinel::splashDesign

namespace sarvinel::frmStartDesign {

using namespace splashDesign;

inline constexpr int kWidth = 6240;
inline constexpr int kHeight = 2415;

inline const Design leb1{.place = {1920, 1680, 3975, 255},
                         .caption = "Momenat ..",
                         .font = &kTahoma,
                         .foreColor = 0x00808000};
// The bar shows its percentage followed by "%"; the text "MOMENAT" would show only in style 3.
inline const SelfDrawnDesign pg1{kProgressBarClassName,
                                 "pg1",
                                 {1920, 1920, 4095, 255},
                                 {{"Value", 0},
                                  {"Theme", 8},
                                  {"TextStyle", 2},
                                  {"TextFont", kMsSansSerif},
                                  {"Text", "MOMENAT"},
                                  {"TextEffectColor", 16777215},
                                  {"TextEffect", 4}}};
// The status timers sit in a hidden frame outside the window's visible area.
inline const Design Frame1{
    .place = {6480, 120, 1815, 735}, .caption = "Loading", .border = true, .visible = false};

inline constexpr TimerDesign Timer1{120, true};         // the bar's step, running from the start
inline constexpr TimerDesign statusTimer{2000, false};  // tim1 to tim5

}  // namespace sarvinel::frmStartDesign

namespace sarvinel::frmEndDesign {

using namespace splashDesign;

inline constexpr int kWidth = 6120;
inline constexpr int kHeight = 2385;

inline const Design Label1{.place = {1800, 1680, 2775, 255},
                           .caption = "Zatvaram program ..",
                           .font = &kTahoma,
                           .foreColor = 0x000000C0};
// No TextStyle stored: the bar shows its plain value.
inline const SelfDrawnDesign pg2{kProgressBarClassName,
                                 "pg2",
                                 {1800, 1920, 4095, 255},
                                 {{"Value", 0},
                                  {"Theme", 7},
                                  {"TextFont", kMsSansSerif},
                                  {"Text", "MOMENAT"},
                                  {"TextEffectColor", 16777215},
                                  {"TextEffect", 5}}};

inline constexpr TimerDesign Timer1{30, true};

}  // namespace sarvinel::frmEndDesign
