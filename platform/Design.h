#pragma once
// Design data: a window's controls written once, as data close to the window (place in twips
// inside the container, caption, font, colours, and whether the control is visible and enabled
// when it is made), and the Make functions that make a control from its entry.
#include <span>

#include "platform/CommonProgressBar.h"
#include "platform/Controls.h"
#include "platform/ListView.h"
#include "platform/Timer.h"

namespace platform {

// A colour entry that leaves the control's own default.
inline constexpr Color kKindDefault = 0xFFFFFFFFu;

// One control's design. Entries a kind of control has no use for are ignored by it.
struct ControlDesign {
  Place place;
  const char* caption = "";    // a label's or button's caption, a text box's text
  const Font* font = nullptr;  // null: the container's font
  Color foreColor = kKindDefault;
  Color backColor = kKindDefault;
  Alignment alignment = Alignment::Left;
  bool transparent = true;  // labels
  bool border = false;      // text boxes, frames, picture boxes
  bool visible = true;
  bool enabled = true;
  bool hand = false;  // the hand pointer over a clickable label or image
  const char* toolTip = "";
  bool value = false;   // a check box checked, an option button selected
  bool locked = false;  // text boxes
  int maxLength = 0;    // text boxes; 0 = no limit
};

// A column of a list view.
struct ColumnDesign {
  const char* header;
  int widthTwips;
  const char* key = "";  // the name the program finds the column by; empty for none
};

// A line from (x1, y1) to (x2, y2), in twips.
struct LineDesign {
  int x1;
  int y1;
  int x2;
  int y2;
  Color color = kWindowText;
};

struct ShapeDesign {
  Place place;
  ShapeKind kind = ShapeKind::Rectangle;
  Color borderColor = kWindowText;
  Color fillColor = kKindDefault;  // kKindDefault: hollow
};

struct MenuDesign {
  const char* name;
  const char* caption;  // "-" makes a separator
  bool visible = true;
};

struct TimerDesign {
  int interval;  // milliseconds
  bool enabled;
};

void Make(Label& label, Container& parent, const ControlDesign& entry);
void Make(TextBox& box, Container& parent, const ControlDesign& entry);
void Make(ComboBox& box, Container& parent, const ControlDesign& entry);
void Make(CheckBox& box, Container& parent, const ControlDesign& entry);
void Make(OptionButton& option, Container& parent, const ControlDesign& entry);
void Make(CommandButton& button, Container& parent, const ControlDesign& entry);
void Make(Frame& frame, Container& parent, const ControlDesign& entry);
void Make(PictureBox& box, Container& parent, const ControlDesign& entry, Picture picture = {});
void Make(Image& image, Container& parent, const ControlDesign& entry, Picture picture);
void Make(CommonProgressBar& bar, Container& parent, const ControlDesign& entry);
// The list's check boxes and row selection are given before.
void Make(ListView& list, Container& parent, const ControlDesign& entry,
          std::span<const ColumnDesign> columns);
void Make(Line& line, Container& parent, const LineDesign& entry);
void Make(Shape& shape, Container& parent, const ShapeDesign& entry);
void Make(IntervalTimer& timer, const TimerDesign& entry);

}  // namespace platform
