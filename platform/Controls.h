#pragma once
// The controls of the programs' forms, one thin wrapper each (see Control.h for what they share).
#include <functional>
#include <string>

#include "platform/Control.h"

namespace platform {

// Text drawn by the wrapper itself; it never takes the keyboard focus, so clicking it does not
// move the focus away from a text box. A transparent label draws over its container's
// background and picture. A disabled label draws its text greyed.
class Label : public Control {
 public:
  Label();
  [[nodiscard]] bool Create(Container& parent, const platform::Place& place);

  const std::string& Caption() const { return caption_; }
  // Raises Change when the text differs from the current caption.
  void SetCaption(const std::string& caption);

  platform::Alignment Alignment() const { return alignment_; }
  void SetAlignment(platform::Alignment alignment);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);

  std::function<void()> Change;
  std::function<void()> Click;  // left button released over the label

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void RaiseClick() override;

 private:
  void Paint(HDC dc);
  void SyncWindowText();
  std::string caption_;
  bool windowTextBehind_ = false;  // the window's text is not the caption yet
  platform::Alignment alignment_ = platform::Alignment::Left;
  bool transparent_ = false;
};

// A single-line edit box.
class TextBox : public Control {
 public:
  TextBox();
  [[nodiscard]] bool Create(Container& parent, const platform::Place& place);

  std::string Text() const;
  // Raises Change when the text differs from the current text.
  void SetText(const std::string& text);

  // A locked box shows its text but the user cannot change it.
  bool Locked() const { return locked_; }
  void SetLocked(bool locked);
  // Longest text the user can type; 0 means no limit. Text set by the program is not cut.
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int characters);
  // With a border the box has the sunken 3-D edge; without it, only the text shows.
  bool Border() const { return border_; }
  void SetBorder(bool border);
  platform::Alignment Alignment() const { return alignment_; }
  void SetAlignment(platform::Alignment alignment);

  // Selection, in characters from the start of the text.
  int SelStart() const;
  int SelLength() const;
  void SetSelStart(int start);    // empties the selection
  void SetSelLength(int length);  // from SelStart

  std::function<void()> Change;
  // The focus leaves the box for another window of the same form; setting `cancel` keeps the
  // focus in the box.
  std::function<void(bool& cancel)> Validate;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool HandleReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  void OnCreated() override;

 private:
  DWORD Style() const;
  bool locked_ = false;
  int maxLength_ = 0;
  bool border_ = true;
  platform::Alignment alignment_ = platform::Alignment::Left;
  std::string pendingText_;  // the text given before Create
};

// A combo box with an editable text line and a drop-down list. Items and text exist only while
// the window does: give them after Create.
class ComboBox : public Control {
 public:
  ComboBox();
  [[nodiscard]] bool Create(Container& parent, const platform::Place& place);

  // Adds an item at the end, or before `index` when it is 0 .. ListCount().
  void AddItem(const std::string& text, int index = -1);
  void RemoveItem(int index);
  void Clear();  // removes every item and empties the text
  int ListCount() const;
  // The item's text; empty for an index outside 0 .. ListCount() - 1.
  std::string List(int index) const;

  // The selected item, -1 when none is selected (also after the user typed a text).
  int ListIndex() const;
  // Selects an item (its text becomes the box's text) and raises Click when the selection
  // changed; -1 clears the selection and the text. An index past the items changes nothing.
  void SetListIndex(int index);

  std::string Text() const;
  // Sets the text line and raises Change when it differs; the box then has no selected item.
  void SetText(const std::string& text);

  // A locked box keeps its text and selection against the user.
  bool Locked() const { return locked_; }
  void SetLocked(bool locked);

  std::function<void()> Click;   // the selection changed, by the user or SetListIndex
  std::function<void()> Change;  // the user edited the text line

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool HandleReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  void OnCreated() override;
  RECT WindowRect(const platform::Place& place) const override;

 private:
  HWND EditWindow() const;
  bool locked_ = false;
  bool edited_ = false;  // the text line no longer shows the selected item
  int lastIndex_ = -1;
};

// A button of the system's button class with its caption.
class ButtonControl : public Control {
 public:
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);

  std::function<void()> Click;

 protected:
  ButtonControl();
  [[nodiscard]] bool CreateButton(Container& parent, const platform::Place& place, DWORD kind);

 private:
  std::string caption_;
};

// The shared behaviour of the check box and the option button: a value, Click, and the mouse
// events of the button (MouseUp comes after the release has changed the value).
class ToggleButton : public ButtonControl {
 public:
  bool Value() const { return value_; }

 protected:
  bool HandleReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  void OnCreated() override;
  void StoreValue(bool value);
  virtual void UserClicked() = 0;

 private:
  bool value_ = false;
};

class CheckBox : public ToggleButton {
 public:
  [[nodiscard]] bool Create(Container& parent, const platform::Place& place);
  // Raises Click when the value changes.
  void SetValue(bool checked);

 protected:
  void UserClicked() override;
};

// Option buttons with the same container form one group: selecting one clears the others.
class OptionButton : public ToggleButton {
 public:
  [[nodiscard]] bool Create(Container& parent, const platform::Place& place);
  // true selects this option, clears the others of the group and raises Click when it was
  // not selected; false only clears this one.
  void SetValue(bool selected);

 protected:
  void UserClicked() override;
};

class CommandButton : public ButtonControl {
 public:
  [[nodiscard]] bool Create(Container& parent, const platform::Place& place);

  // Always false; setting it true presses the button from code, which raises Click (also for
  // a hidden or disabled button).
  bool Value() const { return false; }
  void SetValue(bool pressed);

 protected:
  bool HandleReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
};

// A control that holds other controls; its back colour and picture are the container's, and
// the controls made into it start with its font.
class ContainerControl : public Control, public Container {
 public:
  using Container::BackColor;
  using Container::SetBackColor;

  HWND ContainerWindow() const override { return hWnd(); }
  const platform::Font& AmbientFont() const override { return Font(); }

 protected:
  ContainerControl();
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// A container with an etched border and a caption in it (or neither, without a border).
class Frame : public ContainerControl {
 public:
  [[nodiscard]] bool Create(Container& parent, const platform::Place& place);

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  bool Border() const { return border_; }
  void SetBorder(bool border);

 protected:
  void PaintContainer(HDC dc) const override;

 private:
  std::string caption_;
  bool border_ = true;
};

// A container that shows a picture at its top left corner over its back colour.
class PictureBox : public ContainerControl {
 public:
  [[nodiscard]] bool Create(Container& parent, const platform::Place& place);

  // With a border the box has the sunken 3-D edge.
  bool Border() const { return border_; }
  void SetBorder(bool border);

  std::function<void()> Click;

 protected:
  void RaiseClick() override;

 private:
  bool border_ = true;
};

// A picture over the container's background, at its own size or stretched to the control.
class Image : public Control {
 public:
  Image();
  [[nodiscard]] bool Create(Container& parent, const platform::Place& place);

  const platform::Picture& Picture() const { return picture_; }
  void SetPicture(platform::Picture picture);
  void SetStretch(bool stretch);

  std::function<void()> Click;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void RaiseClick() override;

 private:
  platform::Picture picture_;
  bool stretch_ = false;
};

// A straight line drawn on the container, from (x1, y1) to (x2, y2) in twips.
class Line : public Graphic {
 public:
  void Create(Container& parent, int x1, int y1, int x2, int y2);

 protected:
  void Draw(HDC dc) const override;

 private:
  int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
};

enum class ShapeKind { Rectangle, Square, Oval, Circle, RoundedRectangle, RoundedSquare };

// A figure drawn on the container: its border, and filled when a fill colour is set.
class Shape : public Graphic {
 public:
  void Create(Container& parent, const platform::Place& place, ShapeKind kind);

  void SetFillColor(Color color);  // fills the figure from now on
  void ClearFill();                // the figure is hollow (the default)

 protected:
  void Draw(HDC dc) const override;

 private:
  platform::Place place_;
  ShapeKind kind_ = ShapeKind::Rectangle;
  bool filled_ = false;
  Color fillColor_ = 0;
};

}  // namespace platform
