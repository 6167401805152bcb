/*
 * Gives each menu item a command id from one program-wide counter and links it into its form's
 * top-level menus or its parent's items; the destructor unlinks it again. Lookups by name or
 * command id walk the tree depth first, checking the item itself before its items. BuildPopup
 * makes a fresh system pop-up from the current caption and flags on every call, so a change to an
 * item shows at the next pop-up.
 */
#include "platform/Menu.h"

#include <algorithm>

#include "platform/Form.h"

namespace platform {

namespace {

// Command ids of menu items; they ride in the low word of WM_COMMAND, so they stay below 64K.
constexpr UINT kFirstCommandId = 0x1000;
constexpr UINT kLastCommandId = 0xFFFF;

// After 0xFFFF the counter wraps to 0x1000, so past 61,440 items ids repeat and FindCommand
// returns the first match it meets.
UINT NextCommandId() {
  static UINT next = kFirstCommandId;
  const UINT id = next;
  next = next == kLastCommandId ? kFirstCommandId : next + 1;
  return id;
}

// Removes every copy of the pointer, so a list that holds it twice is left without it too.
template <typename List, typename Item>
void Unlink(List& list, Item* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

MenuItem::MenuItem(Form& form, std::string name, std::string caption)
    : form_(&form),
      name_(std::move(name)),
      caption_(std::move(caption)),
      commandId_(NextCommandId()) {
  form.menus_.push_back(this);
}

MenuItem::MenuItem(MenuItem& parent, std::string name, std::string caption)
    : parent_(&parent),
      name_(std::move(name)),
      caption_(std::move(caption)),
      commandId_(NextCommandId()) {
  parent.items_.push_back(this);
}

MenuItem::~MenuItem() {
  // Items that outlive this one must not unlink themselves from it later.
  for (MenuItem* item : items_) item->parent_ = nullptr;
  if (parent_) Unlink(parent_->items_, this);
  if (form_) Unlink(form_->menus_, this);
}

MenuItem* MenuItem::Find(const std::string& name) {
  if (name_ == name) return this;
  for (MenuItem* item : items_) {
    if (MenuItem* found = item->Find(name)) return found;
  }
  return nullptr;
}

MenuItem* MenuItem::FindCommand(UINT commandId) {
  if (commandId_ == commandId) return this;
  for (MenuItem* item : items_) {
    if (MenuItem* found = item->FindCommand(commandId)) return found;
  }
  return nullptr;
}

OwnedMenu MenuItem::BuildPopup(const MenuItem* defaultItem) const {
  OwnedMenu popup(CreatePopupMenu());
  const HMENU menu = popup.get();
  // Items go in the order they were constructed; a hidden item drops out together with every item
  // below it.
  for (const MenuItem* item : items_) {
    if (!item->visible_) continue;
    if (item->IsSeparator()) {
      AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    const UINT state =
        (item->enabled_ ? MF_ENABLED : MF_GRAYED) | (item->checked_ ? MF_CHECKED : MF_UNCHECKED);
    if (!item->items_.empty()) {
      // The same defaultItem goes down, so it is made bold at whatever depth it sits.
      OwnedMenu submenu = item->BuildPopup(defaultItem);
      // Once appended, the submenu goes with the menu that holds it.
      if (AppendMenuA(menu, MF_POPUP | MF_STRING | state, reinterpret_cast<UINT_PTR>(submenu.get()),
                      item->caption_.c_str())) {
        (void)submenu.release();
      }
    } else {
      // A leaf carries its command id, which FindCommand maps back to the item once the user
      // chooses it.
      AppendMenuA(menu, MF_STRING | state, item->commandId_, item->caption_.c_str());
    }
    if (item == defaultItem) SetMenuDefaultItem(menu, item->commandId_, FALSE);
  }
  return popup;
}

}  // namespace platform
