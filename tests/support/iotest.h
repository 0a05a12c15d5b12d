// The fixture of the file-layer tests: a temporary directory that is drive
// C: and the working directory, no other drive mapped, a fault seam over the
// real host whose host every call of the test is given (so that a fault
// injected later on it reaches the files opened before it), and every
// channel closed when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/environment.h"
#include "support/faults.h"
#include "support/files.h"

namespace corvane::testing {

class IoTest : public ::testing::Test {
 protected:
  IoTest();
  void TearDown() override;

  // The host path of a name inside the temporary directory ("a/b.txt").
  std::string host(std::string_view name) const { return temp.file(name); }
  void makedirectory(std::string_view name) const;
  // The host of the fixture's seam: the one to give the calls, and the
  // faults that must reach the files opened before them.
  host::Host& seam() { return seam_.host(); }

  TempDir temp;

 private:
  std::vector<ScopedVariable> drives_;
  ScopedDirectory cwd_;
  FaultSeam seam_;
};

// Closes every channel still open, whatever the closing reports: the channel
// table is shared by every test of the binary.
void closeeverything();

}  // namespace corvane::testing
