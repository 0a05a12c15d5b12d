// corvane --board=FAMILY on generated boards: for each family, users drawn
// with every flag and odd value its layout allows (deleted, inactive and
// locked-out users, empty, long and Pascal-padded strings, each date
// encoding with its values of no date, numbers past the model's width),
// written by tests/support/boardfiles, and a script drawn from the commands.
// The model each user stands for is worked out here from the published
// mapping, apart from the program's reader. The run must write byte for
// byte what plain corvane writes for those model records; the check must
// foretell the run's stop and tell each field not kept that a line needs;
// --strict must refuse exactly when the check finds something, and else run
// as the plain run does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "support/boardfiles.h"
#include "support/buildkind.h"
#include "support/fakeclock.h"
#include "support/files.h"
#include "support/modelfile.h"
#include "support/process.h"
#include "support/stops.h"
#include "support/treesnapshot.h"

// The models and boards name only the fields that matter to each.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace corvane {
namespace {

using testing::BoardUser;
using testing::Model;
using testing::RunResult;
using testing::TempDir;

// Fewer under memcheck, where every run is many times slower.
int boardsperfamily() { return testing::undermemcheck() ? 3 : 20; }

using Random = std::mt19937;

int64_t between(Random& random, int64_t low, int64_t high) {
  return std::uniform_int_distribution<int64_t>(low, high)(random);
}

bool chance(Random& random, int inchances) { return between(random, 1, inchances) == 1; }

template <typename T>
const T& pick(Random& random, const std::vector<T>& choices) {
  return choices[static_cast<size_t>(between(random, 0, static_cast<int64_t>(choices.size()) - 1))];
}

int32_t clamp32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

int clamplevel(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, -32768, 32767));
}

// The mapping's rules, as the published table gives them.

struct Birth {
  int month = 0;
  int day = 0;
};

Birth validbirth(int month, int day) {
  static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || day < 1 || day > kDays[month - 1]) return {};
  return {month, day};
}

// The UTC date of seconds since 1970, by the C library.
Birth utcdate(int64_t seconds) {
  std::time_t moment = static_cast<std::time_t>(seconds);
  std::tm date{};
  if (gmtime_r(&moment, &date) == nullptr) return {};
  return {date.tm_mon + 1, date.tm_mday};
}

bool digits(const std::string& text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool letters(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

// The last word of "City, ST" (blanks and commas part words) when it is two
// letters.
std::string locationstate(const std::string& location) {
  size_t end = location.find_last_not_of(" ,");
  if (end == std::string::npos) return "";
  size_t start = location.find_last_of(" ,", end);
  start = start == std::string::npos ? 0 : start + 1;
  std::string word = location.substr(start, end - start + 1);
  return word.size() == 2 && letters(word) ? word : "";
}

// What a Pascal string[max] written with the text's length holds.
std::string pascal(const std::string& text, size_t max) { return text.substr(0, max); }

std::string ctext(const std::string& text, size_t width) {
  return text.substr(0, std::min(text.find('\0'), width));
}

std::string modelname(const std::string& name) { return name.substr(0, 40); }

int64_t decimal(const std::string& text) {
  if (text.empty()) return 0;
  bool negative = text[0] == '-';
  int64_t value = 0;
  for (size_t i = negative ? 1 : 0; i < text.size(); ++i)
    value = std::min<int64_t>(value * 10 + (text[i] - '0'), int64_t{1} << 40);
  return negative ? -value : value;
}

Model wwivmodel(const BoardUser& user) {
  Model model{modelname(ctext(user.name, 31)), ctext(user.state, 3)};
  Birth birth = validbirth(user.birthmonth & 0xFF, user.birthday & 0xFF);
  model.month = birth.month;
  model.day = birth.day;
  model.level = user.deleted || user.inactive ? 0 : static_cast<int>(user.level & 0xFF);
  float seconds = static_cast<float>(user.seconds ? user.minutes : user.minutes * 60);
  double minutes = std::isfinite(seconds) ? std::floor(static_cast<double>(seconds) / 60) : 0;
  model.minutes = clamp32(static_cast<int64_t>(std::clamp(minutes, -1e15, 1e15)));
  model.video = user.terminal.ansi ? (user.terminal.colour ? 2 : 1) : 0;
  return model;
}

std::string synchronetbirth(const BoardUser& user) {
  if (!user.birthtext.empty()) return user.birthtext;
  if (user.birthmonth == 0) return "";
  char text[32];
  std::snprintf(text, sizeof text, "%d%02d%02d", user.birthyear, user.birthmonth % 100,
                user.birthday % 100);
  return text;
}

Model synchronetmodel(const BoardUser& user) {
  Model model{modelname(user.name), locationstate(user.location)};
  std::string birth = synchronetbirth(user);
  if (birth.size() == 8 && digits(birth)) {
    Birth valid = validbirth(std::stoi(birth.substr(4, 2)), std::stoi(birth.substr(6, 2)));
    model.month = valid.month;
    model.day = valid.day;
  }
  model.level = user.deleted || user.inactive ? 0 : clamplevel(user.level);
  model.minutes = clamp32(decimal(user.minutestext));
  const testing::Terminal& t = user.terminal;
  model.video = t.rip ? 3 : t.ansi ? (t.colour ? 2 : 1) : 0;
  model.credits = clamp32(decimal(user.creditstext));
  return model;
}

std::string remoteaccessbirth(const BoardUser& user) {
  if (!user.birthtext.empty()) return user.birthtext;
  if (user.birthmonth == 0) return "";
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%02d-%02d", user.birthmonth % 100, user.birthday % 100,
                user.birthyear % 100);
  return text;
}

Model remoteaccessmodel(const BoardUser& user, bool proboard) {
  Model model{modelname(pascal(user.name, 35))};
  std::string state = user.state;
  state.erase(0, state.find_first_not_of(' '));
  state.erase(state.find_last_not_of(' ') + 1);
  bool ownstate = proboard && state.size() >= 2 && state.size() <= 3 && letters(state);
  model.state = ownstate ? state : locationstate(pascal(user.location, 25));
  std::string birth = pascal(remoteaccessbirth(user), 8);
  if (birth.size() >= 5 && digits(birth.substr(0, 2)) && digits(birth.substr(3, 2))) {
    Birth valid = validbirth(std::stoi(birth.substr(0, 2)), std::stoi(birth.substr(3, 2)));
    model.month = valid.month;
    model.day = valid.day;
  }
  model.level = user.deleted ? 0 : clamplevel(user.level & 0xFFFF);
  if (proboard) model.minutes = clamp32(static_cast<int64_t>(user.minutes) & 0xFFFFFFFF);
  model.video = user.terminal.ansi || user.terminal.avatar ? 2 : 0;
  return model;
}

Model renegademodel(const BoardUser& user) {
  Model model{modelname(pascal(user.name, 36)), locationstate(pascal(user.location, 30))};
  int64_t stored = static_cast<int32_t>(user.birthnumber);
  if (stored != 0 && stored != 1 && stored != -2145916799 && stored != -1869054590) {
    Birth date = utcdate(stored);
    model.month = date.month;
    model.day = date.day;
  }
  model.level = user.deleted ? 0 : static_cast<int>(user.level & 0xFF);
  model.minutes = static_cast<int32_t>(static_cast<int64_t>(user.minutes));
  const testing::Terminal& t = user.terminal;
  model.video = t.rip ? 3 : t.ansi ? (t.colour ? 2 : 1) : t.avatar ? 2 : t.vt100 ? 1 : 0;
  model.credits =
      clamp32(int64_t{static_cast<int32_t>(user.credits)} - static_cast<int32_t>(user.debit));
  return model;
}

Model mysticmodel(const BoardUser& user) {
  Model model{modelname(pascal(user.name, 30)), locationstate(pascal(user.location, 25))};
  int64_t julian = static_cast<int32_t>(user.birthnumber);
  if (julian > 0) {
    Birth date = utcdate((julian - 2440588) * 86400);
    model.month = date.month;
    model.day = date.day;
  }
  model.level = user.deleted ? 0 : clamplevel(static_cast<int16_t>(user.level));
  return model;
}

// Users drawn with the odd values every layout has.

const std::vector<std::string> kNames = {"SYSOP",
                                         "Jeff Sysop",
                                         "",
                                         "a",
                                         "lower case handle",
                                         "\x82l\x8a\x9a\xe1 CP437",
                                         "Thirty Character Handle Here!!",
                                         "Thirty-One Character Handle Here",
                                         "A Handle Of Thirty-Six Characters OK",
                                         "An alias that runs well past forty bytes of the model",
                                         "Trailing Blanks   "};
const std::vector<std::string> kPaddings = {"", "", "xyz", "junk bytes after the length",
                                            "\x01\xff"};
const std::vector<std::string> kLocations = {"Winchester, VA",
                                             "Winchester,VA",
                                             "Ft. Worth tx",
                                             "Salt Lake City",
                                             "Rome, Italy",
                                             "Paris, 75",
                                             "",
                                             "Dallas, TX,",
                                             "Somewhere Very Far Away Town, VA",
                                             "Nome AK  ",
                                             ", ,",
                                             "X, V",
                                             "Tulsa, OKL",
                                             "Provo UT"};
const std::vector<std::string> kStates = {"VA",   "tx",       "",    "ABC", "  tx ",
                                          "USA1", "Virginia", "ont", "N",   "V1"};
const std::vector<std::string> kSynchronetBirths = {
    "19720229", "19720230", "2024022", "02/29/72", "20001301", "00000101", "abcdefgh", "199912310"};
const std::vector<std::string> kRemoteAccessBirths = {"02-03-67", "02-03-671", "2-29-00",
                                                      "13-01-99", "02-30-99",  "12/31/99",
                                                      "02-2",     "0a-01-99",  "00-00-00"};
const std::vector<std::string> kSynchronetNumbers = {
    "0", "7", "120", "-5", "2147483647", "2147483648", "3000000000", "99999999999", "-99999999999"};
const std::vector<int64_t> kRenegadeNoDates = {0, 1, -2145916799, -1869054590};

// A date in the Gregorian calendar, odd ones (30 February, 31 April, month
// 13, day 0) included at times.
void drawbirth(Random& random, BoardUser& user) {
  if (chance(random, 5)) return;
  user.birthyear = static_cast<int>(between(random, 1902, 2037));
  user.birthmonth =
      static_cast<int>(chance(random, 6) ? between(random, 0, 14) : between(random, 1, 12));
  user.birthday =
      static_cast<int>(chance(random, 6) ? between(random, 0, 33) : between(random, 1, 28));
  if (chance(random, 4))
    user.birthmonth = 2, user.birthday = static_cast<int>(between(random, 27, 30));
}

int64_t unixmidnight(int year, int month, int day) {
  std::tm date{};
  date.tm_year = year - 1900;
  date.tm_mon = month - 1;
  date.tm_mday = day;
  return static_cast<int64_t>(timegm(&date));
}

BoardUser drawuser(Random& random, const std::string& family) {
  BoardUser user;
  user.name = pick(random, kNames);
  user.padding = pick(random, kPaddings);
  user.location = pick(random, kLocations);
  user.state = pick(random, kStates);
  drawbirth(random, user);
  user.deleted = chance(random, 4);
  user.inactive = chance(random, 4);
  user.lockedout = chance(random, 4);
  user.terminal = {chance(random, 2), chance(random, 2), chance(random, 4), chance(random, 4),
                   chance(random, 4)};
  user.minutestext = pick(random, kSynchronetNumbers);
  user.creditstext = pick(random, kSynchronetNumbers);
  if (family == "wwiv") {
    user.level = between(random, 0, 255);
    user.seconds = true;
    static const std::vector<double> kOdd = {std::nan(""), INFINITY, -INFINITY, 1e20, -1e20,
                                             3599.9,       -61,      0,         59.99};
    user.minutes =
        chance(random, 3) ? pick(random, kOdd) : static_cast<double>(between(random, 0, 1 << 24));
  } else if (family == "synchronet") {
    user.level = chance(random, 5) ? between(random, -99999, 99999) : between(random, 0, 255);
    if (chance(random, 3)) user.birthtext = pick(random, kSynchronetBirths);
  } else if (family == "remoteaccess") {
    user.level = between(random, 0, 65535);
    user.minutes = static_cast<double>(between(random, 0, 0xFFFFFFFF));
    if (chance(random, 3)) user.birthtext = pick(random, kRemoteAccessBirths);
  } else {
    user.rawbirth = true;
    bool valid = user.birthmonth != 0 && validbirth(user.birthmonth, user.birthday).month != 0;
    int64_t midnight = valid ? unixmidnight(user.birthyear, user.birthmonth, user.birthday) : 0;
    if (family == "renegade") {
      user.level = between(random, 0, 255);
      user.minutes = static_cast<double>(between(random, INT32_MIN, INT32_MAX));
      user.credits = chance(random, 3) ? pick(random, std::vector<int64_t>{INT32_MIN, INT32_MAX})
                                       : between(random, -100000, 100000);
      user.debit =
          chance(random, 3) ? between(random, INT32_MIN, INT32_MAX) : between(random, -9, 9);
      user.birthnumber = chance(random, 4)   ? pick(random, kRenegadeNoDates)
                         : chance(random, 4) ? between(random, INT32_MIN, INT32_MAX)
                         : valid             ? midnight + between(random, 0, 86399)
                                             : 0;
    } else {
      user.level = between(random, -32768, 32767);
      user.birthnumber = chance(random, 5)   ? between(random, -5, 0)
                         : chance(random, 5) ? between(random, 1, INT32_MAX)
                         : valid             ? midnight / 86400 + 2440588
                                             : 0;
    }
  }
  return user;
}

// A family's board as generated: its files under data/ and the models.
struct FamilyBoard {
  std::string family;
  bool proboard = false;             // remoteaccess: USERSPB.BBS beside
  std::vector<std::string> notkept;  // the model fields the family lacks
  std::vector<std::pair<std::string, std::string>> files;
  std::vector<Model> models;
};

const char* const kFamilies[] = {"wwiv",         "synchronet", "remoteaccess",
                                 "remoteaccess", "renegade",   "mystic"};

FamilyBoard drawboard(Random& random, size_t which) {
  FamilyBoard board{kFamilies[which], which == 2};
  std::vector<BoardUser> users;
  for (int64_t n = between(random, 0, 8); n > 0; --n)
    users.push_back(drawuser(random, board.family));
  const std::string& f = board.family;
  for (const BoardUser& user : users)
    board.models.push_back(f == "wwiv"           ? wwivmodel(user)
                           : f == "synchronet"   ? synchronetmodel(user)
                           : f == "remoteaccess" ? remoteaccessmodel(user, board.proboard)
                           : f == "renegade"     ? renegademodel(user)
                                                 : mysticmodel(user));
  if (f == "wwiv") {
    board.files = {{"user.LST", testing::wwivfile(users)}};
    board.notkept = {"credits"};
  } else if (f == "synchronet") {
    board.files = {{"USER/user.tab", testing::synchronetfile(users)}};
  } else if (f == "remoteaccess") {
    board.files = {{"Users.Bbs", testing::remoteaccessfile(users)}};
    if (board.proboard) board.files.push_back({"userspb.bbs", testing::proboardfile(users)});
    board.notkept = board.proboard ? std::vector<std::string>{"credits"}
                                   : std::vector<std::string>{"timeonline", "credits"};
  } else if (f == "renegade") {
    board.files = {{"users.dat", testing::renegadefile(users)}};
  } else {
    board.files = {{"USERS.DAT", testing::mysticfile(users)}};
    board.notkept = {"videomode", "timeonline", "credits"};
  }
  return board;
}

// A command and the model field it needs ("" for those every family keeps).
struct Command {
  std::string line;
  std::string field;
  bool stops = false;  // a run stops at the line
};

std::vector<Command> drawscript(Random& random) {
  static const std::vector<Command> kCommands = {
      {"numusers", ""},           {"secsub 10", ""},
      {"secsub 0", ""},           {"secsub 255", ""},
      {"secsub -1", ""},          {"secsub 32767", ""},
      {"secsub 1e39", "", true},  {"video", "videomode"},
      {"totalmin", "timeonline"}, {"totalcredits", "credits"},
      {"bdaymonth", ""},          {"bdaytoday 1", ""},
      {"bdaytoday 0", ""},        {"bdaytoday 7", ""},
      {"statestat", ""},          {"blank", ""},
      {"multimail 5 1234", ""},   {"multimail 0 1", ""},
      {"multimail 255 77", ""}};
  static const std::vector<std::string> kStops = {"addfile missing.txt", "regged missing.lst"};
  std::vector<Command> script;
  for (int64_t n = between(random, 1, 9); n > 0; --n) script.push_back(pick(random, kCommands));
  if (chance(random, 4)) script.push_back({pick(random, kStops), "", true});
  return script;
}

std::string scripttext(const std::vector<Command>& script,
                       const std::vector<std::string>& notkept) {
  std::string text = "Generated Board\r\ndata\\\r\nbulletin.txt\r\n(not used)\r\n";
  for (const Command& command : script)
    if (std::find(notkept.begin(), notkept.end(), command.field) == notkept.end())
      text += command.line + "\r\n";
  return text;
}

RunResult runin(const TempDir& dir, std::vector<std::string> args, const std::string& date) {
  testing::RunOptions options;
  options.cwd = dir.path();
  options.unsetenv = {"CORVANE_BOARD", "NO87"};
  if (testing::clockcanbefaked()) testing::fakeclock(options, date + " 12:00:00");
  args.push_back("--date=" + date);
  return testing::runcorvane(args, options);
}

void putfamily(const TempDir& dir, const FamilyBoard& board, const std::string& script) {
  testing::makedirectory(dir.file("data"));
  for (const auto& [name, bytes] : board.files) {
    std::string path = dir.file("data/" + name);
    if (name.find('/') != std::string::npos)
      testing::makedirectory(path.substr(0, path.rfind('/')));
    testing::writefile(path, bytes);
  }
  testing::writefile(dir.file("corvane.dat"), script);
}

// What a run left: its standard output and the files it wrote.
std::string written(const TempDir& dir, const RunResult& run) {
  std::string all = run.out + "\n--- bulletin.txt\n";
  if (testing::fileexists(dir.file("bulletin.txt")))
    all += testing::readfile(dir.file("bulletin.txt"));
  for (const char* list : {"data/mm1.5", "data/mm0.1", "data/mm255.77"})
    if (testing::fileexists(dir.file(list)))
      all += std::string("\n--- ") + list + "\n" + testing::readfile(dir.file(list));
  return all;
}

TEST(GeneratedBoards, EveryFamilyReadsAsItsModelAndTheCheckAndStrictAgree) {
  Random random(20270105);
  const std::vector<std::string> dates = {"2024-02-29", "2023-03-01", "2025-12-31", "2026-07-04"};
  for (size_t which = 0; which < std::size(kFamilies); ++which) {
    for (int n = 0; n < boardsperfamily(); ++n) {
      FamilyBoard board = drawboard(random, which);
      std::vector<Command> script = drawscript(random);
      const std::string date = pick(random, dates);
      std::string shown;
      for (const Command& command : script) shown += command.line + " | ";
      SCOPED_TRACE(board.family + (board.proboard ? "+proboard" : "") + " board " +
                   std::to_string(n) + " of " + std::to_string(board.models.size()) + " users on " +
                   date + ": " + shown);
      const std::string option = "--board=" + board.family;
      const std::string familyscript = scripttext(script, {});

      TempDir vbbs("cvgen"), real("cvgen"), checked("cvgen"), strict("cvgen");
      testing::makedirectory(vbbs.file("data"));
      testing::writefile(vbbs.file("data/userfile.dat"), testing::modelfile(board.models));
      testing::writefile(vbbs.file("corvane.dat"), scripttext(script, board.notkept));
      for (const TempDir* dir : {&real, &checked, &strict}) putfamily(*dir, board, familyscript);

      RunResult plain = runin(vbbs, {"--codes=" + testing::familycodes(board.family)}, date);
      RunResult run = runin(real, {option}, date);
      EXPECT_EQ(written(real, run), written(vbbs, plain)) << run.err;
      EXPECT_EQ(run.status, plain.status) << run.err << plain.err;

      // Each field not kept that a line needs is told by the run and the check.
      std::vector<std::string> told;
      bool stops = false;
      for (const Command& command : script) {
        if (stops) break;
        stops = command.stops;
        if (std::find(board.notkept.begin(), board.notkept.end(), command.field) !=
            board.notkept.end())
          told.push_back(command.field);
      }
      testing::TreeSnapshot before = testing::snapshottree(checked.path());
      RunResult check = runin(checked, {"--check", option}, date);
      EXPECT_EQ(testing::snapshottree(checked.path()), before) << "the check changed the tree";
      for (const std::string& field : told) {
        const std::string words = "(" + field + "), so the line writes nothing";
        EXPECT_NE(run.err.find(words), std::string::npos) << run.err;
        EXPECT_NE(check.out.find(words), std::string::npos) << check.out;
      }
      EXPECT_EQ(testing::stopofcheck(check), testing::stopofrun(run)) << check.out << "\n---\n"
                                                                      << run.out << run.err;
      const bool clean = told.empty() && !stops && !board.models.empty();
      EXPECT_EQ(check.status, clean ? 0 : 1) << check.out;
      EXPECT_EQ(run.status, stops ? 1 : 0) << run.err;

      // --strict refuses what the check finds, before writing anything, and
      // otherwise runs as the plain run does.
      testing::TreeSnapshot unwritten = testing::snapshottree(strict.path());
      RunResult refused = runin(strict, {"--strict", option}, date);
      if (check.status == 0) {
        EXPECT_EQ(refused.status, 0) << refused.err;
        EXPECT_EQ(written(strict, refused), written(real, run));
      } else {
        EXPECT_EQ(refused.status, 1) << refused.err;
        EXPECT_EQ(testing::snapshottree(strict.path()), unwritten) << refused.err;
      }
    }
  }
}

}  // namespace
}  // namespace corvane
