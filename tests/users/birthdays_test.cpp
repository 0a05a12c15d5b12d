// Birthdays run end to end with the process's clock faked (never the
// system's): bdaymonth's sentence in each case, bdaytoday's lines in record
// order and its sentence for nobody, on February 29 of a leap year.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/buildkind.h"
#include "support/namespaces.h"
#include "users/smallboard.h"

namespace corvane {
namespace {

using testing::SmallBoard;
using testing::TestUser;

TestUser born(int month, int day, std::string name = "Some User") {
  TestUser user;
  user.name = std::move(name);
  user.birthmonth = month;
  user.birthday = day;
  return user;
}

struct Case {
  const char* what;
  std::vector<TestUser> users;
  std::vector<std::string> commands;
  std::vector<std::string> texts;  // the body of the page, ^C notation
};

void runcases(const char* date, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SmallBoard board;
    board.fakedate(date);
    board.users(c.users);
    board.expectpage(c.commands, c.texts);
  }
}

TEST(BdayMonth, CountsUsersBornInTodaysMonth) {
  SKIP_WITHOUT_FAKE_CLOCK();
  const std::string none = "^CS NO ^CTusers have birthdays this month!!";
  TestUser unused = born(2, 3);
  unused.seclevel = 0;
  runcases("2024-02-29", {
                             {"empty user file", {}, {"bdaymonth"}, {none}},
                             {"months 0, 13, 3 and 12 never match February",
                              {born(0, 29), born(13, 29), born(3, 1), born(12, 29), born(-2, 29)},
                              {"bdaymonth"},
                              {none}},
                             {"one, born on the 29th",
                              {born(1, 29), born(2, 29), born(3, 29)},
                              {"bdaymonth"},
                              {" ^CS1 ^CTuser has a birthday this month."}},
                             {"three, a slot at level 0 among them",
                              {born(2, 1), born(7, 2), unused, born(2, 28)},
                              {"bdaymonth"},
                              {"^CS 3 ^CTusers have birthdays this month."}},
                         });
  runcases("1999-12-31", {
                             {"December",
                              {born(12, 1), born(12, 31), born(11, 31)},
                              {"bdaymonth"},
                              {"^CS 2 ^CTusers have birthdays this month."}},
                         });
}

TEST(BdayToday, OneLinePerUserBornTodayInRecordOrder) {
  SKIP_WITHOUT_FAKE_CLOCK();
  const std::string nobody = "^CTNo users have birthdays today... :-(";
  runcases(
      "2024-02-29",
      {
          {"February 29",
           {born(2, 28, "Early"), born(2, 29, "Jenny Tran"), born(3, 29, "Late")},
           {"bdaytoday 1"},
           {"^CSJenny Tran ^CThas a birthday today!!"}},
          {"two, in record order, no sentence after them",
           {born(2, 29, "Zed"), born(1, 29), born(2, 29, "Amy")},
           {"bdaytoday 1"},
           {"^CSZed ^CThas a birthday today!!", "^CSAmy ^CThas a birthday today!!"}},
          {"leading blanks stay, trailing ones go",
           {born(2, 29, "  Sam  the  Sysop")},
           {"bdaytoday"},
           {"^CS  Sam  the  Sysop ^CThas a birthday today!!"}},
          {"a name of 40 bytes",
           {born(2, 29, std::string(40, 'N'))},
           {"bdaytoday"},
           {"^CS" + std::string(40, 'N') + " ^CThas a birthday today!!"}},
          {"flag 1 and nobody born today", {born(2, 28), born(3, 29)}, {"bdaytoday 1"}, {nobody}},
          {"flag 1 on an empty user file", {}, {"bdaytoday 1"}, {nobody}},
          {"flag 0 and nobody", {born(2, 28)}, {"bdaytoday 0"}, {}},
          {"no argument and nobody", {born(2, 28)}, {"bdaytoday"}, {}},
          // The flag belongs to its own line only.
          {"no blank after a line with flag 1",
           {born(2, 28)},
           {"bdaytoday 1", "bdaytoday"},
           {nobody}},
          {"any non-zero flag", {born(2, 28)}, {"bdaytoday -0.5"}, {nobody}},
      });
}

// The date is read for every record examined, the day only after a month
// that matches: with the clock one second further at each reading, midnight
// falls between two readings of the walk, and each record is judged by the
// date it read. Nothing reads the clock before the walk.
TEST(Birthdays, DateChangesAtTheRecordThatReadsItAfterMidnight) {
  SKIP_WITHOUT_FAKE_CLOCK();
  if (corvane::testing::kSanitizedBuild)
    GTEST_SKIP() << "the sanitizers' runtime reads the clock itself, so the readings before "
                    "the walk are not the program's alone";
  std::vector<TestUser> bornmarch(10, born(3, 1));
  struct ClockCase {
    const char* what;
    const char* clock;
    std::vector<TestUser> users;
    const char* command;
    std::vector<std::string> texts;
  } cases[] = {
      {"records 1-5 read February, 6-10 March",
       "2024-02-29 23:59:55 i1",
       bornmarch,
       "bdaymonth",
       {"^CS 5 ^CTusers have birthdays this month."}},
      {"all ten read February",
       "2024-02-29 23:59:50 i1",
       bornmarch,
       "bdaymonth",
       {"^CS NO ^CTusers have birthdays this month!!"}},
      // A: month at :58, day at :59; B: month at midnight, March; C and D
      // read March 1 for month and day.
      {"today turns from February 29 to March 1 at record 2",
       "2024-02-29 23:59:58 i1",
       {born(2, 29, "A"), born(2, 29, "B"), born(3, 1, "C"), born(3, 1, "D")},
       "bdaytoday 1",
       {"^CSA ^CThas a birthday today!!", "^CSC ^CThas a birthday today!!",
        "^CSD ^CThas a birthday today!!"}},
      // A's month at :59, its day at midnight: March 1, not 29.
      {"the day read after the month, across midnight",
       "2024-02-29 23:59:59 i1",
       {born(2, 29, "A"), born(2, 1, "B")},
       "bdaytoday 1",
       {"^CTNo users have birthdays today... :-("}},
  };
  for (const ClockCase& c : cases) {
    SCOPED_TRACE(c.what);
    SmallBoard board;
    board.fakeclockfrom(c.clock);
    board.users(c.users);
    board.expectpage({c.command}, c.texts);
  }
}

// --date=DAY gives the page and the mail list that a run whose clock is
// faked to DAY gives, on days that differ in month, day and leap year, and
// under --check the same birthdays are read; the clock itself stays real.
TEST(Birthdays, DateOptionGivesWhatAFakedClockGives) {
  SKIP_WITHOUT_FAKE_CLOCK();
  const std::vector<TestUser> users = {born(2, 29, "Leap Day"), born(3, 1, "March First"),
                                       born(12, 31, "New Year Eve"), born(3, 14, "Pi Day"),
                                       born(12, 1, "December")};
  const std::vector<std::string> commands = {"bdaymonth", "bdaytoday 1", "multimail 1 1234"};
  for (const char* day : {"2024-02-29", "2024-03-01", "1999-12-31", "2027-03-14", "2023-02-28"}) {
    SCOPED_TRACE(day);
    SmallBoard faked, dated;
    faked.fakedate(day);
    faked.users(users);
    dated.users(users);
    testing::RunResult byclock = faked.run(commands);
    testing::RunResult bydate = dated.run(commands, {std::string("--date=") + day});
    EXPECT_EQ(byclock.status, 0) << byclock.out;
    EXPECT_EQ(bydate.status, byclock.status);
    EXPECT_EQ(bydate.out, byclock.out);
    EXPECT_EQ(bydate.err, byclock.err);
    EXPECT_EQ(dated.read("bulletin.txt"), faked.read("bulletin.txt"));
    EXPECT_EQ(dated.read("mm1.1"), faked.read("mm1.1"));
    const std::string text(day);
    const std::string datetext =
        text.substr(5, 2) + "-" + text.substr(8, 2) + "-" + text.substr(0, 4);
    EXPECT_NE(dated.read("mm1.1").find("Updated " + datetext), std::string::npos);
    // The check reads the day's birthdays as the run does.
    testing::RunResult checked = dated.run(commands, {"--check", "-d", day});
    EXPECT_EQ(checked.status, 0) << checked.out;
  }
  // A day on which Pi Day has a birthday, and one on which it has none.
  SmallBoard board;
  board.users(users);
  board.run({"bdaytoday 1"}, {"--date=2031-03-14"});
  EXPECT_NE(board.read("bulletin.txt").find("Pi Day"), std::string::npos);
  board.run({"bdaytoday 1"}, {"--date=2031-03-15"});
  EXPECT_EQ(board.read("bulletin.txt").find("Pi Day"), std::string::npos);
}

// libfaketime's clock of a process lives in a semaphore named by its id; an
// earlier process of that id that was killed leaves its semaphore behind.
// The faked clock still starts where it is told: a stale semaphore made for
// the child's own id, in a /dev/shm of its own, changes nothing.
TEST(Birthdays, AClockLeftByAnEarlierProcessOfTheSameIdIsNotTaken) {
  SKIP_WITHOUT_FAKE_CLOCK();
  if (corvane::testing::kSanitizedBuild)
    GTEST_SKIP() << "the sanitizers' runtime reads the clock itself";
  if (!testing::privatemountsavailable())
    GTEST_SKIP() << "unshare -rm or mounting a tmpfs is refused here";
  SmallBoard board;
  board.users(std::vector<TestUser>(10, born(3, 1)));
  board.write("corvane.dat", std::string(SmallBoard::kBoardName) +
                                 "\r\n\r\nbulletin.txt\r\n(unused)\r\nbdaymonth\r\n");
  testing::RunOptions options;
  options.cwd = board.dir.path();
  options.unsetenv = {"NO87", "CORVANE_DRIVE_C", "CORVANE_DRIVE_D"};
  // unshare and this shell keep the process id that the program gets.
  options.wrapper = {"unshare",
                     "-rm",
                     "/bin/sh",
                     "-c",
                     "mount -t tmpfs none /dev/shm && : >/dev/shm/sem.faketime_sem_$$ && "
                     ": >/dev/shm/faketime_shm_$$ && exec \"$@\"",
                     "stale"};
  testing::fakeclock(options, "2024-02-29 23:59:55 i1");
  testing::RunResult result = testing::runcorvane({}, options);
  EXPECT_EQ(result.status, 0) << result.out << result.err;
  EXPECT_EQ(board.read("bulletin.txt"),
            SmallBoard::page({"^CS 5 ^CTusers have birthdays this month."}));
}

// A name stored with zero bytes after it keeps them: only blanks are trimmed.
TEST(BdayToday, OnlyBlanksAreTrimmedFromTheName) {
  SKIP_WITHOUT_FAKE_CLOCK();
  SmallBoard board;
  board.fakedate("2024-02-29");
  std::string record = testing::userbytes(born(2, 29));
  record.replace(0, 40, std::string("Nul\0\0 ", 6) + std::string(34, ' '));
  board.write("userfile.dat", record);
  board.expectpage({"bdaytoday"}, {"^CSNul" + std::string(2, '\0') + " ^CThas a birthday today!!"});
}

}  // namespace
}  // namespace corvane
