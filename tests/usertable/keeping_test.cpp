// corvane-users make over a real user file: every byte the table has no
// column for kept, record by record, the part-record at the end too; a table
// that cannot be matched with the records refused before the file is
// touched, every bad line of the run told; new records appended from zeros;
// --new building from the table alone; --utf8 converting both ways.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/process.h"

namespace corvane {
namespace {

using namespace std::string_literals;

constexpr size_t kRecord = 1048;

// Random bytes everywhere, and in the fields values no warning is given for:
// an ASCII name and state, a real birthday, a level, a video mode.
std::string boardfile(int records, size_t rest, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(records * kRecord + rest, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() % 256);
  for (int r = 0; r < records; ++r) {
    char* at = bytes.data() + r * kRecord;
    std::string name = "User " + std::to_string(r + 1);
    std::fill_n(at, 40, ' ');
    std::copy(name.begin(), name.end(), at);
    std::copy_n("ME ", 3, at + 152);
    const std::pair<int, int> numbers[] = {
        {337, 1 + r % 12}, {339, 1 + r % 28}, {373, 10}, {393, r % 4}};
    for (auto [offset, value] : numbers) {
      at[offset] = static_cast<char>(value);
      at[offset + 1] = 0;
    }
    at[389 + 3] &= 0x7F;  // minutes online not negative
  }
  return bytes;
}

std::vector<std::string> linesof(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string joinlines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

class Keeping : public ::testing::Test {
 protected:
  testing::RunResult users(const std::vector<std::string>& args) {
    return testing::runprogram(CORVANE_USERS_EXE, args);
  }
  std::string userfile() const { return dir_.file("userfile.dat"); }
  std::string tablefile() const { return dir_.file("table.txt"); }

  // The user file written, and its dump.
  std::string dumpof(const std::string& bytes, const std::vector<std::string>& options = {}) {
    testing::writefile(userfile(), bytes);
    std::vector<std::string> args = options;
    args.insert(args.begin(), "dump");
    args.push_back(userfile());
    testing::RunResult dumped = users(args);
    EXPECT_EQ(dumped.status, 0) << dumped.err;
    return dumped.out;
  }
  testing::RunResult make(const std::string& table, const std::vector<std::string>& options = {}) {
    testing::writefile(tablefile(), table);
    std::vector<std::string> args = options;
    args.insert(args.begin(), "make");
    args.push_back(tablefile());
    args.push_back(userfile());
    return users(args);
  }

  testing::TempDir dir_;
};

// dump then make of the unchanged table gives the file back byte for byte,
// whatever its bytes, with and without a part-record, in both text codes.
TEST_F(Keeping, RandomBytesComeBackByteForByte) {
  struct Case {
    int records;
    size_t rest;
  } cases[] = {{0, 0}, {0, 17}, {1, 0}, {3, 0}, {3, 3}, {5, kRecord - 1}};
  unsigned seed = 26;
  for (const Case& c : cases) {
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{}, std::vector<std::string>{"--utf8"}}) {
      SCOPED_TRACE(std::to_string(c.records) + " records, " + std::to_string(c.rest) +
                   " more bytes" + (options.empty() ? "" : " in UTF-8"));
      std::mt19937 random(++seed);
      std::string bytes(c.records * kRecord + c.rest, '\0');
      for (char& byte : bytes) byte = static_cast<char>(random() % 256);
      std::string table = dumpof(bytes, options);
      testing::RunResult made = make(table, options);
      EXPECT_EQ(made.status, 0) << made.err;
      EXPECT_TRUE(testing::readfile(userfile()) == bytes);
      EXPECT_EQ(testing::directorynames(dir_.path()),
                (std::set<std::string>{"table.txt", "userfile.dat"}));
    }
  }
}

// An edited field changes that field's bytes, and nothing else.
TEST_F(Keeping, AnEditChangesOnlyItsField) {
  const std::string bytes = boardfile(3, 5, 1);
  std::vector<std::string> lines = linesof(dumpof(bytes));
  std::string& second = lines[lines.size() - 3];  // record 2 (a part-record note is last)
  ASSERT_TRUE(second.starts_with("2 ")) << second;
  second.replace(second.find("User 2"), 6, "Sam 22");
  testing::RunResult made = make(joinlines(lines));
  EXPECT_EQ(made.status, 0) << made.err;
  std::string expected = bytes;
  expected.replace(kRecord, 6, "Sam 22");
  EXPECT_TRUE(testing::readfile(userfile()) == expected);
}

// A table that cannot be matched with the file is refused with the whole
// message and exit status 1; the file and its directory stay as they were.
TEST_F(Keeping, TablesThatCannotBeMatchedAreRefused) {
  const std::string bytes = boardfile(4, 0, 2);
  const std::vector<std::string> dumped = linesof(dumpof(bytes));
  const size_t first = dumped.size() - 4;  // the line of record 1
  const std::string partfile = boardfile(4, 3, 2);
  const std::string table = tablefile();
  const std::string file = userfile();
  auto without = [&](size_t index) {
    std::vector<std::string> lines = dumped;
    lines.erase(lines.begin() + static_cast<long>(index));
    return lines;
  };
  auto moved = [&](size_t from, size_t to) {
    std::vector<std::string> lines = without(from);
    lines.insert(lines.begin() + static_cast<long>(to), dumped[from]);
    return lines;
  };
  auto plus = [&](const std::vector<std::string>& lines, const std::string& line) {
    std::vector<std::string> more = lines;
    more.push_back(line);
    return more;
  };
  const std::string newline = "9 | New | NY | 1 | 1 | 10 | 0 | 1 | 0";
  const std::string keeps =
      ": make keeps every record, so each needs its line (seclevel 0 "
      "empties a slot)\n";
  std::vector<std::string> unnumbered = {
      "name | state | birthmonth | birthday | seclevel | timeonline | videomode | credits",
      "Sam | NY | 1 | 1 | 10 | 0 | 1 | 0"};
  std::vector<std::string> badnumber = dumped;
  badnumber[first + 1].replace(0, 1, "x");
  std::vector<std::string> twodeleted = without(first + 1);
  twodeleted.erase(twodeleted.begin() + static_cast<long>(first + 1));
  std::vector<std::string> twice = dumped;
  twice.insert(twice.begin() + static_cast<long>(first + 2), dumped[first + 1]);
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::string err;        // after "corvane-users: "
    std::string file = {};  // the user file's bytes, when not `bytes`
  } cases[] = {
      {"a line deleted in the middle", without(first + 1),
       table + ":8: record 2 of " + file + " has no line" + keeps},
      {"the last line deleted", without(first + 3),
       table + ":9: record 4 of " + file + " has no line" + keeps},
      {"two lines deleted", twodeleted,
       table + ":8: records 2 to 3 of " + file + " have no line" + keeps},
      {"a line moved up", moved(first + 2, first + 1),
       table + ":8: record 2 of " + file + " has no line" + keeps + "corvane-users: " + table +
           ":9: record 2 comes after record 3: the lines must be in record order\n"},
      {"a line given twice", twice,
       table + ":9: record 2 has a line already; each record has one\n"},
      {"a record that does not exist", plus(dumped, newline),
       table + ":11: record 9 does not exist: " + file +
           " has 4 records, and a new record must be record 5\n"},
      {"a bad record number", badnumber,
       table + ":8: record: \"x\" is not a record number (1, 2, 3 and on)\n"},
      {"a table without the record column", unnumbered,
       table +
           ":1: the table has no record column, so its lines cannot be matched with the "
           "records of " +
           file +
           ", which make keeps; dump the file for a table with one (corvane-users dump -- '" +
           file + "'), or give --new to make it from the table alone\n"},
      {"a new record after a part-record", plus(dumped, "5 | New | NY | 1 | 1 | 10 | 0 | 1 | 0"),
       table + ":11: record 5 would be new, but " + file +
           " ends in 3 bytes that are no whole record; make keeps them after record 4 and adds "
           "no record after them\n",
       partfile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string& old = c.file.empty() ? bytes : c.file;
    testing::writefile(file, old);
    testing::RunResult result = make(joinlines(c.lines));
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "corvane-users: " + c.err);
    EXPECT_TRUE(testing::readfile(file) == old);
    EXPECT_EQ(testing::directorynames(dir_.path()),
              (std::set<std::string>{"table.txt", "userfile.dat"}));
  }
}

// New records follow the last one, from zeros; the old records are kept.
TEST_F(Keeping, NewRecordsAreAppendedFromZeros) {
  const std::string bytes = boardfile(2, 0, 3);
  std::string table = dumpof(bytes) + "3 | New One | NY | 5 | 6 | 20 | 7 | 1 | 8\n" +
                      "4 | New Two | CA | 0 | 0 | 0 | 0 | 0 | 0\n";
  testing::RunResult made = make(table);
  EXPECT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(made.err, "");
  std::string result = testing::readfile(userfile());
  ASSERT_EQ(result.size(), 4 * kRecord);
  EXPECT_TRUE(result.substr(0, 2 * kRecord) == bytes);
  std::string third(kRecord, '\0');
  third.replace(0, 40, "New One" + std::string(33, ' '));
  third.replace(152, 3, "NY ");
  for (auto [offset, value] : {std::pair{337, 5}, {339, 6}, {373, 20}, {389, 7}, {393, 1}})
    third[offset] = static_cast<char>(value);
  third[852] = 8;
  EXPECT_TRUE(result.substr(2 * kRecord, kRecord) == third);
  EXPECT_EQ(result.substr(3 * kRecord + 40),
            std::string(kRecord - 40, '\0').replace(112, 3, "CA "));
}

// --new builds the file from the table alone, numbered or not, every byte
// without a column zero; dump takes no --new.
TEST_F(Keeping, NewBuildsFromZeros) {
  const std::string bytes = boardfile(3, 9, 4);
  const std::string numbered = dumpof(bytes);
  testing::RunResult made = make(numbered, {"--new"});
  EXPECT_EQ(made.status, 0) << made.err;
  std::string fresh = testing::readfile(userfile());
  ASSERT_EQ(fresh.size(), 3 * kRecord);
  for (size_t r = 0; r < 3; ++r) {
    for (size_t i = 0; i < kRecord; ++i) {
      bool field = i < 40 || (i >= 152 && i < 155) || (i >= 337 && i < 341) ||
                   (i >= 373 && i < 375) || (i >= 389 && i < 395) || (i >= 852 && i < 856);
      char expected = field ? bytes[r * kRecord + i] : '\0';
      if (fresh[r * kRecord + i] != expected) ADD_FAILURE() << "record " << r + 1 << " byte " << i;
    }
  }
  testing::writefile(userfile(), bytes);
  testing::RunResult plain = make(
      "name | state | birthmonth | birthday | seclevel | timeonline | videomode | credits\n"
      "Sam | NY | 1 | 1 | 10 | 0 | 1 | 0\n",
      {"--new"});
  EXPECT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(testing::readfile(userfile()).size(), kRecord);
  testing::RunResult dump = users({"dump", "--new", userfile()});
  EXPECT_EQ(dump.status, 2);
  EXPECT_TRUE(dump.err.starts_with("corvane-users: --new is an option of make only\n")) << dump.err;
}

// Every bad line of one run is told, in line order among the warnings, the
// first 100 of them and then their count; nothing is written.
TEST_F(Keeping, EveryBadLineOfARunIsTold) {
  const std::string header =
      "name | state | birthmonth | birthday | seclevel | timeonline | videomode | credits\n";
  const std::string good = "A | NY | 1 | 1 | 10 | 0 | 1 | 0\n";
  std::string table = header + good + "A | NY | x | 1 | 10 | 0 | 1 | 0\n" +
                      "A | NY | 13 | 1 | 10 | 0 | 1 | 0\n" + good + "A | NY | 1 | 1 | 10 | 0\n";
  testing::RunResult some = make(table);
  const std::string at = "corvane-users: " + tablefile() + ":";
  EXPECT_EQ(some.status, 1);
  EXPECT_EQ(some.err, at + "3: birthmonth: \"x\" is not a whole number\n" + at +
                          "4: warning: birthmonth 13 is not a month (1 to 12, or 0 for none); it "
                          "is written as given\n" +
                          at + "6: the line has 6 columns; 8 are needed\n");
  EXPECT_FALSE(testing::fileexists(userfile()));

  // A warning after the last bad line: the run still ends with a line that says why.
  testing::RunResult warnedlast =
      make(header + "A | NY | x | 1 | 10 | 0 | 1 | 0\n" + "A | NY | 13 | 1 | 10 | 0 | 1 | 0\n");
  EXPECT_EQ(warnedlast.status, 1);
  EXPECT_EQ(warnedlast.err, at + "2: birthmonth: \"x\" is not a whole number\n" + at +
                                "3: warning: birthmonth 13 is not a month (1 to 12, or 0 for "
                                "none); it is written as given\n" +
                                "corvane-users: " + tablefile() +
                                ": 1 bad line; nothing is written\n");
  EXPECT_FALSE(testing::fileexists(userfile()));

  std::string many = header;
  for (int i = 0; i < 150; ++i) many += "A | NY | 1 | 1 | 10 | 0 | 1 | x\n";
  testing::RunResult bounded = make(many);
  EXPECT_EQ(bounded.status, 1);
  std::vector<std::string> lines = linesof(bounded.err);
  ASSERT_EQ(lines.size(), 101u) << bounded.err;
  EXPECT_EQ(lines[99], at + "101: credits: \"x\" is not a whole number");
  EXPECT_EQ(lines[100], "corvane-users: " + tablefile() +
                            ": 50 more bad lines like these are not shown; nothing is written");
  EXPECT_FALSE(testing::fileexists(userfile()));
}

// A table in UTF-8 read with --utf8 gives code-page-437 bytes; read without
// it, its bytes are written as they are, with one warning and a command to
// paste. A byte that is no UTF-8, or a character that code page 437 lacks,
// is a bad line under --utf8.
TEST_F(Keeping, UTF8TablesAreConvertedOrWarnedOf) {
  const std::string header =
      "name | state | birthmonth | birthday | seclevel | timeonline | videomode | credits\n";
  const std::string table = header +
                            "Ren\xC3\xA9"
                            "e \xE2\x95\x94\xE2\x95\x90 | NY | 1 | 1 | 10 | 0 | 1 | 0\n" +
                            "Caf\xC3\xA9 | NY | 1 | 1 | 10 | 0 | 1 | 0\n";
  testing::RunResult converted = make(table, {"--utf8"});
  EXPECT_EQ(converted.status, 0) << converted.err;
  EXPECT_EQ(converted.err, "");
  std::string bytes = testing::readfile(userfile());
  ASSERT_EQ(bytes.size(), 2 * kRecord);
  EXPECT_EQ(bytes.substr(0, 8),
            "Ren\x82"
            "e \xC9\xCD");
  EXPECT_EQ(bytes.substr(kRecord, 5), "Caf\x82 ");
  testing::RunResult dumped = users({"dump", "--utf8", userfile()});
  EXPECT_NE(dumped.out.find("| Ren\xC3\xA9"
                            "e \xE2\x95\x94\xE2\x95\x90 |"),
            std::string::npos)
      << dumped.out;

  std::filesystem::remove(userfile());
  testing::RunResult asbytes = make(table);
  EXPECT_EQ(asbytes.status, 0);
  EXPECT_EQ(asbytes.err, "corvane-users: " + tablefile() +
                             ":2: warning: name holds UTF-8, written byte for byte as code page "
                             "437; to convert a table written in UTF-8, make it with: "
                             "corvane-users make --utf8 -- '" +
                             tablefile() + "' '" + userfile() + "'\n");
  EXPECT_EQ(testing::readfile(userfile()).substr(0, 9),
            "Ren\xC3\xA9"
            "e \xE2\x95");

  std::filesystem::remove(userfile());
  testing::RunResult bad = make(header + "A\xFF | NY | 1 | 1 | 10 | 0 | 1 | 0\n" +
                                    "\xE2\x98\x83 | NY | 1 | 1 | 10 | 0 | 1 | 0\n",
                                {"--utf8"});
  const std::string at = "corvane-users: " + tablefile() + ":";
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.err, at +
                         "2: name: the byte \\xFF is no part of a UTF-8 character (write a byte "
                         "as \\xHH)\n" +
                         at + "3: name: '\xE2\x98\x83' is not in code page 437\n");
  EXPECT_FALSE(testing::fileexists(userfile()));
}

}  // namespace
}  // namespace corvane
