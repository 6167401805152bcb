// Every window has one owner: the object that made it destroys it when it goes, a window that
// goes first (with its parent, or destroyed by the system) is let go of, and the handle stays
// readable while the window's last messages are handled.
#include <gtest/gtest.h>
#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Controls.h"
#include "platform/Handles.h"
#include "platform/Window.h"
#include "tests/platform/TestForm.h"

using namespace platform;

namespace {

// The tooltip windows of the controls of `form` (a pop-up window is owned by the top-level
// window, whichever of its children it was made for).
std::vector<HWND> ToolTipsOf(HWND form) {
  struct Search {
    HWND owner;
    std::vector<HWND> found;
  } search{form, {}};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND hwnd, LPARAM context) {
        auto& s = *reinterpret_cast<Search*>(context);
        char name[64] = {};
        GetClassNameA(hwnd, name, sizeof name);
        if (lstrcmpiA(name, TOOLTIPS_CLASSA) == 0 && GetWindow(hwnd, GW_OWNER) == s.owner)
          s.found.push_back(hwnd);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// A message-only window that notes which window it belonged to while its last messages came.
class Witness : public Window {
 public:
  bool Make() { return CreateMessageWindow("PlatformTestWitness"); }
  HWND atDestroy = nullptr;
  HWND atNcDestroy = nullptr;
  HWND afterNcDestroy = reinterpret_cast<HWND>(1);

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_DESTROY) atDestroy = hwnd();
    if (message == WM_NCDESTROY) atNcDestroy = hwnd();
    return Window::HandleMessage(message, wParam, lParam);
  }
  void OnDestroyed() override { afterNcDestroy = hwnd(); }
};

TEST(WindowOwners, AControlsWindowGoesWithItsTooltipAndTheFormWithItsObject) {
  const struct {
    const char* how;
    void (*destroy)(std::unique_ptr<Label>&);
  } cases[] = {
      {"the object goes", [](std::unique_ptr<Label>& label) { label.reset(); }},
      {"the system destroys the window",
       [](std::unique_ptr<Label>& label) { DestroyWindow(label->hWnd()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    HWND form = nullptr;
    {
      auto label = std::make_unique<Label>();
      TestForm owner([&](TestForm& f) { ASSERT_TRUE(label->Create(f, {0, 0, 1500, 255})); });
      ASSERT_TRUE(owner.Load());
      label->SetToolTipText("Radio One");
      form = owner.hWnd();
      const HWND labelWindow = label->hWnd();
      const std::vector<HWND> tips = ToolTipsOf(form);
      ASSERT_EQ(tips.size(), 1u);
      c.destroy(label);
      EXPECT_FALSE(IsWindow(labelWindow));
      EXPECT_FALSE(IsWindow(tips[0]));
      EXPECT_EQ(Control::FromHandle(labelWindow), nullptr);
      if (label) {
        EXPECT_FALSE(label->Created());
      }
      EXPECT_TRUE(IsWindow(form));
    }
    EXPECT_FALSE(IsWindow(form));
  }
}

TEST(WindowOwners, AWindowThatGoesFirstIsLetGoOfAndItsObjectCanMakeAnother) {
  Label label;
  TestForm form([&](TestForm& f) { ASSERT_TRUE(label.Create(f, {0, 0, 1500, 255})); });
  ASSERT_TRUE(form.Load());
  label.SetToolTipText("Radio One");
  const HWND first = form.hWnd();
  const HWND firstLabel = label.hWnd();
  const std::vector<HWND> tips = ToolTipsOf(first);
  ASSERT_EQ(tips.size(), 1u);

  // Destroyed by the system, not by its object: the controls go with it, and every object lets
  // go of its window and no longer rides in it.
  DestroyWindow(first);
  EXPECT_FALSE(form.Loaded());
  EXPECT_EQ(form.hWnd(), nullptr);
  EXPECT_FALSE(label.Created());
  EXPECT_EQ(label.hWnd(), nullptr);
  EXPECT_FALSE(IsWindow(tips[0]));
  EXPECT_EQ(Form::FromHandle(first), nullptr);
  EXPECT_EQ(Control::FromHandle(firstLabel), nullptr);

  // Loading again makes new windows, which the objects own in turn.
  ASSERT_TRUE(form.Load());
  EXPECT_TRUE(IsWindow(form.hWnd()));
  EXPECT_TRUE(label.Created());
  EXPECT_EQ(Form::FromHandle(form.hWnd()), &form);
  EXPECT_EQ(Control::FromHandle(label.hWnd()), &label);
}

TEST(WindowOwners, TheHandleStaysReadableWhileTheLastMessagesCome) {
  const struct {
    const char* how;
    void (*destroy)(Witness&);
  } cases[] = {
      {"by its object", [](Witness& w) { w.Destroy(); }},
      {"by the system", [](Witness& w) { DestroyWindow(w.hwnd()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    Witness witness;
    ASSERT_TRUE(witness.Make());
    const HWND window = witness.hwnd();
    c.destroy(witness);
    EXPECT_EQ(witness.atDestroy, window);
    EXPECT_EQ(witness.atNcDestroy, window);
    EXPECT_EQ(witness.afterNcDestroy, nullptr);
    EXPECT_EQ(witness.hwnd(), nullptr);
    EXPECT_FALSE(IsWindow(window));
  }
}

TEST(WindowOwners, AnOwnedWindowMovesButNeverCopiesAndGoesWithItsLastOwner) {
  const auto make = [] {
    return OwnedWindow(CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                       GetModuleHandleA(nullptr), nullptr));
  };
  static_assert(!std::is_copy_constructible_v<OwnedWindow>);
  OwnedWindow first = make();
  const HWND window = first.get();
  ASSERT_TRUE(IsWindow(window));
  {
    OwnedWindow second = std::move(first);
    EXPECT_FALSE(first);
    EXPECT_EQ(second.get(), window);
    EXPECT_TRUE(IsWindow(window));
  }
  EXPECT_FALSE(IsWindow(window));

  // Let go of, a window stays for whoever takes it.
  OwnedWindow kept = make();
  const HWND handedOver = kept.release();
  EXPECT_FALSE(kept);
  EXPECT_TRUE(IsWindow(handedOver));
  DestroyWindow(handedOver);
}

}  // namespace
