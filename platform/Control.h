#pragma once
// The common part of the forms' controls: each control is a real child window whose messages
// pass through its wrapper first (a subclass), and whose parent reflects the notifications it
// sends (WM_COMMAND, WM_CTLCOLOR*) back to it. Properties are methods, events are public
// std::function members named after the event; an empty event does nothing.
//
// A control is created into a container (a Form, Frame or PictureBox) with a place in twips,
// starts with the container's font and lies on top of the controls created before it. Every
// property may be set before Create; it is applied when the window is made.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Handles.h"
#include "platform/Picture.h"
#include "platform/Units.h"

namespace platform {

enum class Alignment { Left, Right, Center };

enum class MousePointer {
  Default,  // the window class's pointer
  Arrow,
  Hand,  // the program's hand pointer (SetHandPointer), else the system's
  Hourglass,
  Custom,  // the picture given by SetMouseIcon
};

// Mouse buttons and shift states as the events report them.
constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;
constexpr int kMiddleButton = 4;
constexpr int kShiftMask = 1;
constexpr int kCtrlMask = 2;
constexpr int kAltMask = 4;

// Registers the system's common controls (list view, progress bar, tooltips, ...) once per
// process. Making a control does it; a program may do it before any window exists.
void InitCommonControlClasses();

// The shift states held now.
int ShiftState();

// The pointer that MousePointer::Hand shows in this program: its own hand, or null for the
// system's. The caller keeps the cursor alive while controls may show it.
void SetHandPointer(HCURSOR cursor);

// button: one of the button values; shift: the shift states held; x, y: twips inside the control.
using MouseEvent = std::function<void(int button, int shift, int x, int y)>;

class Graphic;

// A window that holds controls and paints a background under them: its back colour, its
// picture at the top left corner, then its lines and shapes. Transparent controls ask for that
// background (WM_PRINTCLIENT) and draw over it.
class Container {
 public:
  virtual ~Container();
  virtual HWND ContainerWindow() const = 0;
  // The font that controls created into this container start with.
  virtual const Font& AmbientFont() const = 0;

  Color BackColor() const { return backColor_; }
  void SetBackColor(Color color);
  const platform::Picture& Picture() const { return picture_; }
  void SetPicture(platform::Picture picture);

 protected:
  explicit Container(Color backColor) : backColor_(backColor) {}
  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;
  // Everything the container draws under its child windows; transparent children get it too.
  virtual void PaintContainer(HDC dc) const;
  void PaintBackground(HDC dc) const;
  // The container's part of its window procedure: painting and reflecting the children's
  // notifications. Returns true when the message was handled, with its result.
  bool HandleContainerMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                              LRESULT& result);
  void RedrawContainer() const;

 private:
  friend class Graphic;
  Color backColor_;
  platform::Picture picture_;
  std::vector<Graphic*> graphics_;  // in drawing order; each unregisters when it goes
};

enum class ZOrderPosition { Front, Back };

class Control {
 public:
  Control() = default;
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  HWND hWnd() const { return window_.get(); }
  bool Created() const { return static_cast<bool>(window_); }
  // The control of a window handle; null when the window is none of ours.
  static Control* FromHandle(HWND hwnd);

  // Place and size in twips, relative to the container.
  int Left() const { return place_.left; }
  int Top() const { return place_.top; }
  int Width() const { return place_.width; }
  int Height() const { return place_.height; }
  const platform::Place& Place() const { return place_; }
  void Move(const platform::Place& place);
  void SetLeft(int twips);
  void SetTop(int twips);

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // The control's own Visible property; it stays true inside a hidden container.
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);

  // Shown in a tooltip while the mouse rests over the control; empty shows none.
  const std::string& ToolTipText() const { return toolTip_; }
  void SetToolTipText(const std::string& text);

  // Before Create, the font parts set here are kept and the rest comes from the container.
  const platform::Font& Font() const { return font_; }
  void SetFont(const platform::Font& font);
  bool FontBold() const { return font_.bold; }
  void SetFontBold(bool bold);
  bool FontItalic() const { return font_.italic; }
  void SetFontItalic(bool italic);
  bool FontUnderline() const { return font_.underline; }
  void SetFontUnderline(bool underline);
  void SetFontName(const std::string& name);
  void SetFontSize(double points);

  Color ForeColor() const { return foreColor_; }
  void SetForeColor(Color color);
  Color BackColor() const { return backColor_; }
  void SetBackColor(Color color);

  platform::MousePointer MousePointer() const { return pointer_; }
  void SetMousePointer(platform::MousePointer pointer);
  // The pointer shown for MousePointer::Custom; the caller keeps the cursor alive.
  void SetMouseIcon(HCURSOR cursor) { mouseIcon_ = cursor; }

  // Brings the control in front of its siblings or behind them. Inside a hidden container,
  // whose controls nobody sees, the order is settled when the container is shown.
  void ZOrder(ZOrderPosition position = ZOrderPosition::Front);
  void SetFocus();

  MouseEvent MouseDown;
  MouseEvent MouseUp;

 protected:
  // The defaults a kind of control starts with, before the container's font is taken.
  Control(Color foreColor, Color backColor) : foreColor_(foreColor), backColor_(backColor) {}

  // Makes the window of system class `className` (or, when null, the platform's plain class,
  // whose windows take the mouse capture while a button is down and raise RaiseClick when the
  // left button is released over them) and starts passing its messages through HandleMessage.
  // False when it failed.
  [[nodiscard]] bool CreateWindowOf(Container& parent, const platform::Place& place,
                                    const char* className, DWORD style, DWORD exStyle = 0,
                                    const char* text = "");

  // Every message of the control's window; the default passes it on to the window's class.
  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT CallDefault(UINT message, WPARAM wParam, LPARAM lParam);

  // A notification the parent reflected back (WM_COMMAND, WM_NOTIFY, WM_CTLCOLOR*). Returns true
  // with `result` set when the control answered it.
  virtual bool HandleReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

  // Called after the window is made and the common properties applied.
  virtual void OnCreated() {}
  // A plain control was clicked with the left button.
  virtual void RaiseClick() {}
  // The window's rectangle in the container, in pixels, for a place in twips.
  virtual RECT WindowRect(const platform::Place& place) const { return ToPixels(place); }
  // Paints what the container shows under this control, for a transparent look.
  void PaintParentBackground(HDC dc) const;
  // Turns an extended style on or off on the living window, frame included.
  void SetExStyle(DWORD flag, bool on);

  // Colours of the control, for its own painting and the reflected WM_CTLCOLOR* messages.
  LRESULT ColorControl(HDC dc);
  HFONT FontHandle() const { return fontHandle_.get(); }
  // Asks for the whole control to be painted again when the window system next paints.
  void Redraw() const;

 private:
  friend class Container;
  static LRESULT CALLBACK SubclassProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void HandleMouseButton(UINT message, WPARAM wParam, LPARAM lParam);
  void ApplyFont();
  void ApplyPlace();
  void UpdateToolTip();
  void ApplyZOrder(ZOrderPosition position);
  // Settles the order of this container's controls that was asked for while it was hidden.
  void ApplyZOrderOfContents();

  OwnedWindow window_;
  WNDPROC classProcedure_ = nullptr;    // the procedure the subclass passes messages on to
  const Control* container_ = nullptr;  // the control this one lies on; null on a form
  // An order asked for while the container was hidden, and when it was asked for (0: none).
  ZOrderPosition zOrderWanted_ = ZOrderPosition::Front;
  uint64_t zOrderAskedAt_ = 0;
  mutable bool redrawAsked_ = false;  // a paint is due already
  OwnedWindow toolTipWindow_;
  platform::Place place_;
  bool enabled_ = true;
  bool visible_ = true;
  std::string toolTip_;
  bool plain_ = false;
  platform::Font font_;
  unsigned fontPartsSet_ = 0;  // the parts given before Create, kept over the container's
  OwnedFont fontHandle_;
  Color foreColor_ = kButtonText;
  Color backColor_ = kButtonFace;
  ColorBrush backBrush_;  // of backColor_
  platform::MousePointer pointer_ = platform::MousePointer::Default;
  HCURSOR mouseIcon_ = nullptr;
};

// A drawn element of a container without a window of its own (Line, Shape).
class Graphic {
 public:
  Graphic() = default;
  virtual ~Graphic();
  Graphic(const Graphic&) = delete;
  Graphic& operator=(const Graphic&) = delete;

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  Color BorderColor() const { return borderColor_; }
  void SetBorderColor(Color color);
  int BorderWidth() const { return borderWidth_; }  // pixels
  void SetBorderWidth(int pixels);

 protected:
  void Attach(Container& container);
  void Changed() const;
  virtual void Draw(HDC dc) const = 0;

 private:
  friend class Container;
  Container* container_ = nullptr;
  bool visible_ = true;
  Color borderColor_ = kWindowText;
  int borderWidth_ = 1;
};

}  // namespace platform
