#include "platform/ShellOpen.h"

#include <shellapi.h>

#include <utility>

namespace platform {
namespace {

ShellOpenAnswerer& Answerer() {
  static ShellOpenAnswerer answerer;
  return answerer;
}

// The shell takes a null pointer, not an empty text, for a part that is not given.
const char* OrNull(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

}  // namespace

intptr_t ShellOpen(const ShellOpenRequest& request) {
  if (Answerer()) return Answerer()(request);
  return reinterpret_cast<intptr_t>(ShellExecuteA(request.owner, OrNull(request.verb),
                                                  request.file.c_str(), OrNull(request.parameters),
                                                  OrNull(request.folder), request.show));
}

void SetShellOpenAnswerer(ShellOpenAnswerer answerer) { Answerer() = std::move(answerer); }

}  // namespace platform
