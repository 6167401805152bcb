#pragma once
// The about window's design: a borderless window whose face (title bar "O Nama", a button at
// the bottom right) is a picture, with transparent labels over it. Places in twips.
#include "platform/Design.h"

namespace sarvinel::frmAboutDesign {

using platform::Alignment;
using platform::Font;
using platform::LineDesign;
using Design = platform::ControlDesign;

inline constexpr int kWidth = 5970;   // twips, 398 pixels
inline constexpr int kHeight = 4920;  // twips, 328 pixels

inline constexpr char kCaption[] = "O Nama";
inline constexpr platform::Color kDarkBlue = 0x00800000;

inline const Font kVerdana{"Verdana", 8.25};
inline const Font kVerdanaBold{"Verdana", 8.25, true};
inline const Font kVerdanaTitle{"Verdana", 15.75, true};
inline const Font kTahomaBold{"Tahoma", 8.25, true};

// The drag strip over the painted title bar.
inline const Design Label2{.place = {0, 0, 6015, 375}};
inline const Design Label3{.place = {360, 720, 3615, 375},
                           .caption = "Sarvinel 1.0",
                           .font = &kVerdanaTitle,
                           .foreColor = kDarkBlue};
inline const LineDesign Line1{720, 1200, 5160, 1200};
inline const Design Label4{.place = {480, 1680, 2415, 255}, .caption = "Administrator:"};
// The support address, written in when the window loads: a mail link.
inline const Design Label5{.place = {960, 2040, 2295, 255}, .font = &kVerdanaBold, .hand = true};
inline const Design Label6{.place = {480, 2760, 3255, 255}, .caption = "Webmaster:"};
// The webmaster's address, written in when the window loads; only shown.
inline const Design Label7{.place = {960, 3120, 3615, 255}, .font = &kVerdanaBold};
inline const LineDesign Line2{4320, 4200, 1680, 4200};
inline const Design Label8{.place = {240, 4080, 1335, 255}, .caption = "Kelvato"};
// "Zatvori" over the painted button: closes the window.
inline const Design Label1{.place = {4560, 4080, 1095, 255},
                           .caption = "Zatvori",
                           .font = &kTahomaBold,
                           .alignment = Alignment::Center,
                           .hand = true};

}  // namespace sarvinel::frmAboutDesign
