#pragma once
// The system's common-controls progress bar as a control of a form: the main window's limit
// bar, which the program only ever sets to a value in its range.
#include "platform/Control.h"

namespace sarvinel {

class CommonProgressBar : public platform::Control {
 public:
  bool Create(platform::Container& parent, const platform::Place& place);

  int Min() const { return min_; }
  int Max() const { return max_; }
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

}  // namespace sarvinel
