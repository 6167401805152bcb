#pragma once
// Menus of a form, declared as members next to the controls: a top-level menu belongs to the
// form, an item to its parent menu, and an item with items of its own is a submenu. Items are
// found by name (the tray icon looks for "mnuTray" and "mnuDefault"). The top-level menus are
// never drawn as a menu bar (the programs' windows are borderless); they are popped up.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Handles.h"

namespace platform {

class Form;

class MenuItem {
 public:
  // A top-level menu of `form`.
  MenuItem(Form& form, std::string name, std::string caption);
  // An item of `parent`; the caption "-" makes a separator.
  MenuItem(MenuItem& parent, std::string name, std::string caption);
  ~MenuItem();
  MenuItem(const MenuItem&) = delete;
  MenuItem& operator=(const MenuItem&) = delete;

  const std::string& Name() const { return name_; }
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption) { caption_ = caption; }
  bool Visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool Checked() const { return checked_; }
  void SetChecked(bool checked) { checked_ = checked; }
  bool IsSeparator() const { return caption_ == "-"; }

  const std::vector<MenuItem*>& Items() const { return items_; }
  // This item or the first item below it with that name; null when there is none.
  MenuItem* Find(const std::string& name);

  // The command id that this item has in a built menu.
  UINT CommandId() const { return commandId_; }

  std::function<void()> Click;

  // A pop-up menu of the visible items below this one (hidden items are left out).
  // `defaultItem`, when it is among them, is drawn bold.
  [[nodiscard]] OwnedMenu BuildPopup(const MenuItem* defaultItem) const;
  // The item below this one with that command id; null when there is none.
  MenuItem* FindCommand(UINT commandId);

 private:
  Form* form_ = nullptr;
  MenuItem* parent_ = nullptr;
  std::string name_;
  std::string caption_;
  bool visible_ = true;
  bool enabled_ = true;
  bool checked_ = false;
  UINT commandId_;
  std::vector<MenuItem*> items_;
};

// What a pop-up asks for; tests answer it instead of the system's modal menu loop.
struct PopupMenuRequest {
  HWND owner = nullptr;
  HMENU menu = nullptr;  // the built menu, alive while the answerer runs
  const MenuItem* source = nullptr;
  const MenuItem* defaultItem = nullptr;
  POINT at{};  // screen position of the mouse
};
// Returns the chosen item, null when the menu was dismissed. An empty function restores the
// real menu.
using PopupMenuAnswerer = std::function<MenuItem*(const PopupMenuRequest&)>;
void SetPopupMenuAnswererForTesting(PopupMenuAnswerer answerer);

}  // namespace platform
