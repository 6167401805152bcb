#pragma once
// Keeps the settings that a test writes under a key of its own, deleted when the object goes,
// so tests neither see nor leave a user's settings. One made while another lives hands the
// settings back to that one when it goes.
#include <string>

namespace testsupport {

class ScopedSettings {
 public:
  ScopedSettings();
  ~ScopedSettings();
  ScopedSettings(const ScopedSettings&) = delete;
  ScopedSettings& operator=(const ScopedSettings&) = delete;

  // The key under HKEY_CURRENT_USER that stands in for "Software" while this lives.
  const std::string& Root() const { return root_; }

 private:
  std::string previousRoot_;
  std::string root_;
};

}  // namespace testsupport
