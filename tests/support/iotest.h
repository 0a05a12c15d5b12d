// The fixture of the file-layer tests: a temporary directory that is drive
// C: and the working directory, no other drive mapped, and every channel
// closed and the fault seam cleared when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/environment.h"
#include "support/files.h"

namespace corvane::testing {

class IoTest : public ::testing::Test {
 protected:
  IoTest();
  void TearDown() override;

  // The host path of a name inside the temporary directory ("a/b.txt").
  std::string host(std::string_view name) const { return temp.file(name); }
  void makedirectory(std::string_view name) const;

  TempDir temp;

 private:
  std::vector<ScopedVariable> drives_;
  ScopedDirectory cwd_;
};

// Closes every channel still open, whatever the closing reports, and clears
// the fault seam: the channel table is shared by every test of the binary.
void closeeverything();

}  // namespace corvane::testing
