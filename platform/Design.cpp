/*
 * Builds controls from their design entries. Each Make applies the settings every control shares,
 * then its own kind's properties, and calls Create on the parent last. A check box's value, an
 * option button's selection and a list view's columns are applied only after Create. Lines, shapes
 * and timers take their own small design structs rather than ControlDesign.
 */
#include "platform/Design.h"

#include <utility>

namespace platform {
namespace {

// What every kind of control takes from its design entry.
void ApplyCommon(Control& control, const ControlDesign& entry) {
  // A null font or a colour equal to kKindDefault is skipped, so the control keeps what it has
  // without it.
  if (entry.font) control.SetFont(*entry.font);
  if (entry.foreColor != kKindDefault) control.SetForeColor(entry.foreColor);
  if (entry.backColor != kKindDefault) control.SetBackColor(entry.backColor);
  // Visibility and enabled state are always applied; their entries default to true.
  control.SetVisible(entry.visible);
  control.SetEnabled(entry.enabled);
  if (entry.hand) control.SetMousePointer(MousePointer::Hand);
  // toolTip is read directly, so it must not be null; an empty string sets no tool tip.
  if (*entry.toolTip) control.SetToolTipText(entry.toolTip);
}

// Frames and picture boxes paint their inside in their container's back colour.
void ApplyContainerColour(Container& container, const ControlDesign& entry) {
  // A frame or picture box is both a control and a container, so the back colour goes to the
  // container side as well.
  if (entry.backColor != kKindDefault) container.SetBackColor(entry.backColor);
}

}  // namespace

void Make(Label& label, Container& parent, const ControlDesign& entry) {
  ApplyCommon(label, entry);
  label.SetCaption(entry.caption);
  label.SetAlignment(entry.alignment);
  label.SetTransparent(entry.transparent);
  label.Create(parent, entry.place);
}

void Make(TextBox& box, Container& parent, const ControlDesign& entry) {
  ApplyCommon(box, entry);
  box.SetText(entry.caption);
  box.SetAlignment(entry.alignment);
  box.SetBorder(entry.border);
  box.SetLocked(entry.locked);
  // A maxLength of 0 means no limit.
  box.SetMaxLength(entry.maxLength);
  box.Create(parent, entry.place);
}

void Make(ComboBox& box, Container& parent, const ControlDesign& entry) {
  ApplyCommon(box, entry);
  // A combo box uses only the shared entries; caption and the others are ignored.
  box.Create(parent, entry.place);
}

void Make(CheckBox& box, Container& parent, const ControlDesign& entry) {
  ApplyCommon(box, entry);
  box.SetCaption(entry.caption);
  box.Create(parent, entry.place);
  // The checked state is given after Create, unlike the caption.
  box.SetValue(entry.value);
}

void Make(OptionButton& option, Container& parent, const ControlDesign& entry) {
  ApplyCommon(option, entry);
  option.SetCaption(entry.caption);
  option.Create(parent, entry.place);
  // Only a selected entry is applied; false leaves the option as it was created.
  if (entry.value) option.SetValue(true);
}

void Make(CommandButton& button, Container& parent, const ControlDesign& entry) {
  ApplyCommon(button, entry);
  button.SetCaption(entry.caption);
  button.Create(parent, entry.place);
}

void Make(Frame& frame, Container& parent, const ControlDesign& entry) {
  ApplyCommon(frame, entry);
  ApplyContainerColour(frame, entry);
  frame.SetCaption(entry.caption);
  frame.SetBorder(entry.border);
  frame.Create(parent, entry.place);
}

void Make(PictureBox& box, Container& parent, const ControlDesign& entry, Picture picture) {
  ApplyCommon(box, entry);
  ApplyContainerColour(box, entry);
  box.SetBorder(entry.border);
  // The picture is moved in; a picture box's default is an empty Picture.
  box.SetPicture(std::move(picture));
  box.Create(parent, entry.place);
}

void Make(Image& image, Container& parent, const ControlDesign& entry, Picture picture) {
  ApplyCommon(image, entry);
  image.SetPicture(std::move(picture));
  image.Create(parent, entry.place);
}

void Make(CommonProgressBar& bar, Container& parent, const ControlDesign& entry) {
  ApplyCommon(bar, entry);
  bar.Create(parent, entry.place);
}

void Make(ListView& list, Container& parent, const ControlDesign& entry,
          std::span<const ColumnDesign> columns) {
  ApplyCommon(list, entry);
  list.Create(parent, entry.place);
  // Columns are added after Create, in span order.
  for (const ColumnDesign& column : columns)
    list.AddColumn(column.header, column.widthTwips, column.key);
}

void Make(Line& line, Container& parent, const LineDesign& entry) {
  line.SetBorderColor(entry.color);
  line.Create(parent, entry.x1, entry.y1, entry.x2, entry.y2);
}

void Make(Shape& shape, Container& parent, const ShapeDesign& entry) {
  // With kKindDefault the fill is left alone, and the shape stays hollow.
  if (entry.fillColor != kKindDefault) shape.SetFillColor(entry.fillColor);
  shape.SetBorderColor(entry.borderColor);
  shape.Create(parent, entry.place, entry.kind);
}

// A timer has no parent and no Create call: setting the interval and the enabled state is all
// there is.
void Make(IntervalTimer& timer, const TimerDesign& entry) {
  timer.SetInterval(entry.interval);
  timer.SetEnabled(entry.enabled);
}

}  // namespace platform
