// The examples of the README and the manual pages, run as written against the
// built programs, so that they stay true. An example that can run is marked:
// in the README a fenced block "sh example", "crontab example" or
// "text example=PATH"; in a manual page the comment `.\" example: sh`,
// `crontab` or a PATH, just before a .Dl line or a .Bd -literal display.
// A crontab example is also a line that the package ships. Each
// document's examples run in order in a copy of the example board at
// /srv/dos/c/vbbs, with /srv/vbbs linked to it, bound over /srv in a private
// mount namespace.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/exampleboard.h"
#include "support/files.h"
#include "support/manpage.h"
#include "support/namespaces.h"
#include "support/process.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using testing::RunResult;

// How an example is tried: commands in the board's directory, crontab lines
// as cron runs them, or the text of a file of the source tree.
enum class Kind { commands, crontab, file };

struct Example {
  std::string document;
  int line = 0;  // of the marker
  Kind kind = Kind::commands;
  std::string path;  // the file, for Kind::file
  std::string text;  // its lines, each ended by a line feed
};

std::string sourcefile(const std::string& relative) {
  return testing::readfile(std::string(CORVANE_SOURCE_DIR) + "/" + relative);
}

std::vector<std::string> linesof(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// An example whose marker is the document's line of index `index`.
Example at(const std::string& document, size_t index) {
  Example example;
  example.document = document;
  example.line = static_cast<int>(index + 1);
  return example;
}

// "sh", "crontab" or a file's path, as a marker names it; false for a kind
// the test does not know.
bool setkind(Example& example, const std::string& word) {
  if (word == "sh") {
    example.kind = Kind::commands;
  } else if (word == "crontab") {
    example.kind = Kind::crontab;
  } else if (word.find('/') != std::string::npos) {
    example.kind = Kind::file;
    example.path = word;
  } else {
    return false;
  }
  return true;
}

// The README's fenced blocks whose info string is "LANGUAGE example" or
// "text example=PATH"; a block may be indented, inside a list item.
std::vector<Example> readmeexamples(const std::string& document) {
  std::vector<Example> examples;
  std::vector<std::string> lines = linesof(sourcefile(document));
  std::regex opening(R"(( *)```(\w+) example(=(\S+))?\s*)");
  for (size_t i = 0; i < lines.size(); ++i) {
    std::smatch found;
    if (!std::regex_match(lines[i], found, opening)) continue;
    Example example = at(document, i);
    bool known = setkind(example, found[4].matched ? found[4].str() : found[2].str());
    EXPECT_TRUE(known) << document << ":" << i + 1 << ": unknown kind of example";
    size_t indent = found[1].length();
    for (++i; i < lines.size() && lines[i].substr(std::min(indent, lines[i].size())) != "```"; ++i)
      example.text += lines[i].substr(std::min(indent, lines[i].size())) + "\n";
    if (known) examples.push_back(example);
  }
  return examples;
}

// A manual page's displays that follow an example marker.
std::vector<Example> manexamples(const std::string& document) {
  std::vector<Example> examples;
  std::vector<std::string> lines = linesof(sourcefile(document));
  const std::string marker = ".\\\" example: ";
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i].starts_with(marker)) continue;
    Example example = at(document, i);
    EXPECT_TRUE(setkind(example, lines[i].substr(marker.size())))
        << document << ":" << i + 1 << ": unknown kind of example";
    std::string display = i + 1 < lines.size() ? lines[++i] : "";
    if (display.starts_with(".Dl ")) {
      example.text = testing::manunescaped(display.substr(4)) + "\n";
    } else if (display.starts_with(".Bd -literal")) {
      for (++i; i < lines.size() && lines[i] != ".Ed"; ++i)
        example.text += testing::manunescaped(lines[i]) + "\n";
    } else {
      ADD_FAILURE() << document << ":" << example.line << ": no .Dl or .Bd -literal after it";
      continue;
    }
    examples.push_back(example);
  }
  return examples;
}

// The example board where the documents place it, and the programs on PATH.
class Board {
 public:
  Board() {
    fs::create_directories(dir_.file("srv/dos/c"));
    RunResult made = testing::makeexampleboard(dir_.file("srv/dos/c/vbbs"));
    EXPECT_EQ(made.status, 0) << made.err;
    fs::create_directory_symlink("dos/c/vbbs", dir_.file("srv/vbbs"));
    testing::makedirectory(dir_.file("bin"));
    testing::makedirectory(dir_.file("home"));
    for (const char* program : {CORVANE_EXE, CORVANE_USERS_EXE, CORVANE_VIEW_EXE})
      fs::create_symlink(program, dir_.file("bin/" + fs::path(program).filename().string()));
  }

  // Runs the shell's words in a bare environment, in the directory, with the
  // board bound at /srv.
  RunResult run(const std::vector<std::string>& words, const std::string& directory) const {
    std::vector<std::string> args = {"-i", "PATH=" + dir_.file("bin") + ":/usr/bin:/bin",
                                     "HOME=" + dir_.file("home"), "SHELL=/bin/sh", "LOGNAME=root"};
    args.insert(args.end(), words.begin(), words.end());
    std::string mount = "mount --bind " + testing::quoted(dir_.file("srv")) + " /srv && cd " +
                        testing::quoted(directory);
    return testing::runprogram("env", args, testing::inprivatemounts(mount));
  }

  std::string home() const { return dir_.file("home"); }

 private:
  testing::TempDir dir_{"cvdocs"};
};

std::string where(const Example& example) {
  return example.document + ":" + std::to_string(example.line) + ":\n" + example.text;
}

// Commands: with bash, stopping at the first that fails; each must succeed
// and say nothing on standard error.
void runcommands(const Board& board, const Example& example) {
  RunResult result = board.run({"bash", "-e", "-o", "pipefail", "-c", example.text}, "/srv/vbbs");
  ASSERT_NE(result.status, 99) << "the board could not be bound at /srv: " << result.err;
  EXPECT_EQ(result.status, 0) << where(example) << result.out << result.err;
  EXPECT_EQ(result.err, "") << where(example);
}

// The lines of a crontab that are entries, not comments.
std::vector<std::string> crontabentries(const std::string& text) {
  std::vector<std::string> entries;
  for (const std::string& line : linesof(text))
    if (!line.empty() && line[0] != '#') entries.push_back(line);
  return entries;
}

// The lines that a crontab ships: its entries, and the entries it offers
// commented out ('#' directly before the five time fields), for the reader to
// choose instead.
std::vector<std::string> shippedentries(const std::string& text) {
  std::vector<std::string> entries = crontabentries(text);
  std::regex offered(R"(#((\S+\s+){5}\S.*))");
  for (const std::string& line : linesof(text)) {
    std::smatch found;
    if (std::regex_match(line, found, offered)) entries.push_back(found[1].str());
  }
  return entries;
}

// Crontab lines: each is a line that the package ships, and its command,
// after the five time fields, runs as cron runs it (/bin/sh, from $HOME),
// writing nothing, since cron would mail it.
void runcrontab(const Board& board, const Example& example) {
  std::vector<std::string> shipped = shippedentries(sourcefile("examples/cron/corvane.crontab"));
  std::regex entry(R"(\s*(\S+\s+){5}(.*))");
  for (const std::string& line : crontabentries(example.text)) {
    EXPECT_TRUE(std::find(shipped.begin(), shipped.end(), line) != shipped.end())
        << where(example) << "is not a line of examples/cron/corvane.crontab";
    std::smatch found;
    ASSERT_TRUE(std::regex_match(line, found, entry)) << where(example);
    RunResult result = board.run({"/bin/sh", "-c", found[2].str()}, board.home());
    ASSERT_NE(result.status, 99) << "the board could not be bound at /srv: " << result.err;
    EXPECT_EQ(result.status, 0) << where(example) << result.out << result.err;
    EXPECT_EQ(result.out + result.err, "") << where(example);
  }
}

// A file's text as shown: the file itself, its line ends aside.
void comparefile(const Example& example) {
  std::string file = std::regex_replace(sourcefile(example.path), std::regex("\r\n"), "\n");
  EXPECT_EQ(example.text, file) << where(example);
}

TEST(DocumentedExamples, RunAsWritten) {
  if (!testing::privatemountsavailable())
    GTEST_SKIP() << "unshare -rm with a mount is refused on this machine";
  if (!fs::is_directory("/srv")) GTEST_SKIP() << "there is no /srv to bind the board at";
  struct Document {
    std::string path;
    std::vector<Example> (*examples)(const std::string&);
  } documents[] = {
      {"README.md", readmeexamples},         {"man/corvane.1", manexamples},
      {"man/corvane-users.1", manexamples},  {"man/corvane-view.1", manexamples},
      {"man/corvane-script.5", manexamples},
  };
  for (const Document& document : documents) {
    std::vector<Example> examples = document.examples(document.path);
    // A document without one has lost its markers.
    EXPECT_FALSE(examples.empty()) << document.path << " has no marked example";
    Board board;
    for (const Example& example : examples) {
      switch (example.kind) {
        case Kind::commands: runcommands(board, example); break;
        case Kind::crontab: runcrontab(board, example); break;
        case Kind::file: comparefile(example); break;
      }
    }
  }
}

}  // namespace
}  // namespace corvane
