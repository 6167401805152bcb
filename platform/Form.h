#pragma once
// A top-level window of the programs with its controls, in the manner of the forms the
// designs describe: the derived class holds its controls and menus as members, makes them in
// CreateControls, and overrides the Form_* events it handles.
#include <windows.h>

#include <string>
#include <vector>

#include "platform/Control.h"
#include "platform/Menu.h"
#include "platform/Window.h"

namespace platform {

struct FormDesign {
  std::string caption{};
  int width = 0;       // twips, the window's outer size
  int height = 0;      // twips
  bool border = true;  // false: no title bar, no frame; the form paints its own face
  // With no border: the fixed raised frame of a dialog, still without a title bar or buttons.
  bool dialogFrame = false;
  bool minButton = true;
  bool showInTaskbar = true;
  bool centred = true;  // placed in the middle of the screen when loaded
  Color backColor = kButtonFace;
  platform::Font font{};  // the font the form's controls start with
  HICON icon = nullptr;   // not owned
};

enum class WindowState { Normal, Minimized, Maximized };

// Why a form is closing, as QueryUnload reports it.
enum class UnloadMode { ControlMenu = 0, Code = 1, AppWindows = 2, TaskManager = 3 };

class Form : public Window, public Container {
 public:
  explicit Form(FormDesign design);
  ~Form() override;

  // The form of a window handle; null when the window is no form.
  static Form* FromHandle(HWND hwnd);
  HWND hWnd() const { return hwnd(); }

  // Makes the window (hidden), its controls, and raises Form_Load. True when the form is
  // loaded, also when it was already. Form_Load may unload the form again (then false).
  [[nodiscard]] bool Load();
  bool Loaded() const { return hwnd() != nullptr; }
  // Loads the form when needed, shows it and makes it the active window.
  void Show();
  void Hide();
  bool IsVisible() const;
  // Closes the form: Form_QueryUnload, then Form_Unload, then the window goes with its
  // controls. Returns false when a handler cancelled (the form stays as it was).
  bool Unload(UnloadMode mode = UnloadMode::Code);

  const std::string& Caption() const { return design_.caption; }
  void SetCaption(const std::string& caption);
  HICON Icon() const { return design_.icon; }
  void SetIcon(HICON icon);  // not owned: the caller keeps it alive

  // Outer place and size in twips on the screen.
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void Move(int left, int top);
  void Move(int left, int top, int width, int height);
  // Hands the form to the system's move loop, as a press on a title bar does: it follows the
  // mouse until the left button is released. Only while the left button is down.
  void DragWithMouse();
  // The inner size in pixels (the drawing area).
  int ScaleWidth() const;
  int ScaleHeight() const;

  platform::WindowState WindowState() const;
  void SetWindowState(platform::WindowState state);

  HWND ContainerWindow() const override { return hwnd(); }
  const platform::Font& AmbientFont() const override { return design_.font; }

  // Menus: lookup by name among the form's menus and their items; null when there is none.
  MenuItem* FindMenu(const std::string& name);
  // Pops `menu` up at the mouse position with `defaultItem` bold (null: none) and runs the
  // Click of the chosen item. The owner is brought to the foreground first, so that the menu
  // closes when the user clicks elsewhere. Returns false when the menu was dismissed.
  bool PopupMenu(MenuItem& menu, const MenuItem* defaultItem = nullptr);

 protected:
  // Makes the controls; runs once per load, before Form_Load.
  virtual void CreateControls() {}
  virtual void Form_Load() {}
  // The form became the active form of the program (not when the program regains the focus
  // from another program, and not again while it stays active).
  virtual void Form_Activate() {}
  // After the form was first shown, minimised, restored or resized.
  virtual void Form_Resize() {}
  // The mouse moved over the form itself (not over a control): the buttons held (the mouse
  // button values added up), the shift states, and the position in twips.
  virtual void Form_MouseMove(int button, int shift, int x, int y) {
    (void)button;
    (void)shift;
    (void)x;
    (void)y;
  }
  virtual void Form_QueryUnload(bool& cancel, UnloadMode mode) {
    (void)cancel;
    (void)mode;
  }
  virtual void Form_Unload(bool& cancel) { (void)cancel; }

  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnDestroyed() override;

 private:
  friend class MenuItem;
  FormDesign design_;
  std::vector<MenuItem*> menus_;
  bool unloading_ = false;
  bool resizeEvents_ = false;  // Form_Resize comes once the form has loaded
};

}  // namespace platform
