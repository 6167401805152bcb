#pragma once
// A small form for the platform tests: its controls are made by a function the test gives,
// and its events are counted.
#include <functional>
#include <string>
#include <vector>

#include "platform/Form.h"
#include "platform/MessagePump.h"

class TestForm : public platform::Form {
 public:
  // 300 x 200 pixels, borderless like the programs' main windows, in the top left corner.
  static platform::FormDesign Design() {
    return {.caption = "Test form",
            .width = 300 * platform::kTwipsPerPixel,
            .height = 200 * platform::kTwipsPerPixel,
            .border = false,
            .centred = false,
            .font = platform::Font{"Tahoma", 8.25}};
  }

  explicit TestForm(std::function<void(TestForm&)> makeControls = {})
      : Form(Design()), makeControls_(std::move(makeControls)) {}

  std::vector<std::string> events;
  bool cancelQueryUnload = false;
  std::function<void()> onLoad;

  // Shows the form at the top left corner of the screen and lets it paint.
  void ShowAndPaint() {
    Show();
    Move(0, 0);
    UpdateWindow(hWnd());
    platform::PumpPendingMessages();
  }

 protected:
  void CreateControls() override {
    events.push_back("CreateControls");
    if (makeControls_) makeControls_(*this);
  }
  void Form_Load() override {
    events.push_back("Load");
    if (onLoad) onLoad();
  }
  void Form_Activate() override { events.push_back("Activate"); }
  void Form_QueryUnload(bool& cancel, platform::UnloadMode mode) override {
    events.push_back("QueryUnload " + std::to_string(static_cast<int>(mode)));
    cancel = cancelQueryUnload;
  }
  void Form_Unload(bool&) override { events.push_back("Unload"); }
  void Form_Resize() override { events.push_back("Resize"); }
  void Form_MouseMove(int button, int, int x, int) override {
    events.push_back("MouseMove " + std::to_string(button) + " " + std::to_string(x));
  }

 private:
  std::function<void(TestForm&)> makeControls_;
};
