// The fault matrix's board: a temporary directory that is drive C: and the
// working directory of the corvane executable, holding a script, a user
// file of three users and a subscriber listing. The executable runs in it
// as a child process: plainly, with a shell prefix (ulimit), as another
// user, in a private mount namespace of its own (a small tmpfs, a
// read-only bind mount), or under strace with a system call made to fail.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/files.h"
#include "support/namespaces.h"
#include "support/process.h"

namespace corvane::testing {

class FaultBoard : public ::testing::Test {
 protected:
  FaultBoard();

  // The script corvane.dat: the board's name, bbspath, the bulletin's name,
  // an unused line, then the commands, each line ending in CR LF.
  void script(const std::string& bulletin, const std::vector<std::string>& commands,
              const std::string& bbspath = "");

  // Runs corvane in the board with the arguments.
  RunResult run(RunOptions options = {}, const std::vector<std::string>& args = {}) const;

  // Runs corvane in a private user and mount namespace: the shell commands
  // of setup first (the run is skipped with status 99 when they fail), then
  // corvane from the working directory `from`, then the commands of
  // afterwards (which may copy files out of a tmpfs that ends with the run);
  // the status is corvane's.
  RunResult runprivate(const std::string& setup, const std::string& afterwards = "",
                       const std::string& from = "",
                       const std::vector<std::string>& args = {}) const;

  // The bulletin the current script writes where nothing fails.
  std::string goodbulletin() const;
  std::string goodbulletin(const std::vector<std::string>& commands) const;

  std::string host(const std::string& name) const { return temp.file(name); }
  std::string read(const std::string& name) const { return readfile(host(name)); }
  bool exists(const std::string& name) const { return fileexists(host(name)); }
  void write(const std::string& name, const std::string& bytes) const {
    writefile(host(name), bytes);
  }
  void makedirectory(const std::string& name) const;

  TempDir temp;

 private:
  std::vector<std::string> commands_;
};

// The end of a failed run: status 1, and the output ends with the one report
// line of the run (CR LF, the text, " in module CORVANE  at address ",
// XXXX:XXXX, CR LF), nothing after it.
void expectfailure(const RunResult& run, const std::string& text);

// The end of a normal run: status 0, the greeting, no report.
void expectsuccess(const RunResult& run);

constexpr const char* kBoardName = "Fault Board";
constexpr const char* kOldBulletin = "the old bulletin\r\n";

// The start of the bulletin: the title block and the given number of
// blank body lines (what the commands before a failing one wrote).
std::string pagestart(int blanklines = 0);

#define REQUIRE_PRIVATE_MOUNTS()                                                   \
  if (!::corvane::testing::privatemountsavailable())                               \
  GTEST_SKIP() << "unshare -rm with a tmpfs mount is refused on this machine: no " \
                  "file system of the test's own can be made"

}  // namespace corvane::testing
