#pragma once
// The system's common-controls progress bar as a control of a form: a value held inside its
// range, shown as the filled part of the bar.
#include "platform/Control.h"

namespace platform {

class CommonProgressBar : public Control {
 public:
  [[nodiscard]] bool Create(Container& parent, const platform::Place& place);

  int Min() const { return min_; }
  int Max() const { return max_; }
  // The smaller of the two numbers is the minimum.
  void SetRange(int min, int max);
  int Value() const { return value_; }
  // A value outside Min .. Max is held at the nearer end.
  void SetValue(int value);

 protected:
  void OnCreated() override;

 private:
  int min_ = 0;
  int max_ = 100;
  int value_ = 0;
};

}  // namespace platform
