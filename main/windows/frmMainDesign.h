#pragma once
// The main window's design: every control's place (twips, relative to its container), caption,
// font, colours and its visible and enabled state when the window is made. frmMain makes its
// controls from these entries and the background painter lines its painted buttons, tabs and
// fields up with the same places, so a place is written here once.
#include "platform/Design.h"

namespace sarvinel::frmMainDesign {

using platform::Alignment;
using platform::Color;
using platform::Font;
using platform::MenuDesign;
using platform::Place;
using platform::TimerDesign;
using Design = platform::ControlDesign;

inline constexpr Color kBlack = 0x00000000;
inline constexpr Color kWhite = 0x00FFFFFF;
inline constexpr Color kRed = 0x000000FF;
inline constexpr Color kDarkRed = 0x000000C0;
inline constexpr Color kDarkBlue = 0x00800000;
inline constexpr Color kBlue = 0x00C00000;
inline constexpr Color kBrightBlue = 0x00FF0000;
inline constexpr Color kDarkPurple = 0x00400040;
inline constexpr Color kOlive = 0x00008080;
inline constexpr Color kGreen = 0x00008000;
inline constexpr Color kTeal = 0x00808000;
inline constexpr Color kGrey = 0x00808080;
inline constexpr Color kSlate = 0x00604830;

inline const Font kTahoma{"Tahoma", 8.25};
inline const Font kTahomaBold{"Tahoma", 8.25, true};
inline const Font kTahomaItalic{"Tahoma", 8.25, false, true};
inline const Font kTahoma9Bold{"Tahoma", 9, true};
inline const Font kWingdingsEdit{"Wingdings", 11.25};
inline const Font kWingdingsFolder{"Wingdings", 6.75};

// ---- the window ------------------------------------------------------------------------------

inline constexpr int kWidth = 10470;  // twips, 698 pixels
inline constexpr int kHeight = 7965;  // twips, 531 pixels

// The product name, as the program's version resource carries it.
inline constexpr char kProductName[] = "Sarvinel";

// The window's caption is never drawn (the window has no border); it titles its message boxes.
inline const char* const kCaption = kProductName;

// ---- hot spots over the painted title bar, toolbar and buttons ------------------------------
// Transparent labels without captions that carry the painted buttons' behaviour.

inline const Design Label8{.place = {0, 0, 10455, 1935}};                   // drag strip
inline const Design Label16{.place = {9750, 0, 585, 255}, .hand = true};    // close box
inline const Design Label14{.place = {600, 480, 615, 255}, .hand = true};   // "Zatvori"
inline const Design Label17{.place = {1620, 480, 495, 255}, .hand = true};  // "Opcije"
inline const Design Label29{.place = {2640, 480, 615, 255}, .hand = true};  // "O Nama"
inline const Design Label9{.place = {9900, 2160, 255, 135}, .hand = true};  // collapse arrow
inline const Design Label5{.place = {3630, 2760, 735, 255}, .hand = true};  // second tab
inline const Design Label7{.place = {360, 6960, 2055, 255},
                           .caption = "Zatvori Sarvinel",
                           .font = &kTahomaBold,
                           .foreColor = kBlue,
                           .alignment = Alignment::Center,
                           .hand = true};

// ---- banners -----------------------------------------------------------------------------

inline const Design ban1{.place = {1680, 960, 7020, 900}, .hand = true};
inline const Design ban2{.place = {11040, 9600, 7020, 900}, .visible = false};
// Right-aligned: its right edge (10215) is where the design puts it; it reaches further left
// than the designed 1215 twips because Wine's Tahoma sets the italic caption wider than the
// face the design was measured with, and a narrower label would break it onto two lines.
inline const Design Label30{.place = {8565, 7560, 1650, 255},
                            .caption = "Banner Reklama",
                            .font = &kTahomaItalic,
                            .foreColor = kDarkBlue,
                            .alignment = Alignment::Right,
                            .hand = true};

// ---- left column: the station, the title and the session's figures --------------------------

inline const Design lbStream{.place = {180, 2520, 2280, 255},
                             .caption = ".:: ? ::.",
                             .font = &kTahomaBold,
                             .foreColor = kDarkBlue,
                             .alignment = Alignment::Center};
inline const Design lbSong{.place = {180, 2790, 2280, 450},
                           .caption = ".:: ? ::.",
                           .foreColor = kSlate,
                           .alignment = Alignment::Center};
inline const Design lbGenreCaption{
    .place = {240, 3540, 840, 225}, .caption = "Zanr:", .foreColor = kGrey};
inline const Design lbGenre{.place = {1080, 3540, 1380, 225}, .caption = "....."};
inline const Design lbBitrateCaption{
    .place = {240, 3870, 840, 225}, .caption = "Bitrate:", .foreColor = kGrey};
inline const Design lbBitrate{.place = {1080, 3870, 1380, 225}, .caption = "0"};
inline const Design lbPacketsCaption{
    .place = {240, 4200, 840, 225}, .caption = "Paketi:", .foreColor = kGrey};
inline const Design lbPackets{.place = {1080, 4200, 1380, 225}, .caption = "0"};
inline const Design lbWritten{.place = {240, 4650, 1080, 225}, .caption = "Sacuvano:"};
inline const Design lbTime{
    .place = {1320, 4650, 1140, 225}, .caption = "Trajanje:", .alignment = Alignment::Right};
inline const Design Bar{.place = {240, 4980, 2220, 210}};  // the limit, 0 to 100
inline const Design Label15{.place = {240, 5475, 2220, 225},
                            .caption = "Offline",
                            .font = &kTahomaBold,
                            .foreColor = kGrey,
                            .alignment = Alignment::Center};
inline const Design btRun{.place = {360, 6480, 2055, 255},
                          .caption = "Upali Sarvinel",
                          .font = &kTahomaBold,
                          .foreColor = kGreen,
                          .alignment = Alignment::Center,
                          .hand = true};
inline const Design lbVersion{.place = {180, 7530, 2280, 225}, .foreColor = kGrey};

// ---- right panel, first tab: station, title list, output ----------------------------------

inline const Design lbStationsCaption{.place = {3000, 3210, 3000, 225},
                                      .caption = "Radio stanice:",
                                      .font = &kTahomaBold,
                                      .foreColor = kDarkBlue};
inline const Design cboStations{.place = {3000, 3480, 3930, 315}, .font = &kTahomaBold};
inline const Design btEdit{
    .place = {6990, 3480, 330, 315}, .caption = "3", .font = &kWingdingsEdit, .enabled = false};
inline const Design lbTitlesCaption{.place = {7650, 3210, 2400, 225},
                                    .caption = "Lista naslova:",
                                    .font = &kTahomaBold,
                                    .foreColor = kDarkBlue};
inline const Design ckUseTitleList{
    .place = {7650, 3510, 1770, 255}, .caption = " Koristi moju listu", .backColor = kWhite};
inline const Design Label6{.place = {9450, 3525, 540, 225},
                           .caption = "Lista",
                           .font = &kTahomaItalic,
                           .foreColor = kBlue,
                           .hand = true};
inline const Design lbOutputCaption{.place = {3000, 4230, 3000, 225},
                                    .caption = "Output opcije:",
                                    .font = &kTahomaBold,
                                    .foreColor = kDarkBlue};
// The borderless frame that makes the two output options one group.
inline const Design fraOutput{.place = {3000, 4500, 4500, 660}, .backColor = kWhite};
inline const Design optSeparateFiles{.place = {0, 0, 4200, 270},
                                     .caption = "Sacuvaj u glavnu mapu",
                                     .font = &kTahomaBold,
                                     .foreColor = kDarkBlue,
                                     .backColor = kWhite,
                                     .value = true};
inline const Design optAllInOneFile{.place = {0, 330, 4200, 270},
                                    .caption = "Odaberi posebnu mapu",
                                    .font = &kTahomaBold,
                                    .foreColor = kDarkBlue,
                                    .backColor = kWhite};
inline const Design lbSaveCaption{.place = {3000, 5490, 3000, 225},
                                  .caption = "Sacuvaj u:",
                                  .font = &kTahomaBold,
                                  .foreColor = kDarkBlue};
inline const Design txtSave{.place = {3060, 5805, 6510, 240},
                            .foreColor = kDarkPurple,
                            .backColor = kWhite,
                            .enabled = false,
                            .locked = true,
                            .maxLength = 160};
inline const Design btSave{
    .place = {9720, 5760, 330, 330}, .caption = "1", .font = &kWingdingsFolder, .enabled = false};

// Status lines of the session, under the options; all hidden until the session shows them.
inline const Design lbWriting{.place = {3000, 6300, 7050, 225},
                              .caption = "Presnimavam. Konekcija sa serverom uspjesno spojena ..",
                              .foreColor = kGreen,
                              .visible = false};
inline const Design lbBuffering{.place = {3000, 6540, 7050, 225},
                                .caption = "Momenat ... Konektujem se na server.",
                                .foreColor = kTeal,
                                .visible = false};
inline const Design lbInterrupted{
    .place = {3000, 6780, 7050, 225},
    .caption = "Vi niste konektovani na internet ili je konekcija sa serverom izgubljena ..",
    .foreColor = kDarkRed,
    .visible = false};
inline const Design lbOut{.place = {3000, 7020, 7050, 225},
                          .caption = "Presli ste limit. Podesi veci limit i pokusaj ponovo ..",
                          .foreColor = kDarkRed,
                          .visible = false};

// ---- overlay panels (stacked pic4 over pic3 over pic2 over pic1), hidden at design ----------

inline constexpr Color kPanelBack = platform::kWindowBackground;
inline const Design pic1{
    .place = {2640, 2400, 7575, 4995}, .backColor = kPanelBack, .visible = false};
inline const Design pic2{
    .place = {2745, 2085, 7455, 615}, .backColor = kPanelBack, .visible = false};
inline const Design pic3{
    .place = {2745, 2085, 7575, 5415}, .backColor = kPanelBack, .visible = false};
inline const Design pic4{
    .place = {2745, 2085, 7575, 495}, .backColor = kPanelBack, .visible = false};

// On pic1: the decorative scene.
inline const Design Image1{.place = {600, 120, 6330, 2580}};
// On pic2 and pic4: the expand arrow.
inline const Design Label10{.place = {7200, 120, 135, 135}, .hand = true};
inline const Design Label13{.place = {7200, 120, 155, 155}, .hand = true};
// On pic3: the first tab, the collapse arrow, the limit options.
inline const Design Label11{.place = {240, 625, 495, 255}, .hand = true};
inline const Design Label12{.place = {7200, 120, 135, 135}, .hand = true};
inline const Design Label20{.place = {240, 1110, 4500, 225},
                            .caption = "Recording limit:",
                            .font = &kTahomaBold,
                            .foreColor = kRed};
// The painted rows under the two limit options, which the options fill to look transparent.
inline constexpr Color kLimitRowBack = 0x00FCF7F4;
inline const Design optBreak[2] = {
    {.place = {360, 1500, 2250, 270},
     .caption = "Limit u minutama",
     .foreColor = kBrightBlue,
     .backColor = kLimitRowBack,
     .value = true},
    {.place = {360, 1980, 2250, 270},
     .caption = "Limit u megabajtima",
     .foreColor = kBrightBlue,
     .backColor = kLimitRowBack},
};
inline const Design lbLimitPrompt[2] = {
    {.place = {2790, 1530, 1380, 225}, .caption = "Postavi limit na:"},
    {.place = {2790, 2010, 1380, 225}, .caption = "Postavi limit na:"},
};
inline const Design txtBreak[2] = {
    {.place = {4230, 1485, 750, 300},
     .caption = "60",
     .alignment = Alignment::Center,
     .border = true},
    {.place = {4230, 1965, 750, 300},
     .caption = "100",
     .alignment = Alignment::Center,
     .border = true},
};
inline const Design lbLimitUnit[2] = {
    {.place = {5070, 1530, 900, 225}, .caption = "minuta."},
    {.place = {5070, 2010, 900, 225}, .caption = "MB."},
};
inline const Design Label21{
    .place = {360, 2580, 6855, 1350},
    .caption =
        "Limit za presnimavanje se prepravlja (podesava) pojedinacno prilikom otvaranja "
        "programa. Sto znaci da svaki put kada otvorite program, vas limit u minutama je "
        "60 min. Razlog zbog kojeg smo izmjenili rad ove opcije je u tome sto smo primili "
        "veliki broj email-a od clanova koji zaborave da vrate limit na 60 min.",
    .foreColor = kGrey};
inline const Design Label26{.place = {5490, 4755, 1800, 255},
                            .caption = "Sacuvaj Izmjene",
                            .font = &kTahomaBold,
                            .alignment = Alignment::Center,
                            .hand = true};
inline const Design Label27{
    .place = {3840, 4785, 1050, 225}, .caption = "Momenat ..", .foreColor = kRed, .visible = false};
// wait1 to wait4: the frames of the wait animation, all at one place.
inline const Design waitFrame{.place = {3540, 4785, 210, 210}, .visible = false};

// ---- outside the visible area, or hidden ---------------------------------------------------

inline const Design btAbout{.place = {12480, 8880, 1095, 255},
                            .caption = "O Nama",
                            .alignment = Alignment::Right,
                            .visible = false};
// Where the terms label waits while the terms are not accepted: within the window, right-aligned
// above the disabled start command, between the status panel and the button.
inline constexpr Place btAboutWaiting{1320, 6000, 1095, 255};
inline const Design btAbout1{
    .place = {12480, 9240, 1095, 375}, .caption = "About", .visible = false};
inline const Design btRestart{
    .place = {12480, 9720, 1095, 375}, .caption = "Restart", .visible = false};
inline const Design ckKill{.place = {12480, 10200, 2295, 255},
                           .caption = "Discard Current   Title",
                           .visible = false,
                           .enabled = false};
inline const Design ckStick{
    .place = {12480, 10560, 2295, 255}, .visible = false, .toolTip = "Discard all Titles"};
inline const Design lbWillBe{
    .place = {11040, 480, 1095, 255}, .caption = "Will be", .foreColor = kOlive, .visible = false};
inline const Design lbDiscard{.place = {11040, 840, 1095, 255},
                              .caption = "Discarded",
                              .foreColor = kOlive,
                              .visible = false};
inline const Design lbCurrTime[2] = {
    {.place = {11040, 1320, 1095, 255}, .caption = "0:00"},
    {.place = {11040, 1680, 1095, 255}, .caption = "0:00"},
};
inline const Design Frame1{
    .place = {11040, 2280, 1815, 1095}, .caption = "Opcije", .border = true, .visible = false};
inline const Design Label18{.place = {120, 360, 375, 375},
                            .caption = "X",
                            .font = &kTahoma9Bold,
                            .foreColor = kDarkRed,
                            .alignment = Alignment::Center,
                            .hand = true};
inline const Design Frame2{
    .place = {11040, 3600, 1815, 855}, .caption = "Banner", .border = true, .visible = false};
// The hidden frame that holds the three activity pictures, all at one place.
inline const Design fraAnim{.place = {11040, 4680, 1815, 735}, .border = true, .visible = false};
inline const Design picAnimFrame{.place = {120, 240, 240, 240}};
inline const Design picIcon{.place = {11040, 5640, 210, 210}, .visible = false};

// ---- the tray menu: a hidden top-level menu, only ever popped up -------------------------------

inline constexpr MenuDesign mnuTray{"mnuTray", "TrayMenu", false};
inline constexpr MenuDesign mnuDefault{"mnuDefault", "Restore"};
inline constexpr MenuDesign mnusep0{"mnusep0", "-"};
inline constexpr MenuDesign mnuStartStop{"mnuStartStop", "Start Receiving"};
inline constexpr MenuDesign mnuKill{"mnuKill", "Discard Current Title", false};
inline constexpr MenuDesign mnuRestart{"mnuRestart", "Restart Playback"};
inline constexpr MenuDesign mnuBalloons{"mnuBalloons", "Balloons"};
inline constexpr MenuDesign mnuSuppBalloons{"mnuSuppBalloons", "Suppress"};
inline constexpr MenuDesign mnuEnaBallons{"mnuEnaBallons", "Enable"};
inline constexpr MenuDesign mnuExit{"mnuExit", "Exit"};
inline constexpr MenuDesign mnusep1{"mnusep1", "-"};
inline constexpr MenuDesign mnuSendMail{"mnuSendMail", "Send Mail to Author"};
inline constexpr MenuDesign mnusep3{"mnusep3", "-"};
inline constexpr MenuDesign mnuDummy{"mnuDummy", "Hide Menu"};

// ---- timers (milliseconds, enabled at design) ----------------------------------------------

inline constexpr TimerDesign tmrAnim{100, true};
inline constexpr TimerDesign tmrOff{500, false};
inline constexpr TimerDesign bannerTimer{300, false};    // Timer1, Timer2
inline constexpr TimerDesign waitStepTimer{500, false};  // timw1 to timw4, Timer3
// How long a window shown after a start with switches waits for its activation.
inline constexpr TimerDesign tmrAutoStart{1000, false};

}  // namespace sarvinel::frmMainDesign
