// The invariants of ARCHITECTURE.md that the sources show: what each folder
// must never do, read from the files themselves. Each list of allowed
// places is short on purpose: a new place is a change of the architecture,
// made here and in ARCHITECTURE.md together.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "layout/sources.h"

namespace corvane {
namespace {

using namespace layout;

// The file's path below src/, as "io/drives.cpp" or "main.cpp".
std::string place(const Source& source) {
  return fs::relative(source.path, kSources).generic_string();
}

bool ismain(const Source& source) { return source.path.filename() == "main.cpp"; }

// The places (paths below src/) whose code, outside comments and string
// literals, matches the pattern, among the sources the filter takes; an
// include line is read whole.
template <typename Filter>
std::set<std::string> placesusing(const std::regex& pattern, Filter take) {
  std::set<std::string> found;
  for (const Source& source : sources()) {
    if (!take(source)) continue;
    for (const std::string& line : source.lines)
      if (std::regex_search(line.rfind("#include", 0) == 0 ? line : code(line), pattern))
        found.insert(place(source));
  }
  return found;
}

std::set<std::string> placesusing(const std::regex& pattern) {
  return placesusing(pattern, [](const Source&) { return true; });
}

bool outsidehost(const Source& source) { return source.folder != "host"; }

// The places found may only be among those allowed (a folder "run/" allows
// every file in it).
void expectonlyin(const std::set<std::string>& found, const std::set<std::string>& allowed,
                  const std::string& what) {
  for (const std::string& file : found) {
    bool inside = allowed.count(file) > 0;
    for (const std::string& folder : allowed)
      if (folder.back() == '/' && file.rfind(folder, 0) == 0) inside = true;
    EXPECT_TRUE(inside) << file << " " << what;
  }
}

// Every file says first what it is for: its first line is a comment of a
// few words.
TEST(Invariants, EveryFileBeginsWithACommentSayingWhatItIsFor) {
  const std::regex heading(R"(^// \S+( \S+){3,})");
  size_t files = 0;
  for (const Source& source : sources()) {
    ++files;
    EXPECT_TRUE(!source.lines.empty() && std::regex_search(source.lines.front(), heading))
        << place(source) << " does not begin with a line on what it is for";
  }
  EXPECT_GT(files, 100u);
}

// Standard error is the operator's, written by the run (its warnings, its
// explanation, its notes on locks), by --strict's report (checkbeforerun) and by
// cli's reports of a program's failure and usage. Every other floor returns
// its text or calls fatal.
TEST(Invariants, StandardErrorIsWrittenByTheRunTheStrictReportAndCliOnly) {
  std::set<std::string> found = placesusing(
      std::regex(R"(\bwritestandarderror\s*\(|\b\w*write\w*\(\s*(2|kStandardError)\s*,)"),
      outsidehost);
  EXPECT_TRUE(found.count("cli/optionparser.cpp"));  // the search finds what it is for
  EXPECT_TRUE(found.count("check/checkoptions.cpp"));
  expectonlyin(found, {"run/", "check/checkoptions.cpp", "cli/optionparser.cpp"},
               "writes to standard error");
}

// The environment is read in a few named places, each for its own
// variables: the drives (io/drives), the board family (run/boardchoice),
// NO87 (run/ending) and the build's time stamp (view/saucefields). In
// host/, only the table's own call and the companions' TMPDIR read it.
TEST(Invariants, TheEnvironmentIsReadInNamedPlacesOnly) {
  std::set<std::string> readers = placesusing(std::regex(R"(\benvironment\s*\()"), outsidehost);
  EXPECT_EQ(readers, (std::set<std::string>{"io/drives.cpp", "run/boardchoice.cpp",
                                            "run/ending.cpp", "view/saucefields.cpp"}));
  std::set<std::string> direct = placesusing(std::regex(R"(\bgetenv\s*\()"));
  EXPECT_EQ(direct, (std::set<std::string>{"host/stream.cpp", "host/surroundings.cpp"}));
}

// The page and the listings never call the host: the page computes its
// lines and writes them only through io's text files (framewriting), the
// listings read only through io's files.
TEST(Invariants, ThePageAndTheListingsNeverCallTheHost) {
  auto pageorlistings = [](const Source& source) {
    return source.folder == "page" || source.folder == "listings";
  };
  EXPECT_TRUE(placesusing(std::regex(R"(\bhost::|#include "host/)"), pageorlistings).empty());
  std::set<std::string> writers =
      placesusing(std::regex(R"(#include "io/textfile\.h")"),
                  [](const Source& source) { return source.folder == "page"; });
  EXPECT_EQ(writers, (std::set<std::string>{"page/framewriting.cpp"}));
}

// The user file's commands read through io/'s files; users/ calls the host
// itself only for the clock (birthdays), a look into another family's file
// (familyguess) and the note of its scratch file (statecensus).
TEST(Invariants, TheUsersCallTheHostInThreePlacesOnly) {
  std::set<std::string> found =
      placesusing(std::regex(R"(\bhost::|#include "host/)"),
                  [](const Source& source) { return source.folder == "users"; });
  EXPECT_EQ(found, (std::set<std::string>{"users/birthdays.cpp", "users/familyguess.cpp",
                                          "users/statecensus.cpp"}));
}

// The programs' main files only parse and call: no host call, no catch (the
// one catch of a program's failure is cli's programmain), no fatal.
TEST(Invariants, TheMainFilesOnlyParseAndCall) {
  std::set<std::string> mains =
      placesusing(std::regex(R"(\bint main\s*\()"), [](const Source& s) { return ismain(s); });
  EXPECT_EQ(mains.size(), 3u);
  EXPECT_TRUE(
      placesusing(std::regex(R"(\bhost::|\bcatch\b|\btry\b|\bfatal\s*\()"), ismain).empty());
}

// A failure takes one path: fatal throws, and the run (run/) or the check
// (check/) turns it into the ending. Below them, io/ catches it in two
// places only: a failing close frees its channel and throws it on, and the
// explanation's DOS name falls back to the name as given.
TEST(Invariants, OnlyTheRunAndTheCheckCatchAFatalError) {
  std::set<std::string> found = placesusing(std::regex(R"(catch\s*\(\s*const FatalError)"));
  EXPECT_TRUE(found.count("run/ending.cpp"));
  expectonlyin(found, {"run/", "check/", "io/openfile.cpp", "io/replacement.cpp"},
               "catches a FatalError");
}

// Another host table is put in place by two callers only: the check (the
// dry host with standard input given once, for its run and for --strict's
// run after it), in a guard, and --atomic's replacing table. The dry host
// is named outside host/ by the check alone, and the tables that stand in
// front of another are the dry host, the given input and the replacing
// table.
TEST(Invariants, TablesArePutInPlaceByTheCheckAndTheReplacingOnly) {
  std::set<std::string> swaps =
      placesusing(std::regex(R"(\busesystem\s*\(|\bSystemInUse\b)"), outsidehost);
  EXPECT_EQ(swaps, (std::set<std::string>{"check/check.cpp", "check/checkoptions.cpp",
                                          "io/replacement.cpp"}));
  std::set<std::string> dry =
      placesusing(std::regex(R"(\bDrySystem\b|host/drysystem\.h)"), outsidehost);
  EXPECT_EQ(dry, (std::set<std::string>{"check/check.cpp"}));
  std::set<std::string> tables = placesusing(std::regex(R"(:\s*public\s+(host::)?\w*System\b)"));
  EXPECT_EQ(tables,
            (std::set<std::string>{"check/giveninput.h", "host/drysystem.h", "host/forwarding.h",
                                   "host/realsystem.h", "io/replacement.cpp"}));
}

// The check changes nothing on disk: it makes no call that opens, creates,
// renames, removes or writes a file, and its one write is its report on
// standard output or standard error (reportcheck, checkbeforerun).
TEST(Invariants, TheCheckChangesNothingOnDisk) {
  auto check = [](const Source& source) { return source.folder == "check"; };
  EXPECT_TRUE(placesusing(std::regex(R"(\.(openfile|openstream|unlink|rename|link|truncatetozero|)"
                                     R"(takeownership|sync|syncdirectory|openlock|lock)\s*\()"),
                          check)
                  .empty());
  EXPECT_EQ(placesusing(std::regex(R"(\.write\s*\()"), check),
            (std::set<std::string>{"check/checkoptions.cpp"}));
}

// The companions run no script: corvane-users and corvane-view take from
// run/ only the board family's choice, and nothing from check/.
TEST(Invariants, TheCompanionsRunNoScript) {
  auto companion = [](const Source& source) {
    return source.folder == "usertable" || source.folder == "view";
  };
  std::set<std::string> found =
      placesusing(std::regex(R"(#include "(check/|run/(?!boardchoice\.h")))"), companion);
  expectonlyin(found, {}, "includes the run or the check");
}

// A board family is data: its file fills one Family and calls nothing.
TEST(Invariants, EachBoardFamilyIsData) {
  std::set<std::string> families;
  for (const Source& source : sources())
    for (const std::string& line : source.lines)
      if (std::regex_search(line, std::regex(R"(^(extern )?const Family k\w+ = \{)")))
        families.insert(place(source));
  ASSERT_GE(families.size(), 5u);
  for (const std::string& family : families) {
    std::set<std::string> calls =
        placesusing(std::regex(R"(\bhost::|#include "(io|run|host)/)"),
                    [&](const Source& source) { return place(source) == family; });
    EXPECT_TRUE(calls.empty()) << family << " does more than fill its Family";
  }
}

}  // namespace
}  // namespace corvane
