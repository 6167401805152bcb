#pragma once
// Thin wrappers over the Win32 child windows that the wizard is made of. Places and sizes are
// given in twips, relative to the parent's client area.
#include <windows.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Window.h"

namespace updater {

struct Place {
  int left, top, width, height;  // twips
};

struct FontSpec {
  const char* face;
  double points;
  bool bold;
};

// The font that controls show when the design names none.
constexpr FontSpec kDefaultFont{"MS Sans Serif", 8.25, false};

struct GdiDeleter {
  void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
using FontHandle = std::unique_ptr<std::remove_pointer_t<HFONT>, GdiDeleter>;

FontHandle MakeFont(const FontSpec& spec);

// Answers WM_PAINT of `window` with `paint`.
template <typename Paint>
void PaintWindow(HWND window, Paint paint) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  paint(dc);
  EndPaint(window, &ps);
}

// A child window of any class, with the properties every control shares.
class Control {
 public:
  HWND hwnd() const { return hwnd_; }
  std::string Caption() const;
  void SetCaption(const std::string& caption);
  // The control's own flag, as set, whatever its parent shows.
  bool Visible() const;
  void SetVisible(bool visible);
  bool Enabled() const;
  void SetEnabled(bool enabled);

 protected:
  bool CreateChild(const char* className, const char* caption, DWORD style, HWND parent,
                   const Place& place, HFONT font, int id = 0);
  HWND hwnd_ = nullptr;
};

// A label with a transparent background over the wizard's white areas.
class Label : public Control {
 public:
  bool Create(HWND parent, const Place& place, const char* caption, HFONT font,
              COLORREF foreColor = RGB(0, 0, 0));
  // The answer to WM_CTLCOLORSTATIC for any static of the wizard; null for other windows.
  static HBRUSH ColorFor(HWND control, HDC dc);

 private:
  COLORREF foreColor_ = RGB(0, 0, 0);
};

class CommandButton : public Control {
 public:
  bool Create(HWND parent, const Place& place, const char* caption, HFONT font, int id);
};

// A picture box showing an icon.
class Image : public Control {
 public:
  bool Create(HWND parent, const Place& place, HICON icon);
};

// A page: a plain panel in the window-background colour holding other controls; it sends the
// colour questions of its labels on to its parent.
class Page : public Control, private platform::Window {
 public:
  bool Create(HWND parent, const Place& place, bool visible);
  using Control::hwnd;

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// A timer of a window: ticks reach the window as WM_TIMER with the timer's id. Stopping and
// starting again begins a new countdown.
class Timer {
 public:
  void Init(HWND owner, UINT_PTR id, UINT intervalMs) {
    owner_ = owner;
    id_ = id;
    interval_ = intervalMs;
  }
  void Start();
  void Stop();
  bool Enabled() const { return enabled_; }
  UINT Interval() const { return interval_; }
  UINT_PTR Id() const { return id_; }

 private:
  HWND owner_ = nullptr;
  UINT_PTR id_ = 0;
  UINT interval_ = 0;
  bool enabled_ = false;
};

struct ListColumn {
  const char* header;
  int widthTwips;
};

// A report-style list view with a check box per row; each row has a text, sub-items and a tag
// that is not shown. Rows are only ever appended.
class ListView : public Control {
 public:
  bool Create(HWND parent, const Place& place, HFONT font, const std::vector<ListColumn>& columns,
              bool visible);
  void AddRow(const std::string& text, const std::vector<std::string>& subItems,
              const std::string& tag);
  int RowCount() const;
  std::string Text(int row) const;
  std::string SubItem(int row, int index) const;  // index 1 is the second column
  const std::string& RowTag(int row) const { return rowTags_.at(static_cast<size_t>(row)); }
  bool Checked(int row) const;
  void SetChecked(int row, bool checked);
  int ColumnWidth(int column) const;  // pixels
  std::string ColumnHeader(int column) const;

  std::string Tag;  // the control's own tag

 private:
  std::vector<std::string> rowTags_;
};

}  // namespace updater
