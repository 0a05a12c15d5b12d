// Test helpers: a temporary directory removed at the end of the test, and
// whole-file reads and writes.
#pragma once

#include <string>
#include <string_view>

namespace corvane::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // path() + "/" + name
  std::string file(std::string_view name) const;

 private:
  std::string path_;
};

void writefile(const std::string& path, std::string_view bytes);
std::string readfile(const std::string& path);
bool fileexists(const std::string& path);

// Makes a user file record of 1048 bytes, all zero.
std::string zerorecord();

}  // namespace corvane::testing
