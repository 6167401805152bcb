#pragma once
// Every test program fails a test whose code reported a caught exception or a failure (see
// TestMain.cpp).

namespace testsupport {

// For a test that makes code throw on purpose: the reports that came so far are expected.
void AcceptCaughtExceptions();

// For a test that makes code fail on purpose: the failures reported so far are expected.
void AcceptFailures();

}  // namespace testsupport
