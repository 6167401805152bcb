#pragma once
// Every test program fails a test whose code reported a caught exception (see TestMain.cpp).

namespace testsupport {

// For a test that makes code throw on purpose: the reports that came so far are expected.
void AcceptCaughtExceptions();

}  // namespace testsupport
