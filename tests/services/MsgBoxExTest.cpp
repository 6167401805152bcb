#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "main/services/mMsgBoxEx.h"
#include "platform/ProgramFolder.h"
#include "tests/support/BoxProbe.h"

namespace sarvinel {
namespace {

// ---- Real boxes ------------------------------------------------------------------------------

using testsupport::BoxProbe;

TEST(MsgBoxEx, TimeOutClosesTheBoxWithResultZero) {
  // A close request ends a box through its Cancel command; a Yes/No box, which has none, is
  // answered No through No's access key.
  const struct {
    int32_t buttons;
    int command;
  } cases[] = {{MB_OKCANCEL, IDCANCEL}, {MB_YESNO, IDNO}, {MB_YESNOCANCEL, IDCANCEL}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.buttons);
    BoxProbe probe;
    MsgBoxExParams params;
    params.Prompt = "Closes by itself";
    params.Buttons = c.buttons;
    params.TimeOut = 100;  // after the probe's first look
    EXPECT_EQ(MsgBoxEx(params), 0);
    ASSERT_TRUE(probe.seen());
    EXPECT_EQ(probe.commands(), std::vector<int>{c.command});
    EXPECT_FALSE(probe.rescued());
  }
}

TEST(MsgBoxEx, ReturnsTheButtonPressedAndCentresTheBoxOnTheGivenPoint) {
  BoxProbe probe(IDCANCEL);
  MsgBoxExParams params;
  params.Prompt = "Where am I?";
  params.Buttons = MB_OKCANCEL;
  params.TimeOut = -1;
  params.PositionX = 400;
  params.PositionY = 300;
  EXPECT_EQ(MsgBoxEx(params), IDCANCEL);
  ASSERT_TRUE(probe.seen());
  const RECT& rect = probe.seen()->rect;
  EXPECT_NEAR((rect.left + rect.right) / 2.0, 400, 1);
  EXPECT_NEAR((rect.top + rect.bottom) / 2.0, 300, 1);
  EXPECT_EQ(probe.seen()->title, platform::ProgramName());  // an empty title names the program
}

TEST(MsgBoxEx, RenamesTheButtonsThatTheListsPair) {
  const std::string ok = ResolveCaption("800");
  const std::string cancel = ResolveCaption("801");
  struct Case {
    const char* find;
    const char* replacements;
    std::string okCaption;
    std::string cancelCaption;
  } cases[] = {
      {"800|801", "&Slazem se|&Ne slazem se", "&Slazem se", "&Ne slazem se"},
      {"800|801", "&Slazem se", "&Slazem se", cancel},
      {"800|801", "", ok, cancel},
      {"", "", ok, cancel},
      {"Cancel|800", "&Odustani|", ok, "&Odustani"},  // a caption as the button shows it
      {"&Yes|801", "&Da|&Ne", ok, "&Ne"},             // a caption no button shows
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.find) + " -> " + c.replacements);
    BoxProbe probe(IDOK);
    MsgBoxExParams params;
    params.Prompt = "Terms";
    params.Buttons = MB_OKCANCEL;
    params.Title = "Pravila";
    params.FindCaptions = c.find;
    params.NewCaptions = c.replacements;
    EXPECT_EQ(MsgBoxEx(params), IDOK);
    ASSERT_TRUE(probe.seen());
    EXPECT_EQ(probe.seen()->buttons.at(IDOK), c.okCaption);
    EXPECT_EQ(probe.seen()->buttons.at(IDCANCEL), c.cancelCaption);
    EXPECT_EQ(probe.seen()->title, "Pravila");
  }
}

TEST(MsgBoxEx, ShowsTheCustomIcon) {
  HICON custom = LoadIconA(nullptr, IDI_APPLICATION);
  // 49: OK and Cancel with the exclamation icon; 0: no icon of its own, so one is added.
  for (const int32_t buttons : {MB_OKCANCEL | MB_ICONEXCLAMATION, MB_OK}) {
    SCOPED_TRACE(buttons);
    BoxProbe probe(IDOK);
    MsgBoxExParams params;
    params.Prompt = "Icon";
    params.Buttons = buttons;
    params.hIcon = custom;
    EXPECT_EQ(MsgBoxEx(params), IDOK);
    ASSERT_TRUE(probe.seen());
    EXPECT_EQ(probe.seen()->icon, custom);
    EXPECT_TRUE(probe.seen()->iconVisible);
  }
}

// ---- Computations --------------------------------------------------------------------------

TEST(MsgBoxExPlacement, CornerKeptInsideTheScreen) {
  const SIZE screen{1280, 1024};
  const RECT noOwner{};
  struct Case {
    BoxPlacement placement;
    POINT pointer;
    RECT owner;
    LONG boxWidth;
    LONG boxHeight;
    POINT corner;
  } cases[] = {
      // At the pointer (100, 30) shifted by (40, -56): the top would be -76.
      {{-2, -2, 40, -56}, {100, 30}, noOwner, 200, 100, {40, 5}},
      {{-2, 300, 0, 0}, {600, 500}, noOwner, 200, 100, {500, 450}},  // -2 in either coordinate
      {{-2, -2, 0, 0}, {1270, 1020}, noOwner, 200, 100, {1075, 919}},
      // A point far beyond the right edge leaves the box 5 pixels from it.
      {{5000, 300, 0, 0}, {}, noOwner, 200, 100, {1075, 250}},
      {{640, 512, 0, 0}, {}, noOwner, 201, 101, {540, 462}},  // halves 100.5 and 50.5 go to even
      // -1 in either coordinate centres on the owner, before the point.
      {{200, -1, 0, 0}, {}, {100, 100, 500, 300}, 200, 100, {200, 150}},
      {{-1, -1, 0, 0}, {}, {301, 300, 602, 401}, 100, 100, {402, 300}},  // 401.5 -> 402
      {{-1, -1, 0, 0}, {}, noOwner, 200, 100, {5, 5}},
      // Wider than the screen: a left edge below the margin wins, otherwise the right one.
      {{640, 512, 0, 0}, {}, noOwner, 1300, 100, {5, 462}},
      {{2000, 512, 0, 0}, {}, noOwner, 1300, 100, {-25, 462}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.placement.PositionX << "," << c.placement.PositionY);
    const RECT box{700, 700, 700 + c.boxWidth, 700 + c.boxHeight};
    const POINT corner = PlaceBox(c.placement, box, c.owner, c.pointer, screen);
    EXPECT_EQ(corner.x, c.corner.x);
    EXPECT_EQ(corner.y, c.corner.y);
  }
}

TEST(MsgBoxExTimeOut, DefaultFromTheLengthsOfTheTexts) {
  EXPECT_EQ(DefaultTimeOut(std::string(100, 'x'), "Pravila"), 5280);
  EXPECT_EQ(DefaultTimeOut("  ab  ", " T "), (2 + 1 + 25) * 40);  // spaces around do not count
  EXPECT_EQ(DefaultTimeOut("", ""), 1000);
  EXPECT_EQ(EffectiveTimeOut(0, std::string(100, 'x'), "Pravila"), 5280);
  EXPECT_EQ(EffectiveTimeOut(-1, "text", "title"), -1);  // no timer
  EXPECT_EQ(EffectiveTimeOut(250, "text", "title"), 250);
}

TEST(MsgBoxExStyle, ACustomIconNeedsAStandardIconToReplace) {
  const HICON custom = LoadIconA(nullptr, IDI_APPLICATION);
  struct Case {
    int32_t buttons;
    HICON icon;
    UINT style;
  } cases[] = {
      {MB_OK, custom, MB_ICONINFORMATION},
      {MB_OKCANCEL | MB_ICONEXCLAMATION, custom, MB_OKCANCEL | MB_ICONEXCLAMATION},
      {MB_YESNO | MB_ICONHAND | MB_SYSTEMMODAL, custom, MB_YESNO | MB_ICONHAND | MB_SYSTEMMODAL},
      {MB_YESNO | MB_DEFBUTTON2, nullptr, MB_YESNO | MB_DEFBUTTON2},
      {MB_USERICON, custom, MB_USERICON | MB_ICONINFORMATION},  // no standard icon of its own
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BoxStyle(c.buttons, c.icon), c.style) << c.buttons;
  }
}

TEST(MsgBoxExSound, BeepSpecSplit) {
  using Kind = MsgBoxSound::Kind;
  struct Case {
    float beepSpec;
    Kind kind;
    UINT soundType;
    DWORD frequency;
    DWORD duration;
  } cases[] = {
      {0.0f, Kind::Silent, 0, 0, 0},
      {64.0f, Kind::SystemSound, 64, 0, 0},
      {48.9f, Kind::SystemSound, 48, 0, 0},
      {-440.25f, Kind::Tone, 0, 440, 250},
      {-1000.5f, Kind::Tone, 0, 1000, 500},
      {std::numeric_limits<float>::quiet_NaN(), Kind::Silent, 0, 0, 0},
      {1e30f, Kind::SystemSound, 0xFFFFFFFF, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.beepSpec);
    const MsgBoxSound sound = SoundOf(c.beepSpec);
    EXPECT_EQ(sound.kind, c.kind);
    EXPECT_EQ(sound.soundType, c.soundType);
    EXPECT_EQ(sound.frequency, c.frequency);
    EXPECT_EQ(sound.duration, c.duration);
  }
}

TEST(MsgBoxExCaptions, PairedByPositionOfTheNewCaptions) {
  struct Case {
    const char* find;
    const char* replacements;
    std::vector<std::pair<std::string, std::string>> pairs;
  } cases[] = {
      {"800|801", "&A|&B", {{"800", "&A"}, {"801", "&B"}}},
      {"800|801", "&A", {{"800", "&A"}}},
      {"800|801", "", {{"800", ""}}},
      {"800", "&A|&B", {{"800", "&A"}, {"", "&B"}}},
      {"", "", {{"", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.find) + " -> " + c.replacements);
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const CaptionPair& pair : PairCaptions(c.find, c.replacements)) {
      pairs.emplace_back(pair.find, pair.replacement);
    }
    EXPECT_EQ(pairs, c.pairs);
  }
}

TEST(MsgBoxExCaptions, ResolveCaptionNamesSystemStrings) {
  struct Case {
    const char* text;
    const char* caption;
  } cases[] = {
      // The system's own button captions, also where user32 carries no strings for them.
      {"800", "OK"},
      {"801", "Cancel"},
      {"806", "&No"},
      {" 800.4 ", "OK"},  // the numeric test allows spaces, fractions and exponents
      {"8e2", "OK"},
      {"2", "Error"},  // any string of user32
      {"&Yes", "&Yes"},
      {"800x", "800x"},
      {"", ""},
      {"-5", "-5"},
      {"65538", "65538"},  // no string: the platform would read 65538 as string
                           // 2
      {"1", "1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResolveCaption(c.text), c.caption) << '"' << c.text << '"';
  }
}

TEST(MsgBoxExCaptions, LoadModuleStringReadsStringsOfLoadedModules) {
  EXPECT_EQ(LoadModuleString("user32", 2), "Error");
  EXPECT_EQ(LoadModuleString("user32", 1), "");
  EXPECT_EQ(LoadModuleString("no-such-module", 2), "");
}

}  // namespace
}  // namespace sarvinel
