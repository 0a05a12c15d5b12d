// The ordinary mistakes that publish a wrong page with status 0, one board
// each: the run gives exactly the warnings expected (the whole of standard
// error: each once, naming the file or the line), and otherwise writes what
// it writes without them (the board beside it without the mistake, where
// there is one, gives the same standard output, status and files); and
// --strict refuses the board, telling the same warnings, with every file
// left as it was, to the modification time.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/process.h"
#include "support/treesnapshot.h"
#include "users/smallboard.h"

namespace corvane {
namespace {

// A board on disk: a directory with a user file, a news text and, once a setup has called
// script(), the corvane.dat that the run reads. The test builds a new one for every run, so what
// one run writes is never the starting state of another.
class Board {
 public:
  // Leaves three users and a one-line news text, but no corvane.dat. Every setup therefore has to
  // call script(), and writes its own user file or news text over these where the mistake lies in
  // them.
  Board() {
    write("userfile.dat", testing::userfile(users(3)));
    write("news.txt", "Welcome\r\n");
  }
  // The count must be at least 1, because the first record is named without a check. Callers pass
  // 2 or 3.
  static std::vector<testing::TestUser> users(int count) {
    std::vector<testing::TestUser> list(static_cast<size_t>(count));
    list[0].name = "Sysop";
    return list;
  }
  std::string file(const std::string& name) const { return dir.file(name); }
  // Const although it changes the disk: the object itself holds only the directory, and setups
  // receive their board as a const reference.
  void write(const std::string& name, const std::string& bytes) const {
    testing::writefile(file(name), bytes);
  }
  void script(const std::vector<std::string>& commands, const std::string& bbspath = "") const {
    std::string text = "Mistake BBS\r\n" + bbspath + "\r\nbulletin.txt\r\n(unused)\r\n";
    for (const std::string& command : commands) text += command + "\r\n";
    write("corvane.dat", text);
  }
  testing::RunResult run(const std::vector<std::string>& args = {}) const {
    testing::RunOptions options;
    // No script name is passed, so the run finds corvane.dat through its working directory.
    options.cwd = dir.path();
    // Removed so that values set in the shell running the tests cannot change a result.
    options.unsetenv = {"NO87", "CORVANE_DRIVE_C", "CORVANE_DRIVE_D"};
    return testing::runcorvane(args, options);
  }
  // Contents keyed by name, for comparing two boards that lie in different directories. The strict
  // check compares the snapshots themselves instead.
  std::map<std::string, std::string> files() const {
    return testing::treecontents(testing::snapshottree(dir.path()));
  }

  testing::TempDir dir;
};

using Setup = std::function<void(const Board&)>;

// One row of the table. The last two fields have defaults, so a row with no counterpart board can
// stop after its warnings.
struct Mistake {
  std::string name;
  // Applied to two separate boards, one for the ordinary run and one for --strict, so it must
  // depend on nothing but the board it is given.
  Setup board;
  // The order counts, since the text is compared whole. {dir} stands for the board's directory,
  // which is not known until the board exists; joined() fills it in.
  std::vector<std::string> warnings;  // the whole of a run's standard error, line by line
  // Left null, it makes the test skip the comparison with a second board.
  Setup without = nullptr;            // the same board without the mistake, if there is one
  // Removed from both sides before comparing, so a name may exist on one board only. corvane.dat
  // need not be listed, as the test always removes it.
  std::set<std::string> differ = {};  // the files in which the two differ
};

// Followed in each warning by the line number within corvane.dat.
const std::string at = "corvane: corvane.dat:";

std::vector<Mistake> mistakes() {
  auto lines = [](std::vector<std::string> commands) {
    // Captured by copy, because the returned setup is called long after the argument of lines() is
    // gone.
    return [=](const Board& b) { b.script(commands); };
  };
  // Runs both setups on the same board in order, so the second can replace files that are already
  // there.
  auto then = [](Setup first, Setup second) {
    return [=](const Board& b) {
      first(b);
      second(b);
    };
  };
  return {
      {"a user file shadowed by an empty one",
       then(lines({"numusers"}),
            [](const Board& b) {
              // Two records of 1048 bytes give the 2096 in the warning. The two spellings must be
              // separate files, so this row and the other case rows need a file system that tells
              // case apart.
              b.write("USERFILE.DAT", testing::userfile(Board::users(2)));
              b.write("userfile.dat", "");
            }),
       {at + "2: warning: [empty-twin] 'userfile.dat' is {dir}/userfile.dat, which is EMPTY, while "
             "{dir}/USERFILE.DAT, spelt in another case, holds 2096 bytes and is not used: the "
             "page counts no users; remove the empty one"}},
      {"a user file beside another spelling of it",
       then(lines({"numusers"}),
            [](const Board& b) { b.write("USERFILE.DAT", testing::userfile(Board::users(2))); }),
       {at + "2: warning: [case-twin] 'userfile.dat' is {dir}/userfile.dat; {dir}/USERFILE.DAT "
             "beside it differs only in case and is not used"},
       lines({"numusers"}),
       {"USERFILE.DAT"}},
      {"a data directory beside another spelling of it",
       [](const Board& b) {
         testing::makedirectory(b.file("data"));
         testing::makedirectory(b.file("DATA"));
         b.write("data/userfile.dat", testing::userfile(Board::users(2)));
         b.script({"numusers"}, "data\\");
       },
       {at + "2: warning: [case-twin] 'data\\userfile.dat' goes through the directory {dir}/data; "
             "{dir}/DATA beside it differs only in case and is not used"},
       [](const Board& b) {
         testing::makedirectory(b.file("data"));
         b.write("data/userfile.dat", testing::userfile(Board::users(2)));
         b.script({"numusers"}, "data\\");
       },
       {"DATA"}},
      {"an included text beside another spelling of it",
       then(lines({"addfile news.txt"}), [](const Board& b) { b.write("NEWS.TXT", "Old\r\n"); }),
       {at + "5: warning: [case-twin] 'news.txt' is {dir}/news.txt; {dir}/NEWS.TXT beside it "
             "differs only in case and is not used"},
       lines({"addfile news.txt"}),
       {"NEWS.TXT"}},
      // The page shows the bytes as they are, as code page 437.
      {"an included text written in UTF-8",
       then(lines({"addfile news.txt"}),
            [](const Board& b) { b.write("news.txt", "Caf\xC3\xA9 \xE2\x95\x94\r\n"); }),
       {at + "5: warning: [utf8] 'news.txt' ({dir}/news.txt) is written in UTF-8, which the page "
             "shows as code page 437 (each letter as two or three others); recode it with: iconv "
             "-f UTF-8 -t CP437 '{dir}/news.txt' > '{dir}/news.txt.cp437' && cat "
             "'{dir}/news.txt.cp437' > '{dir}/news.txt' && rm '{dir}/news.txt.cp437'"}},
      {"a line that names a file and does nothing",
       lines({"include news.txt", "numusers"}),
       {at + "5: warning: [skipped-file] 'include' is no keyword and the line is skipped, so "
             "'news.txt' ({dir}/news.txt), which exists, is not read; addfile shows a text, and "
             "regged, notregged and subscribers count the lines of a listing"},
       lines({"numusers"})},
      // A slot of level 0 reads as an empty file does.
      {"an empty user file",
       then(lines({"numusers"}), [](const Board& b) { b.write("userfile.dat", ""); }),
       {at + "2: warning: [empty-user-file] the user file {dir}/userfile.dat is empty, so the page "
             "counts no users"},
       then(lines({"numusers"}),
            [](const Board& b) { b.write("userfile.dat", testing::zerorecord()); }),
       {"userfile.dat"}},
      {"a part-record at the end of the user file",
       then(lines({"numusers"}),
            [](const Board& b) {
              // 2 * 1048 + 100 = 2196 bytes: two whole records and the 100 left over. The board
              // without the mistake has the same two records and no tail.
              b.write("userfile.dat", testing::userfile(Board::users(2)) + std::string(100, 'x'));
            }),
       {at + "2: warning: [part-record] the user file {dir}/userfile.dat is 2196 bytes, not a "
             "whole number of 1048-byte records: after 2 records, 100 bytes are left over and not "
             "read"},
       then(lines({"numusers"}),
            [](const Board& b) { b.write("userfile.dat", testing::userfile(Board::users(2))); }),
       {"userfile.dat"}},
      {"a user file shorter than a record",
       then(lines({"numusers"}),
            [](const Board& b) { b.write("userfile.dat", std::string(500, '\0')); }),
       {at + "2: warning: [empty-user-file] the user file {dir}/userfile.dat is 500 bytes, less "
             "than one record of 1048 bytes, so the page counts no users"},
       then(lines({"numusers"}),
            [](const Board& b) { b.write("userfile.dat", testing::zerorecord()); }),
       {"userfile.dat"}},
      {"a text file as the user file",
       then(lines({"numusers"}),
            [](const Board& b) {
              std::string table;
              // Each row is 36 bytes, so 40 rows make 1440 and fill a first record of 1048. Under
              // 30 rows the file would be shorter than one record, which is the case of the row
              // above.
              for (int i = 0; i < 40; ++i) table += "name=Some User  level=10  minutes=5\n";
              b.write("userfile.dat", table);
            }),
       {at + "2: warning: [not-a-user-file] the user file {dir}/userfile.dat is plainly no user "
             "file: its first record holds text where a user record holds numbers (the security "
             "level, the minutes online, the terminal type)"}},
      {"an included text of LF lines",
       then(lines({"addfile news.txt", "addfile news.txt"}),
            [](const Board& b) { b.write("news.txt", "\x03SToday\nthe news\n"); }),
       {at +
        "5: warning: [lf-ends] 'news.txt' ({dir}/news.txt) has lines that end in LF without "
        "CR, and a run reads such lines as one; convert it with: unix2dos -f '{dir}/news.txt'"}},
      {"keywords typed apart",
       lines({"total min", "bday today 1", "not regged data\\files.lst", "blank"}),
       {at + "5: warning: [typed-apart] 'total min' is 'totalmin' typed apart: the line is no "
             "command and is skipped",
        at + "6: warning: [typed-apart] 'bday today' is 'bdaytoday' typed apart: the line is no "
             "command and is skipped",
        at + "7: warning: [typed-apart] 'not regged' is 'notregged' typed apart: the line is no "
             "command and is skipped"},
       lines({"blank"})},
      {"near misses of one letter",
       lines({"vidoe", "n0musers", "blank"}),
       {at + "5: warning: [did-you-mean] 'vidoe' is no keyword and the line is skipped; did you "
             "mean 'video'?",
        at + "6: warning: [did-you-mean] 'n0musers' is no keyword and the line is skipped; did you "
             "mean 'numusers'?"},
       lines({"blank"})},
      {"a number with junk after it",
       lines({"secsub 5O"}),
       {at + "5: warning: [after-number] the argument of secsub, '5o', reads as 5: the 'o' after "
             "the number is ignored (the letter O for a zero?)"},
       lines({"secsub 5"})},
      {"a mail list number that is no number",
       lines({"multimail five 1234"}),
       {at + "5: warning: [no-number] the list number of multimail, 'five', holds no number and "
             "reads as 0 (the mail list mm1.0)"},
       lines({"multimail 0 1234"})},
      {"a mail list without its address",
       lines({"multimail 5"}),
       {at + "5: warning: [no-address] multimail has no address after its list number, so every "
             "line of the mail list reads 'NUMBER@ /1 VirtualNET'"}},
  };
}

// Gives the exact standard error: each line with its newline, or an empty string for no lines.
std::string joined(const std::vector<std::string>& lines, const std::string& dir) {
  std::string text;
  // A copy, since the placeholder is replaced in place and the table must keep it for the next
  // board.
  for (std::string line : lines) {
    // Searches again from the start after each replacement, as a warning can name the directory
    // several times; the UTF-8 one does. The 5 is the length of {dir}. The loop ends because the
    // directory's own path does not contain that text. This local name hides the prefix constant
    // above.
    for (size_t at; (at = line.find("{dir}")) != std::string::npos;) line.replace(at, 5, dir);
    text += line + "\n";
  }
  return text;
}

// Takes each mistake through up to three boards: an ordinary run, the same board without the
// mistake, and --strict. The checks are EXPECTs, so one failing row does not hide the rest, and
// the trace names the row.
TEST(Mistakes, EachIsWarnedOfAndRefusedByStrict) {
  for (const Mistake& mistake : mistakes()) {
    SCOPED_TRACE(mistake.name);
    Board warned;
    mistake.board(warned);
    testing::RunResult run = warned.run();
    EXPECT_EQ(run.status, 0) << run.out;
    // Comparing the whole text makes a missing, extra, repeated or reordered warning fail.
    EXPECT_EQ(run.err, joined(mistake.warnings, warned.dir.path()));

    if (mistake.without) {
      Board plain;
      mistake.without(plain);
      testing::RunResult same = plain.run();
      // Silence here shows that the warnings come from the mistake and not from the rest of the
      // board.
      EXPECT_EQ(same.err, "");
      EXPECT_EQ(same.status, run.status);
      EXPECT_EQ(same.out, run.out);
      // Read after both runs, so files written by the runs are compared too.
      std::map<std::string, std::string> withfiles = warned.files(), withoutfiles = plain.files();
      for (const std::string& name : mistake.differ) {
        withfiles.erase(name);
        withoutfiles.erase(name);
      }
      // The scripts themselves may differ, as where the mistake is a line of the script.
      withfiles.erase("corvane.dat");
      withoutfiles.erase("corvane.dat");
      EXPECT_EQ(withfiles, withoutfiles);
    }

    // A new board, because the first has already been run and may hold its results.
    Board strict;
    mistake.board(strict);
    // Must come after the setup and before the run, or the setup's own writes would count as
    // changes.
    testing::TreeSnapshot before = testing::snapshottree(strict.dir.path());
    testing::RunResult refused = strict.run({"--strict"});
    EXPECT_EQ(testing::snapshottree(strict.dir.path()), before);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    size_t count = mistake.warnings.size();
    // The summary counts the lines that are no command: here, those warned of as skipped.
    size_t skipped = static_cast<size_t>(
        std::count_if(mistake.warnings.begin(), mistake.warnings.end(),
                      [](const std::string& line) { return line.find("skipped") != line.npos; }));
    // Three wordings: the empty user file adds nothing, the 'include' row gives "1 line is", and
    // the row of keywords typed apart gives "3 lines are".
    std::string skippedlines =
        skipped == 0   ? ""
        : skipped == 1 ? "; 1 line is no command and skipped"
                       : "; " + std::to_string(skipped) + " lines are no command and skipped";
    // The warnings come first, then one summary line. For two near misses it reads: 2 warnings; a
    // run would end normally; 2 lines are no command and skipped; nothing was run (--strict).
    EXPECT_EQ(refused.err, joined(mistake.warnings, strict.dir.path()) + "corvane: corvane.dat: " +
                               std::to_string(count) + (count == 1 ? " warning" : " warnings") +
                               "; a run would end normally" + skippedlines +
                               "; nothing was run (--strict)\n");
  }
}

}  // namespace
}  // namespace corvane
