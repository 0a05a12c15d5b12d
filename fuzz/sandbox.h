// The fuzz targets' file system: for each input a fresh, empty directory
// that is drive C: and the working directory, with no other drive mapped,
// removed again when the input is done.
#pragma once

#include <string>
#include <string_view>

#include "support/files.h"

namespace corvane::fuzz {

using testing::makedirectory;
using testing::readfile;
using testing::writefile;

class Sandbox {
 public:
  // Makes the directory, maps C: to it and moves into it.
  Sandbox();
  // Moves out and removes the directory with everything in it.
  ~Sandbox();
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  const std::string& path() const { return path_; }
  std::string file(std::string_view name) const { return path_ + "/" + std::string(name); }

  // Moves the working directory to a directory below the root ("a/b").
  void enter(std::string_view directory) const;

 private:
  std::string path_;
};

// A file beside the sandboxes, in none of them (the captured console).
std::string outsidefile(std::string_view name);

}  // namespace corvane::fuzz
