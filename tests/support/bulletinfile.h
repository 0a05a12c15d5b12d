// Test fixture: a bulletin open on its channel, in a temporary directory
// reached as drive Q:, for tests of what goes into the page.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/files.h"

namespace corvane::testing {

class BulletinFile : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Closes the bulletin and gives its bytes.
  std::string closeandread();

  TempDir dir_;
};

}  // namespace corvane::testing
