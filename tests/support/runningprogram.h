// Test helper: a copy of /bin/sleep run from a file of the test's, so that
// the file is a running executable while the helper lives.
#pragma once

#include <sys/types.h>

#include <string>

namespace corvane::testing {

class RunningProgram {
 public:
  // Copies the program to the path (replacing what is there) and starts it.
  explicit RunningProgram(const std::string& path);
  // Ends the program and waits for it.
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  // False when no program can be run from there.
  bool started() const { return pid_ > 0; }

  // True when the kernel refuses the test itself to open the file for
  // writing while the program runs (ETXTBSY). It does not where the program
  // was loaded without the kernel executing it (under memcheck) or where the
  // kernel lets a running executable be written.
  bool refuseswriting() const;

 private:
  std::string path_;
  pid_t pid_ = -1;
};

}  // namespace corvane::testing
