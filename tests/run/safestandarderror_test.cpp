// Standard error is safe to show, and so is the check's report: control
// bytes (C0, DEL, C1) and bytes of no UTF-8 character, fed through every
// input a message can quote (the script's lines and header, file and
// directory names on the host, the script's own name, a drive's setting, a
// -C directory, a user's name, a link's target), never reach them raw. Each
// board is run for real, as a check and with --strict, and each run shows
// the bytes it was fed, escaped.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "cli/quoting.h"
#include "support/files.h"
#include "support/process.h"
#include "users/smallboard.h"

namespace corvane {
namespace {

// An escape sequence, a C0 control, DEL, a C1 control in UTF-8, and a byte
// of no UTF-8 character; each alone too.
const std::string kPoison = "\x1B[31m\x01\x7F\xC2\x9B\xFF";

// The lines of a stream that hold a byte a terminal could act on or that
// is no part of a character: shown() changes exactly those (as the quoting
// tests prove against the C library's decoder).
std::vector<std::string> unsafelines(const std::string& stream) {
  std::vector<std::string> unsafe;
  size_t start = 0;
  while (start < stream.size()) {
    size_t end = stream.find('\n', start);
    if (end == std::string::npos) end = stream.size();
    std::string line = stream.substr(start, end - start);
    if (shown(line) != line) unsafe.push_back(line);
    start = end + 1;
  }
  return unsafe;
}

class Board {
 public:
  // The board lies in a directory whose name holds the poison.
  Board() : root_(temp_.file("board" + kPoison)) { testing::makedirectory(root_); }
  std::string file(const std::string& name) const { return root_ + "/" + name; }
  void write(const std::string& name, const std::string& bytes) const {
    testing::writefile(file(name), bytes);
  }
  void script(const std::string& header, const std::vector<std::string>& commands) const {
    std::string text = header;
    for (const std::string& command : commands) text += command + "\r\n";
    write("corvane.dat", text);
  }
  const std::string& root() const { return root_; }

 private:
  testing::TempDir temp_;
  std::string root_;
};

std::string header(const std::string& bbsname, const std::string& bbspath,
                   const std::string& bulletin) {
  return bbsname + "\r\n" + bbspath + "\r\n" + bulletin + "\r\n(unused)\r\n";
}

struct Case {
  std::string name;
  std::function<void(const Board&)> setup;
  std::vector<std::string> args = {};
  std::vector<std::string> env = {};
  std::string shows = "\\x1B";  // the poison as the runs' messages show it
};

std::vector<Case> cases() {
  return {
      {"script lines",
       [](const Board& b) {
         b.script(header("Board", "", "bulletin.txt"),
                  {"numuser" + kPoison, "secsub 5" + kPoison, "bdaytoday " + kPoison,
                   "multimail " + kPoison, "addfile n\x7F\xC2\x9B\xFF.txt"});
       }},
      {"header lines",
       [](const Board& b) { b.script(header("B" + kPoison, "da" + kPoison + "ta", "b.txt"), {}); }},
      {"names on the host",
       [](const Board& b) {
         testing::TestUser user;
         user.name = "Ev" + kPoison + "il";
         b.write("userfile.dat", testing::userfile({user}));
         b.write("USERFILE.DAT", "");
         b.write("news.txt", "line\n\x03Rred\n");
         ASSERT_EQ(::mkfifo(b.file("fifo").c_str(), 0644), 0);
         b.script(header("Board", "", "bulletin.txt"),
                  {"addfile news.txt", "addfile fifo", "numusers", "addfile missing.txt"});
       }},
      {"the script's name, with C0 bytes", [](const Board&) {}, {"s" + kPoison + ".dat"}},
      {"the script's name, with DEL and C1",
       [](const Board& b) {
         b.write("s\x7F\xC2\x9B\xFF.dat", header("Board", "", "b.txt") + "numuser\r\n");
       },
       {"s\x7F\xC2\x9B\xFF.dat"},
       {},
       "\\x7F\\xC2\\x9B\\xFF"},
      {"a drive's setting",
       [](const Board& b) { b.script(header("Board", "", "D:\\b.txt"), {}); },
       {},
       {"CORVANE_DRIVE_D=/nonexistent" + kPoison}},
      {"a relative drive's setting",
       [](const Board& b) { b.script(header("Board", "", "b.txt"), {}); },
       {},
       {"CORVANE_DRIVE_C=rel" + kPoison}},
      {"a -C directory",
       [](const Board& b) { b.script(header("Board", "", "b.txt"), {}); },
       {"-C", "/nonexistent" + kPoison}},
      {"a link's target",
       [](const Board& b) {
         b.write("userfile.dat", "");
         ASSERT_EQ(::symlink(("gone" + kPoison + "/b.txt").c_str(), b.file("b.txt").c_str()), 0);
         b.script(header("Board", "", "b.txt"), {});
       }},
  };
}

TEST(SafeStandardError, NoRawControlByteFromAnyInput) {
  for (const Case& c : cases()) {
    for (const char* mode : {"run", "--check", "--strict"}) {
      SCOPED_TRACE(c.name + ", " + mode);
      Board board;
      c.setup(board);
      std::vector<std::string> args = c.args;
      if (std::string(mode) != "run") args.insert(args.begin(), mode);
      testing::RunOptions options;
      options.cwd = board.root();
      options.env = c.env;
      options.unsetenv = {"NO87", "CORVANE_DRIVE_D"};
      if (c.env.empty() || !c.env[0].starts_with("CORVANE_DRIVE_C"))
        options.unsetenv.push_back("CORVANE_DRIVE_C");
      testing::RunResult result = testing::runcorvane(args, options);
      // Every board has a mistake to tell: the check finds it.
      if (std::string(mode) != "run") {
        EXPECT_EQ(result.status, 1);
      }
      EXPECT_EQ(unsafelines(result.err), std::vector<std::string>()) << result.err;
      // The check's report is the operator's too; a run's standard output is
      // the DOS program's, byte for byte.
      if (std::string(mode) == "--check") {
        EXPECT_EQ(unsafelines(result.out), std::vector<std::string>()) << result.out;
      }
      // --strict tells the findings alone, which need not quote the input.
      std::string told = std::string(mode) == "--check" ? result.out + result.err : result.err;
      if (std::string(mode) != "--strict") {
        EXPECT_NE(told.find(c.shows), std::string::npos) << told;
      }
    }
  }
}

}  // namespace
}  // namespace corvane
