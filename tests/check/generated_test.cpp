// The check foretells the run on generated boards: scripts drawn from the
// commands, the names and the mistakes that boards have (files made earlier
// in the run and read later, device names, links as the scratch file and to
// files the run makes or deletes, missing and read-only files, another
// working directory, standard input through a pipe), each run once for real
// and once as a check on copies of its own. The two must agree on the stop
// and on its explanation, and the check must leave its copy as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "support/buildkind.h"
#include "support/exampleboard.h"
#include "support/files.h"
#include "support/process.h"
#include "support/stops.h"
#include "support/treesnapshot.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

// The boards generated, the same sequence in every build. Under memcheck,
// where every run is many times slower, only every eighth is run: a sample
// of the whole sequence rather than its first few, which may all stop.
constexpr int kBoards = 200;
int stride() { return testing::undermemcheck() ? 8 : 1; }

// A generated board: its script's lines and how its files differ from the
// example board's.
struct Generated {
  std::vector<std::string> lines;
  bool scratchlink = false;       // bbsdata.tmp a link to the script
  bool readonlybulletin = false;  // bulletin.txt there, owner-write bit clear
  bool nouserfile = false;
  bool subdirectory = false;  // run from sub/, the script named from the drive's root
  bool atomic = false;
  std::string input;  // through a pipe on standard input, "" for /dev/null
};

template <size_t N>
const char* pick(std::mt19937& random, const char* const (&choices)[N]) {
  return choices[std::uniform_int_distribution<size_t>(0, N - 1)(random)];
}

Generated generate(std::mt19937& random) {
  static const char* const kBbspaths[] = {"data\\",   "data\\", "data\\",
                                          "nodata\\", "data",   "C:\\data\\"};
  static const char* const kBulletins[] = {"bulletin.txt", "bulletin.txt",       "bulletin.txt",
                                           "BULLETIN.TXT", "data\\USERFILE.DAT", "CORVANE.DAT",
                                           "SCRN:",        "nodir\\b.txt",       "data\\mm1.5"};
  static const char* const kCommands[] = {"numusers",
                                          "secsub 50",
                                          "secsub 1e39",
                                          "video",
                                          "totalmin",
                                          "totalcredits",
                                          "bdaymonth",
                                          "bdaytoday 1",
                                          "statestat",
                                          "blank",
                                          "addfile news.txt",
                                          "addfile missing.txt",
                                          "addfile data\\mm1.5",
                                          "addfile DATA\\MM1.5",
                                          "addfile bulletin.txt",
                                          "addfile COM1:",
                                          "addfile lpt2:",
                                          "addfile PIPE:x",
                                          "addfile KYBD:",
                                          "subscribers data\\subs.lst",
                                          "regged data\\files.lst",
                                          "notregged data\\files.lst",
                                          "subscribers news.txt",
                                          "regged missing.lst",
                                          "multimail 5 1234",
                                          "multimail 1.5 1",
                                          "multimail 7",
                                          "numuser",
                                          "addfile data\\mm1.7",
                                          "addfile bbsdata.tmp",
                                          "addfile mail.txt",
                                          "addfile x.txt"};
  std::uniform_int_distribution<int> count(0, 8), coin(0, 7);
  Generated board;
  board.lines = {"Generated Board", pick(random, kBbspaths), pick(random, kBulletins), "x"};
  for (int i = count(random); i > 0; --i) board.lines.push_back(pick(random, kCommands));
  board.scratchlink = coin(random) == 0;
  board.readonlybulletin = coin(random) == 0;
  board.nouserfile = coin(random) == 0;
  board.subdirectory = coin(random) == 0;
  board.atomic = coin(random) < 2;
  static const std::string kInputs[] = {"", "", "one\r\ntwo\r\n", std::string(40000, 'x')};
  board.input = kInputs[std::uniform_int_distribution<size_t>(0, 3)(random)];
  return board;
}

class Copy {
 public:
  explicit Copy(const Generated& board) : board_(board) {
    testing::RunResult made = testing::makeexampleboard(dir.path());
    EXPECT_EQ(made.status, 0) << made.err;
    std::string script;
    for (const std::string& line : board.lines) script += line + "\r\n";
    testing::writefile(dir.file("corvane.dat"), script);
    fs::create_directory(dir.file("sub"));
    // Links to a mail list that multimail makes and to the scratch file.
    fs::create_symlink("data/mm1.5", dir.file("mail.txt"));
    fs::create_symlink("bbsdata.tmp", dir.file("x.txt"));
    if (board.scratchlink) fs::create_symlink("corvane.dat", dir.file("bbsdata.tmp"));
    if (board.readonlybulletin) {
      testing::writefile(dir.file("bulletin.txt"), "old\r\n");
      fs::permissions(dir.file("bulletin.txt"), fs::perms::owner_read);
    }
    if (board.nouserfile) fs::remove(dir.file("data/userfile.dat"));
  }

  testing::RunResult run(const std::string& mode) const {
    testing::RunOptions options;
    options.cwd = board_.subdirectory ? dir.file("sub") : dir.path();
    options.env = {"CORVANE_DRIVE_C=" + dir.path()};
    options.unsetenv = {"NO87", "CORVANE_DRIVE_D"};
    options.stdinbytes = board_.input;
    std::vector<std::string> args;
    if (!mode.empty()) args.push_back(mode);
    if (board_.atomic) args.push_back("--atomic");
    if (board_.subdirectory) args.push_back("\\corvane.dat");
    return testing::runcorvane(args, options);
  }

  testing::TempDir dir;

 private:
  const Generated& board_;
};

TEST(Generated, TheCheckForetellsTheRunOnGeneratedBoards) {
  std::mt19937 random(20261226);
  int ran = 0, stops = 0;
  for (int n = 0; n < kBoards; ++n) {
    Generated board = generate(random);
    if (n % stride() != 0) continue;
    ++ran;
    std::string shown;
    for (const std::string& line : board.lines) shown += line + " | ";
    SCOPED_TRACE("board " + std::to_string(n) + ": " + shown);
    Copy real(board), checked(board);
    testing::RunResult run = real.run("");
    testing::TreeSnapshot before = testing::snapshottree(checked.dir.path());
    testing::RunResult check = checked.run("--check");
    EXPECT_EQ(testing::snapshottree(checked.dir.path()), before) << "the check changed the tree";
    EXPECT_EQ(testing::stopofcheck(check), testing::stopofrun(run)) << check.out << "\n---\n"
                                                                    << run.out << run.err;
    EXPECT_EQ(testing::placed(testing::explanationofcheck(check), checked.dir.path()),
              testing::placed(testing::explanationofrun(run), real.dir.path()))
        << check.out << "\n---\n"
        << run.err;
    if (run.status != 0) {
      EXPECT_EQ(check.status, 1);
      ++stops;
    }
  }
  // The generator makes boards of both kinds.
  EXPECT_GT(stops, ran / 4);
  EXPECT_LT(stops, ran);
}

}  // namespace
}  // namespace corvane
