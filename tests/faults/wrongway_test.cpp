// Messages that once sent the operator the wrong way, each through the real
// mechanism: a bulletin that is a symbolic link whose target is missing is
// told as such, with the target; a working directory deeper than a path may
// be is told as that, not by an empty name; and with too few file handles
// the explanation says it could not look the name up, not that the root
// directory failed. Standard output keeps the one report, byte for byte.
#include <gtest/gtest.h>

#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "faults/faultboard.h"
#include "support/buildkind.h"

namespace corvane::testing {
namespace {

class WrongWay : public FaultBoard {
 protected:
  // The text with {T} the board's host directory.
  std::string filled(std::string text) const {
    for (size_t at; (at = text.find("{T}")) != std::string::npos;) text.replace(at, 3, temp.path());
    return text;
  }
};

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> all;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) all.push_back(line);
  return all;
}

TEST_F(WrongWay, ABulletinLinkedToNothingIsToldByItsTarget) {
  ASSERT_EQ(::symlink("gone/bulletin.txt", host("bulletin.txt").c_str()), 0);
  script("bulletin.txt", {"blank"});
  RunResult result = run();
  expectfailure(result, "Too many files");
  const std::string lead = "corvane: corvane.dat:3: ";
  EXPECT_EQ(
      lines(result.err),
      (std::vector<std::string>{
          lead + "opening the bulletin for writing: Too many files",
          filled(lead + "DOS path C:\\BULLETIN.TXT -> {T}/bulletin.txt, a symbolic link to "
                        "'gone/bulletin.txt', which does not exist (C: is CORVANE_DRIVE_C={T})"),
          lead + "hint: a run creates no file through a symbolic link whose target is "
                 "missing: create the target first, or remove the link"}));
  char target[64] = {};
  ASSERT_GT(::readlink(host("bulletin.txt").c_str(), target, sizeof target - 1), 0);
  EXPECT_STREQ(target, "gone/bulletin.txt");
}

// The working directory lies 22 directories of 200 characters down, deeper
// than the 4095 bytes of a path; the shell makes and leaves them, step by
// step (bash can, where dash cannot), and removes them after the run.
TEST_F(WrongWay, AWorkingDirectoryDeeperThanAPathIsToldAsSuch) {
  const std::string name(200, 'd');
  std::string commands = "cd " + host("") + " || exit 99; for i in $(seq 22); do mkdir " + name +
                         " && cd " + name + " || exit 99; done; '" + corvanepath() +
                         "'; status=$?; cd " + host("") + " && rm -rf " + name + "; exit $status";
  RunOptions options;
  options.unsetenv = {"NO87", "CORVANE_DRIVE_C"};
  RunResult result = runprogram("/bin/bash", {"-c", commands}, options);
  ASSERT_NE(result.status, 99) << result.err;
  expectfailure(result, "Device unavailable");
  EXPECT_EQ(lines(result.err),
            (std::vector<std::string>{
                "corvane: opening the script 'corvane.dat': Device unavailable",
                "corvane: 'corvane.dat': the working directory, whose path cannot be had (longer "
                "than a path may be, or removed), is on no drive (no CORVANE_DRIVE_X holds it)",
                "corvane: hint: the working directory's path cannot be had (it is longer than the "
                "4095 bytes of a path, or removed): run corvane from a directory with a shorter "
                "path"}));
}

// Under each soft limit of open files from 3 up, a run that stops for want
// of a handle says so: the name is not looked up (the explanation has no
// handle either), and the hint is the limit's.
TEST_F(WrongWay, TooFewFileHandlesAreToldAsSuch) {
  if (undermemcheck())
    GTEST_SKIP() << "under memcheck the program runs with the descriptor limit raised again "
                    "and descriptors of memcheck's own";
  script("bulletin.txt", {"addfile list.txt", "numusers"});
  int stopped = 0;
  for (int limit = 3; limit <= 12; ++limit) {
    RunOptions options;
    options.shellprefix = "ulimit -S -n " + std::to_string(limit) + " || exit 99;";
    RunResult result = run(options);
    ASSERT_NE(result.status, 99) << result.err;
    if (result.err.find("(system error: Too many open files)") == std::string::npos) continue;
    SCOPED_TRACE("ulimit -n " + std::to_string(limit) + ": " + result.err);
    ++stopped;
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err.find("-> /: "), std::string::npos);
    std::vector<std::string> told = lines(result.err);
    ASSERT_EQ(told.size(), 3u);
    EXPECT_NE(told[1].find("-> not looked up: no file handle is free (Too many open files) (C: "
                           "is CORVANE_DRIVE_C="),
              std::string::npos);
    EXPECT_TRUE(told[2].ends_with(
        "hint: no file handle was free: the process may have too few files open at once; raise "
        "its limit (ulimit -n) for the run"));
  }
  EXPECT_GT(stopped, 0) << "no limit made an opening fail";
}

}  // namespace
}  // namespace corvane::testing
