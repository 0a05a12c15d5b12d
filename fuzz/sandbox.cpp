// Fresh directories for the fuzz targets.
#include "sandbox.h"

#include <unistd.h>

#include <cstdlib>

#include "verdict.h"

namespace corvane::fuzz {

namespace {

// One base directory per process, made at first use and removed at the
// end; every sandbox is a directory below it.
const testing::TempDir& basedirectory() {
  static const testing::TempDir base("corvane-fuzz");
  return base;
}

// Drive letters other than C: stay unmapped, so no name reaches outside.
void unmapotherdrives() {
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    if (letter == 'C') continue;
    std::string variable = std::string("CORVANE_DRIVE_") + letter;
    unsetenv(variable.c_str());
  }
}

}  // namespace

// Every sandbox has the same name, made afresh and removed each time; the
// same value for CORVANE_DRIVE_C also keeps setenv from allocating anew.
Sandbox::Sandbox() : path_(basedirectory().file("c")) {
  makedirectory(path_);
  unmapotherdrives();
  setenv("CORVANE_DRIVE_C", path_.c_str(), 1);
  if (chdir(path_.c_str()) != 0) brokenproperty("chdir into the sandbox", path_);
}

Sandbox::~Sandbox() {
  if (chdir(basedirectory().path().c_str()) != 0) brokenproperty("chdir out of the sandbox", path_);
  testing::removetree(path_);
}

void Sandbox::enter(std::string_view directory) const {
  std::string target = file(directory);
  if (chdir(target.c_str()) != 0) brokenproperty("chdir", target);
}

std::string outsidefile(std::string_view name) { return basedirectory().file(name); }

}  // namespace corvane::fuzz
