#pragma once
// What a fuzz target asserts: a broken invariant ends the run with its description, so that
// libFuzzer keeps the input that broke it.
#include <cstdio>
#include <cstdlib>

namespace fuzz {

inline void Check(bool holds, const char* invariant) {
  if (holds) return;
  std::fprintf(stderr, "invariant broken: %s\n", invariant);
  std::abort();
}

}  // namespace fuzz
