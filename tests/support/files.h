// Test helpers: a temporary directory removed at the end of the test,
// whole-file reads and writes, the names in a directory and the count of
// open descriptors. Shared by the tests and the fuzz targets; a failure
// throws std::runtime_error, but writewholefile's, which gives the system's
// error number.
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace corvane::testing {

class TempDir {
 public:
  // A fresh directory named PREFIX-XXXXXX in the system's temporary directory.
  explicit TempDir(std::string_view prefix = "cvt");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // path() + "/" + name
  std::string file(std::string_view name) const;

 private:
  std::string path_;
};

// Creates or truncates the file (mode 0666 before the umask) and writes all of
// `bytes`. A short write or a failing close is a failure (ENOSPC for a write
// that stops without an error number).
bool writewholefile(const std::string& path, std::string_view bytes, int& error);

void writefile(const std::string& path, std::string_view bytes);
std::string readfile(const std::string& path);
bool fileexists(const std::string& path);
void makedirectory(const std::string& path);

// The names of the entries in a directory, "." and ".." left out.
std::set<std::string> directorynames(const std::string& path);

// The descriptors the process holds open now (-1 where /proc is not to be
// read), to find leaked ones.
int openfiledescriptors();

// Removes the directory and everything in it, read-only parts included;
// errors are ignored.
void removetree(const std::string& path);

// Makes a user file record of 1048 bytes, all zero.
std::string zerorecord();

}  // namespace corvane::testing
