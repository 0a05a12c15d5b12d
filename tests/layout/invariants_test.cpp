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

// A use of the host: its namespace or headers.
const char kHostUse[] = R"(\bhost::|#include "host/)";

// A call of the host: of one of its parts (a host's, or one kept by an
// object), or for the real host. Passing the host on is no call of it.
const char kHostCall[] = R"(\b(files|locks|console|surroundings)_?(\.|->)\w+\s*\(|\brealhost\s*\()";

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
  // The dry host's console declares the call and writes nothing with it.
  expectonlyin(found,
               {"run/", "check/checkoptions.cpp", "cli/optionparser.cpp", "dryrun/dryconsole.h",
                "dryrun/dryconsole.cpp"},
               "writes to standard error");
}

// The environment is read in a few named places, each for its own
// variables: the drives (io/drives), the board family (run/boardchoice),
// NO87 (run/ending) and the build's time stamp (view/saucefields). In
// host/, only the real surroundings' own call and the companions' TMPDIR
// read it; the dry host hands the call to the real one (drysurroundings).
TEST(Invariants, TheEnvironmentIsReadInNamedPlacesOnly) {
  std::set<std::string> readers = placesusing(std::regex(R"(\benvironment\s*\()"), outsidehost);
  EXPECT_EQ(readers, (std::set<std::string>{
                         "dryrun/drysurroundings.cpp", "dryrun/drysurroundings.h", "io/drives.cpp",
                         "run/boardchoice.cpp", "run/ending.cpp", "view/saucefields.cpp"}));
  std::set<std::string> direct = placesusing(std::regex(R"(\bgetenv\s*\()"));
  EXPECT_EQ(direct, (std::set<std::string>{"host/stream.cpp", "host/realsurroundings.cpp"}));
}

// The page and the listings never call the host: the page computes its
// lines and writes them only through io's text files (framewriting), and
// never names the host; the listings read only through io's files, passing
// on the host their handlers are given.
TEST(Invariants, ThePageAndTheListingsNeverCallTheHost) {
  auto page = [](const Source& source) { return source.folder == "page"; };
  auto pageorlistings = [](const Source& source) {
    return source.folder == "page" || source.folder == "listings";
  };
  EXPECT_TRUE(placesusing(std::regex(kHostUse), page).empty());
  EXPECT_TRUE(placesusing(std::regex(kHostCall), pageorlistings).empty());
  EXPECT_FALSE(placesusing(std::regex(kHostCall), [](const Source&) { return true; }).empty());
  std::set<std::string> writers =
      placesusing(std::regex(R"(#include "io/textfile\.h")"),
                  [](const Source& source) { return source.folder == "page"; });
  EXPECT_EQ(writers, (std::set<std::string>{"page/framewriting.cpp"}));
}

// The user file's commands read through io/'s files, passing on the host
// their handlers are given; users/ calls the host itself only for the clock
// (birthdays), a look into another family's file (familyguess) and the note
// of its scratch file (statecensus).
TEST(Invariants, TheUsersCallTheHostInThreePlacesOnly) {
  std::set<std::string> found = placesusing(
      std::regex(kHostCall), [](const Source& source) { return source.folder == "users"; });
  EXPECT_EQ(found, (std::set<std::string>{"users/birthdays.cpp", "users/familyguess.cpp",
                                          "users/statecensus.cpp"}));
}

// The programs' main files only parse and call: no host call (the host they
// are given is only passed on), no catch (the one catch of a program's
// failure is cli's programmain), no fatal.
TEST(Invariants, TheMainFilesOnlyParseAndCall) {
  std::set<std::string> mains =
      placesusing(std::regex(R"(\bint main\s*\()"), [](const Source& s) { return ismain(s); });
  EXPECT_EQ(mains.size(), 3u);
  EXPECT_TRUE(
      placesusing(
          std::regex(R"(\bhost::(?!Host\b)|\bhost(inuse|files|locks|console|surroundings)\s*\()"
                     R"(|\bcatch\b|\btry\b|\bfatal\s*\()"),
          ismain)
          .empty());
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

// No host in use: below the programs the host is always an argument. The
// programs' entry (cli/programmain) asks for the real host and gives it to
// the program's body, which passes it down (to the run or the check, to the
// handlers and the file model); nothing else outside host/ asks for it, and
// no file outside host/ keeps a host part for the process but the memory
// floor (cli/outofmemory), whose new-handler has no context to be given one.
// The dry host is named outside dryrun/ by the check alone, and the
// interfaces of the host are implemented by the real host, the dry host,
// the file systems that stand in front of another (forwarding, the given input,
// the replacing) and nothing else.
TEST(Invariants, NoHostInUseBelowTheProgramsTheHostIsAnArgument) {
  EXPECT_TRUE(placesusing(std::regex(R"(\bHostInUse\b|\bhostinuse\b)"
                                     R"(|\bhost(files|locks|console|surroundings)\s*\()"))
                  .empty());
  EXPECT_EQ(placesusing(std::regex(R"(\brealhost\s*\()"), outsidehost),
            (std::set<std::string>{"cli/programmain.cpp"}));
  const std::regex kept(
      R"(^(static\s+)?host::(Host|FileSystem|Locks|Console|Surroundings)\s*[*&]\s*\w+\s*[=;])");
  EXPECT_EQ(placesusing(kept, outsidehost), (std::set<std::string>{"cli/outofmemory.cpp"}));
  std::set<std::string> dry = placesusing(
      std::regex(R"(\bDry(Host|FileSystem|File|Locks|Console|Surroundings)\b|#include "dryrun/)"),
      [](const Source& source) { return outsidehost(source) && source.folder != "dryrun"; });
  EXPECT_EQ(dry, (std::set<std::string>{"check/check.cpp"}));
  std::set<std::string> implementations = placesusing(std::regex(
      R"(:\s*public\s+(host::)?(Forwarding)?(FileSystem|File|Locks|Console|Surroundings)\b)"));
  EXPECT_EQ(
      implementations,
      (std::set<std::string>{
          "check/giveninput.h", "dryrun/dryconsole.h", "dryrun/dryfile.h", "dryrun/dryfilesystem.h",
          "dryrun/drylocks.h", "dryrun/drysurroundings.h", "host/forwarding.h",
          "host/realconsole.h", "host/realfile.h", "host/realfilesystem.h", "host/reallocks.h",
          "host/realsurroundings.h", "io/replacement.cpp", "io/replacingfile.h"}));
}

// host/ holds no policy: its classes answer as the kernel would (the real
// host, and the base of those that stand in front of another; see above),
// and it names no overlay. The overlay (dryrun/) reaches the system only
// through the foresight and the real host it is given: of host/ it includes
// the interfaces and the foresight alone (no real class, no forwarding),
// and never asks for the real host itself.
TEST(Invariants, TheOverlayReachesTheSystemOnlyThroughTheForesightAndTheRealHost) {
  auto inhost = [](const Source& source) { return source.folder == "host"; };
  EXPECT_TRUE(placesusing(std::regex(R"(\bDry[A-Z]\w*\b|#include "dryrun/)"), inhost).empty());
  auto indryrun = [](const Source& source) { return source.folder == "dryrun"; };
  std::set<std::string> included;
  const std::regex include(R"re(^#include "(host/[^"]+)")re");
  for (const Source& source : sources()) {
    if (!indryrun(source)) continue;
    for (const std::string& line : source.lines) {
      std::smatch match;
      if (std::regex_search(line, match, include)) included.insert(match[1]);
    }
  }
  EXPECT_TRUE(included.count("host/foresight.h"));
  expectonlyin(included,
               {"host/foresight.h", "host/host.h", "host/file.h", "host/fileinfo.h",
                "host/filesystem.h", "host/locks.h", "host/console.h", "host/surroundings.h"},
               "is included by the overlay");
  EXPECT_TRUE(placesusing(std::regex(R"(\bhost(inuse|files|locks|console|surroundings)\s*\()"
                                     R"(|\bHostInUse\b|\brealhost\s*\()"),
                          indryrun)
                  .empty());
  EXPECT_FALSE(placesusing(std::regex(R"(\bforesight::\w+\()"), indryrun).empty());
}

// The check changes nothing on disk: it makes no call that opens, creates,
// renames, removes or writes a file, and its one write is its report on
// standard output or standard error, through the console of the host it is
// given (reportcheck, checkbeforerun).
TEST(Invariants, TheCheckChangesNothingOnDisk) {
  auto check = [](const Source& source) { return source.folder == "check"; };
  EXPECT_TRUE(
      placesusing(std::regex(R"((\.|->)(openfile|openstream|unlink|rename|link|truncatetozero|)"
                             R"(takeownership|sync|syncdirectory|openlock|lock)\s*\()"),
                  check)
          .empty());
  EXPECT_TRUE(placesusing(std::regex(R"((\.|->)write\s*\()"), check).empty());
  EXPECT_EQ(placesusing(std::regex(R"((\.|->)(writeconsole|writestandarderror)\s*\()"), check),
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
        placesusing(std::regex(std::string(kHostUse) + R"(|#include "(io|run)/)"),
                    [&](const Source& source) { return place(source) == family; });
    EXPECT_TRUE(calls.empty()) << family << " does more than fill its Family";
  }
}

}  // namespace
}  // namespace corvane
