// Test helper: the VBBS userfile.dat that holds the model records another
// family's users stand for, so that a --board run can be compared byte for
// byte with a plain run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace corvane::testing {

// The model record a family's user stands for.
struct Model {
  std::string name;
  std::string state;
  int month = 0;
  int day = 0;
  int level = 0;
  int32_t minutes = 0;
  int video = 0;
  int32_t credits = 0;
};

std::string modelfile(const std::vector<Model>& models);

// The colour codes of each family's board, which --board writes the page in
// (and plain corvane with --codes gives).
std::string familycodes(const std::string& family);

}  // namespace corvane::testing
