// corvane-users --board=FAMILY: dump reads a family's user file through the
// family's reader, make writes the table's fields in the family's encoding
// over the old bytes and keeps every other byte. The files are built by
// hand from the layouts (support/boardfiles), of random bytes, and copied
// from the real boards' files; the expected bytes of an edit are given from
// the layouts, not from the writer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "support/boardfiles.h"
#include "support/files.h"
#include "support/process.h"

namespace corvane {
namespace {

using namespace std::string_literals;
using testing::BoardUser;

struct FamilyFile {
  const char* board;
  const char* name;  // the user file's name
  size_t length;     // of a record
  size_t lead;       // the records before user 1
  std::string (*build)(const std::vector<BoardUser>& users);
};

const FamilyFile kFamilies[] = {
    {"wwiv", "user.lst", 1024, 1, testing::wwivfile},
    {"synchronet", "user.tab", 1000, 0, testing::synchronetfile},
    {"remoteaccess", "USERS.BBS", 1016, 0, testing::remoteaccessfile},
    {"renegade", "USERS.DAT", 562, 1, testing::renegadefile},
    {"mystic", "users.dat", 1536, 0, testing::mysticfile},
};

const FamilyFile& family(std::string_view board) {
  for (const FamilyFile& file : kFamilies)
    if (file.board == board) return file;
  return kFamilies[0];
}

// Three users with the odd values the layouts allow: Pascal strings with
// bytes after their length, a location whose state is in lower case and
// without a comma, 29 February, a deleted user with a level.
std::vector<BoardUser> threeusers() {
  BoardUser sam;
  sam.name = "Sam Sysop";
  sam.location = "Albany, NY";
  sam.state = "NY";
  sam.birthyear = 1970;
  sam.birthmonth = 7;
  sam.birthday = 4;
  sam.level = 255;
  sam.minutes = 100;
  sam.terminal.ansi = sam.terminal.colour = true;
  sam.credits = 50;
  BoardUser bob;
  bob.name = "Bob";
  bob.padding = "xyz";
  bob.location = "Ft. Worth tx";
  bob.state = "tx";
  bob.birthyear = 1980;
  bob.birthmonth = 2;
  bob.birthday = 29;
  bob.level = 10;
  bob.minutes = 3;
  bob.terminal.ansi = true;
  bob.credits = 7;
  bob.debit = 2;
  BoardUser gone;
  gone.name = "Gone";
  gone.level = 20;
  gone.deleted = true;
  return {sam, bob, gone};
}

std::vector<std::string> linesof(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The table's lines that are no comments, blanks around the cells dropped.
std::vector<std::string> rowsof(const std::string& table) {
  std::vector<std::string> rows;
  for (const std::string& line : linesof(table)) {
    if (line.empty() || line[0] == '#') continue;
    std::string row;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, '|');) {
      size_t first = cell.find_first_not_of(' ');
      size_t last = cell.find_last_not_of(' ');
      row += (row.empty() ? "" : "|") +
             (first == std::string::npos ? "" : cell.substr(first, last - first + 1));
    }
    rows.push_back(row);
  }
  return rows;
}

// The table with one cell of record `record`'s line replaced; columns are
// counted from the record number's, 0.
std::string withcell(const std::string& table, int record, int column, const std::string& value) {
  std::string text;
  for (std::string line : linesof(table)) {
    if (line.starts_with(std::to_string(record) + " ")) {
      std::vector<std::string> cells;
      std::istringstream in(line);
      for (std::string cell; std::getline(in, cell, '|');) cells.push_back(cell);
      cells[static_cast<size_t>(column)] = " " + value + " ";
      line.clear();
      for (size_t i = 0; i < cells.size(); ++i) line += (i > 0 ? "|" : "") + cells[i];
    }
    text += line + "\n";
  }
  return text;
}

std::string littleendian(uint64_t value, int width) {
  std::string bytes;
  for (int i = 0; i < width; ++i) bytes += static_cast<char>(value >> (8 * i) & 0xFF);
  return bytes;
}

int64_t unixmidnight(int year, int month, int day) {
  std::tm date{};
  date.tm_year = year - 1900;
  date.tm_mon = month - 1;
  date.tm_mday = day;
  return static_cast<int64_t>(timegm(&date));
}

enum Column { kRecordCell, kName, kState, kMonth, kDay, kLevel, kMinutes, kVideo, kCredits };

class Families : public ::testing::Test {
 protected:
  testing::RunResult users(const std::vector<std::string>& args) {
    return testing::runprogram(CORVANE_USERS_EXE, args);
  }
  std::string path(const std::string& name) const { return dir_.file(name); }

  testing::RunResult dump(const std::string& board, const std::string& name) {
    return users({"dump", "--board=" + board, path(name)});
  }
  testing::RunResult make(const std::string& board, const std::string& table,
                          const std::string& name, const std::vector<std::string>& options = {}) {
    testing::writefile(path("table.txt"), table);
    std::vector<std::string> args = {"make", "--board=" + board};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(path("table.txt"));
    args.push_back(path(name));
    return users(args);
  }
  // The table of a file, dumped; a failed dump fails the test.
  std::string tableof(const std::string& board, const std::string& name) {
    testing::RunResult dumped = dump(board, name);
    EXPECT_EQ(dumped.status, 0) << dumped.err;
    return dumped.out;
  }

  testing::TempDir dir_;
};

// Hand-built files read as their layouts say, through each family's
// reader: - for the fields a family does not keep, deleted users at level
// 0, states from their own field or from a location's last word.
TEST_F(Families, DumpShowsWhatTheLayoutHolds) {
  struct Case {
    const char* board;
    std::vector<std::string> rows;
  } cases[] = {
      {"wwiv", {"1|Sam Sysop|NY|7|4|255|100|2|-", "2|Bob|tx|2|29|10|3|1|-", "3|Gone||0|0|0|0|0|-"}},
      {"synchronet",
       {"1|Sam Sysop|NY|7|4|255|100|2|50", "2|Bob|tx|2|29|10|3|1|7", "3|Gone||0|0|0|0|0|0"}},
      {"remoteaccess",
       {"1|Sam Sysop|NY|7|4|255|-|2|-", "2|Bob|tx|2|29|10|-|2|-", "3|Gone||0|0|0|-|0|-"}},
      {"renegade",
       {"1|Sam Sysop|NY|7|4|255|100|2|50", "2|Bob|tx|2|29|10|3|1|5", "3|Gone||0|0|0|0|0|0"}},
      {"mystic", {"1|Sam Sysop|NY|7|4|255|-|-|-", "2|Bob|tx|2|29|10|-|-|-", "3|Gone||0|0|0|-|-|-"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.board);
    const FamilyFile& file = family(c.board);
    testing::writefile(path(file.name), file.build(threeusers()));
    std::vector<std::string> rows = rowsof(tableof(c.board, file.name));
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0],
              "record|name|state|birthmonth|birthday|seclevel|timeonline|videomode|credits");
    EXPECT_EQ(std::vector<std::string>(rows.begin() + 1, rows.end()), c.rows);
  }
  // ProBoard's USERSPB.BBS beside USERS.BBS gives the minutes.
  testing::writefile(path("USERSPB.BBS"), testing::proboardfile(threeusers()));
  std::vector<std::string> rows = rowsof(tableof("remoteaccess", "USERS.BBS"));
  EXPECT_EQ(std::vector<std::string>(rows.begin() + 1, rows.end()),
            (std::vector<std::string>{"1|Sam Sysop|NY|7|4|255|100|2|-", "2|Bob|tx|2|29|10|3|2|-",
                                      "3|Gone||0|0|0|0|0|-"}));
}

// Whatever the bytes, dump then make of the unchanged table gives the file
// back byte for byte, and a companion file with it; part-records too.
TEST_F(Families, RandomRecordsComeBackByteForByte) {
  std::mt19937 random(28);
  auto randombytes = [&](size_t size) {
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() % 256);
    return bytes;
  };
  for (const FamilyFile& file : kFamilies) {
    for (size_t records : {size_t{0}, size_t{1}, size_t{4}}) {
      for (size_t rest : {size_t{0}, size_t{7}}) {
        SCOPED_TRACE(std::string(file.board) + ", " + std::to_string(records) + " records, " +
                     std::to_string(rest) + " more bytes");
        const std::string bytes = randombytes((records + file.lead) * file.length + rest);
        testing::writefile(path(file.name), bytes);
        const std::string companion = randombytes(records > 1 ? (records - 1) * 711 + 3 : 0);
        const bool proboard = file.board == "remoteaccess"s && records > 0;
        if (proboard) testing::writefile(path("USERSPB.BBS"), companion);
        const std::string table = tableof(file.board, file.name);
        testing::RunResult made = make(file.board, table, file.name);
        EXPECT_EQ(made.status, 0) << made.err;
        EXPECT_TRUE(testing::readfile(path(file.name)) == bytes);
        if (proboard) {
          // The users the companion lacked are added to it from zeros.
          std::string expected = companion.substr(0, (records - 1) * 711) + std::string(711, '\0');
          if (records == 1) expected = std::string(711, '\0');
          else expected += companion.substr((records - 1) * 711);
          EXPECT_TRUE(testing::readfile(path("USERSPB.BBS")) == expected);
          std::filesystem::remove(path("USERSPB.BBS"));
        }
      }
    }
  }
}

// An edited cell changes the bytes the layout gives that field, and no
// other byte of the file. The bytes are those of user 2 (Bob) written from
// the layouts by hand.
TEST_F(Families, AnEditWritesTheLayoutsBytesOnly) {
  struct Patch {
    size_t offset;  // in user 2's record
    std::string bytes;
  };
  struct Case {
    const char* board;
    Column column;
    std::string value;
    std::vector<Patch> patches;                      // the bytes that change
    std::function<void(BoardUser&)> edit = nullptr;  // or: user 2 as the hand builder writes it
  };
  const float threehundred = 300.0f;
  uint32_t seconds;
  std::memcpy(&seconds, &threehundred, sizeof seconds);
  const int64_t december = unixmidnight(1980, 12, 29) + 1;  // Renegade's 00:00:01
  const std::vector<Case> cases = {
      {"wwiv", kLevel, "20", {{584, "\x14"}}},
      {"wwiv", kMonth, "3", {{630, "\x03"}}},
      {"wwiv", kMinutes, "5", {{876, littleendian(seconds, 4)}}},
      {"wwiv", kState, "VA", {{147, "VA"}}},
      {"wwiv", kVideo, "2", {{800, "\x03"}}},
      {"wwiv", kVideo, "0", {{800, "\x00"s}}},
      {"wwiv", kName, "Robert", {{0, "Robert\0"s}}},
      {"wwiv", kLevel, "0", {{584, "\x00"s}}},
      {"remoteaccess", kLevel, "300", {{450, "\x2c\x01"}}},
      {"remoteaccess", kMonth, "12", {{896 + 1, "12"}}},
      {"remoteaccess", kDay, "5", {{896 + 4, "05"}}},
      {"remoteaccess", kName, "Al", {{0, "\x02"}, {1, "Al"}}},           // the bytes after it kept
      {"remoteaccess", kState, "VA", {{36, "\x0d"}, {37 + 9, ", VA"}}},  // Ft. Worth, VA
      {"remoteaccess", kVideo, "0", {{434, "\x04"}}},
      {"renegade", kCredits, "10", {{470, "\x0c"}}},  // the debit of 2 kept
      {"renegade", kMonth, "12", {{418, littleendian(static_cast<uint64_t>(december), 4)}}},
      {"renegade", kVideo, "3", {{561, "\x01"}}},
      {"renegade", kVideo, "2", {{559, "\x01"}}},
      {"renegade", kMinutes, "-4", {{430, "\xfc\xff\xff\xff"}}},
      {"renegade", kState, "", {{105, "\x09"}}},  // Ft. Worth
      {"mystic", kLevel, "-5", {{1006, "\xfb\xff"}}},
      {"mystic", kDay, "1", {{270, littleendian(unixmidnight(1980, 2, 1) / 86400 + 2440588, 4)}}},
      {"mystic", kState, "CA", {{202, "\x0d"}, {202 + 1 + 9, ", CA"}}},  // Ft. Worth, CA
      {"synchronet", kLevel, "99", {}, [](BoardUser& bob) { bob.level = 99; }},
      {"synchronet", kCredits, "-12345", {}, [](BoardUser& bob) { bob.credits = -12345; }},
      {"synchronet", kMonth, "11", {}, [](BoardUser& bob) { bob.birthmonth = 11; }},
      {"synchronet", kState, "VA", {}, [](BoardUser& bob) { bob.location = "Ft. Worth, VA"; }},
      {"synchronet", kName, "Robert", {}, [](BoardUser& bob) { bob.name = "Robert"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.board) + " column " + std::to_string(c.column) + " " + c.value);
    const FamilyFile& file = family(c.board);
    std::vector<BoardUser> three = threeusers();
    const std::string bytes = file.build(three);
    testing::writefile(path(file.name), bytes);
    testing::RunResult made =
        make(c.board, withcell(tableof(c.board, file.name), 2, c.column, c.value), file.name);
    EXPECT_EQ(made.status, 0) << made.err;
    std::string expected = bytes;
    for (const Patch& patch : c.patches)
      expected.replace((file.lead + 1) * file.length + patch.offset, patch.bytes.size(),
                       patch.bytes);
    if (c.edit) {
      c.edit(three[1]);
      expected = file.build(three);
    }
    const std::string now = testing::readfile(path(file.name));
    ASSERT_EQ(now.size(), expected.size());
    for (size_t i = 0; i < now.size(); ++i)
      EXPECT_EQ(static_cast<int>(static_cast<unsigned char>(now[i])),
                static_cast<int>(static_cast<unsigned char>(expected[i])))
          << "byte " << i;
  }
}

// A birth date is written in the stored date's year, and in 2000 where the
// stored value has no year or one the new date's value cannot be held in.
TEST_F(Families, ABirthDateKeepsItsYearWhereItCan) {
  struct Case {
    const char* board;
    int64_t stored;  // the birth field's value
    int64_t written;
  } cases[] = {
      {"mystic", unixmidnight(1961, 3, 9) / 86400 + 2440588,
       unixmidnight(1961, 3, 1) / 86400 + 2440588},
      {"mystic", 0, unixmidnight(2000, 3, 1) / 86400 + 2440588},
      {"renegade", unixmidnight(1961, 3, 9) + 1, unixmidnight(1961, 3, 1) + 1},
      {"renegade", -2145916799, unixmidnight(2000, 3, 1) + 1},  // none
      {"renegade", unixmidnight(1903, 3, 9), unixmidnight(1903, 3, 1) + 1},
      {"renegade", -2147483000, unixmidnight(2000, 3, 1) + 1},  // 1 March 1901 is out of range
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.board) + " " + std::to_string(c.stored));
    const FamilyFile& file = family(c.board);
    std::vector<BoardUser> one(1);
    one[0].name = "Al";
    one[0].level = 10;
    one[0].rawbirth = true;
    one[0].birthnumber = c.stored;
    testing::writefile(path(file.name), file.build(one));
    std::string table =
        withcell(withcell(tableof(c.board, file.name), 1, kMonth, "3"), 1, kDay, "1");
    testing::RunResult made = make(c.board, table, file.name);
    EXPECT_EQ(made.status, 0) << made.err;
    const size_t at = file.lead * file.length + (file.board == "mystic"s ? 270 : 418);
    EXPECT_EQ(testing::readfile(path(file.name)).substr(at, 4),
              littleendian(static_cast<uint64_t>(c.written), 4));
  }
}

// With ProBoard's USERSPB.BBS beside USERS.BBS, its state and minutes are
// written there, and USERS.BBS keeps its bytes.
TEST_F(Families, ProBoardsFileTakesTheStateAndTheMinutes) {
  const std::string users = testing::remoteaccessfile(threeusers());
  const std::string proboard = testing::proboardfile(threeusers());
  testing::writefile(path("USERS.BBS"), users);
  testing::writefile(path("userspb.bbs"), proboard);  // found in any case
  std::string table = tableof("remoteaccess", "USERS.BBS");
  table = withcell(withcell(table, 2, kMinutes, "70000"), 2, kState, "MD");
  testing::RunResult made = make("remoteaccess", table, "USERS.BBS");
  EXPECT_EQ(made.status, 0) << made.err;
  EXPECT_TRUE(testing::readfile(path("USERS.BBS")) == users);
  std::string expected = proboard;
  expected.replace(711 + 62, 2, "MD");
  expected.replace(711 + 301, 4, littleendian(70000, 4));
  EXPECT_TRUE(testing::readfile(path("userspb.bbs")) == expected);
  // A blank state takes the location's state word away too, so that
  // nothing is read in its place.
  made = make("remoteaccess", withcell(table, 1, kState, ""), "USERS.BBS");
  EXPECT_EQ(made.status, 0) << made.err;
  std::vector<std::string> rows = rowsof(tableof("remoteaccess", "USERS.BBS"));
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[1], "1|Sam Sysop||7|4|255|100|2|-");
  EXPECT_EQ(testing::readfile(path("USERS.BBS"))[36], '\x06');  // "Albany"
}

// A file made from the table alone is read back as the table; the records
// before user 1 are zeros, a Synchronet line is TABs and its number, and
// each record holds what the layout says where the table put it.
TEST_F(Families, NewFilesAreReadBackAsTheTable) {
  const std::string table =
      "name | state | birthmonth | birthday | seclevel | timeonline | videomode | credits\n"
      "Sam Sysop | NY | 7 | 4 | 255 | 15230 | 2 | -\n"
      "Bob | tx | 2 | 29 | 10 | 3 | 0 | -\n"
      "Nobody | | 0 | 0 | 0 | 0 | 0 | -\n";
  for (const FamilyFile& file : kFamilies) {
    SCOPED_TRACE(file.board);
    std::filesystem::remove(path(file.name));
    const bool mystic = file.board == "mystic"s;
    testing::RunResult made = make(file.board, table, file.name);
    EXPECT_EQ(made.status, 0) << made.err;
    const bool remoteaccess = file.board == "remoteaccess"s;  // no USERSPB.BBS: no minutes
    EXPECT_EQ(made.err.find("keeps no") != std::string::npos, mystic || remoteaccess) << made.err;
    const std::string bytes = testing::readfile(path(file.name));
    ASSERT_EQ(bytes.size(), (3 + file.lead) * file.length);
    EXPECT_EQ(bytes.substr(0, file.lead * file.length), std::string(file.lead * file.length, '\0'));
    std::vector<std::string> rows = rowsof(tableof(file.board, file.name));
    ASSERT_EQ(rows.size(), 4u);
    const bool wwiv = file.board == "wwiv"s;
    const std::string minutes = mystic || remoteaccess ? "-" : "15230";
    const std::string video = mystic ? "-" : "2";
    const std::string credits = wwiv || mystic || remoteaccess ? "-" : "0";
    EXPECT_EQ(rows[1], "1|Sam Sysop|NY|7|4|255|" + minutes + "|" + video + "|" + credits);
    EXPECT_EQ(rows[3].substr(0, 16), "3|Nobody||0|0|0|");
  }
  const std::string wwiv = testing::readfile(path("user.lst"));
  EXPECT_EQ(wwiv.substr(1024, 10), "Sam Sysop\0"s);
  EXPECT_EQ(wwiv.substr(1024 + 147, 3), "NY\0"s);
  EXPECT_EQ(wwiv.substr(1024 + 630, 2), "\x07\x04"s);
  EXPECT_EQ(wwiv[1024 + 584], '\xff');
  const std::string synchronet = testing::readfile(path("user.tab"));
  EXPECT_EQ(synchronet.substr(0, 13), "1\tSam Sysop\t\t");
  EXPECT_EQ(synchronet[999], '\n');
  EXPECT_EQ(synchronet.substr(1000, 5), "2\tBob");
  EXPECT_NE(synchronet.find("\t20000704\t"), std::string::npos);  // a year is needed: 2000's
  const std::string renegade = testing::readfile(path("USERS.DAT"));
  EXPECT_EQ(renegade.substr(562 + 418, 4),
            littleendian(static_cast<uint64_t>(unixmidnight(2000, 7, 4) + 1), 4));
  const std::string mysticfile = testing::readfile(path("users.dat"));
  EXPECT_EQ(mysticfile.substr(109, 10), "\x09Sam Sysop");
  EXPECT_EQ(mysticfile.substr(202, 3), "\x02NY");
}

// A value the family's file cannot hold so that its reader reads it back is
// a bad line: told with the field, and the file is left as it was.
TEST_F(Families, ValuesTheFamilyCannotHoldAreRefused) {
  struct Case {
    const char* board;
    Column column;
    std::string value;
    std::string told;
  } cases[] = {
      {"wwiv", kLevel, "300", "seclevel: 300 does not fit"},
      {"wwiv", kLevel, "-1", "seclevel: -1 does not fit"},
      {"wwiv", kName, std::string(32, 'A'), "name: the text is longer than wwiv's 30 bytes"},
      // WWIV's char[31] keeps a byte for the NUL that its C code reads to.
      {"wwiv", kName, std::string(31, 'A'), "name: the text is longer than wwiv's 30 bytes"},
      {"wwiv", kState, "NYC", "state: the text is longer than wwiv's 2 bytes"},
      {"wwiv", kMinutes, "2000000000", "timeonline: the seconds of 2000000000 minutes"},
      {"wwiv", kMonth, "13", "are no date"},
      {"renegade", kDay, "31", "birthmonth 2 and birthday 31 are no date"},
      {"mystic", kState, "NYC", "state: a state of mystic's is the location's last word"},
      {"synchronet", kName, "Tab\\x09Name", "a TAB or an LF would part"},
      {"synchronet", kName, std::string(26, 'A'),
       "name: the text is longer than synchronet's 25 bytes"},
      {"remoteaccess", kVideo, "1", "no terminal type of remoteaccess's reads as videomode 1"},
      {"remoteaccess", kLevel, "-3", "seclevel: -3 does not fit"},
      {"renegade", kCredits, "2147483647", "credits: 2147483649 does not fit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.board) + " " + c.value);
    const FamilyFile& file = family(c.board);
    const std::string bytes = file.build(threeusers());
    testing::writefile(path(file.name), bytes);
    testing::RunResult made =
        make(c.board, withcell(tableof(c.board, file.name), 2, c.column, c.value), file.name);
    EXPECT_EQ(made.status, 1);
    EXPECT_NE(made.err.find("table.txt:"), std::string::npos) << made.err;
    EXPECT_NE(made.err.find(c.told), std::string::npos) << made.err;
    EXPECT_TRUE(testing::readfile(path(file.name)) == bytes);
  }
  // The longest WWIV handle, 30 bytes, is ended by its NUL at offset 30.
  const FamilyFile& handles = family("wwiv");
  const std::string before = handles.build(threeusers());
  testing::writefile(path(handles.name), before);
  testing::RunResult longest =
      make("wwiv", withcell(tableof("wwiv", handles.name), 2, kName, std::string(30, 'A')),
           handles.name);
  EXPECT_EQ(longest.status, 0) << longest.err;
  std::string expected = before;
  expected.replace(2 * 1024, 31, std::string(30, 'A') + '\0');
  EXPECT_TRUE(testing::readfile(path(handles.name)) == expected);
  // A deleted user's level reads as 0 whatever is stored; make does not
  // undelete it.
  const FamilyFile& wwiv = family("wwiv");
  testing::writefile(path(wwiv.name), wwiv.build(threeusers()));
  testing::RunResult made =
      make("wwiv", withcell(tableof("wwiv", wwiv.name), 3, kLevel, "20"), wwiv.name);
  EXPECT_EQ(made.status, 1);
  EXPECT_NE(made.err.find("deleted or inactive"), std::string::npos) << made.err;
}

// A table without record numbers makes a file that has no users yet (WWIV's
// record 0 alone is none); over users it is refused, and the hint to paste
// names the family.
TEST_F(Families, ATableWithoutNumbersNeedsAFileWithoutUsers) {
  const std::string table =
      "name | state | birthmonth | birthday | seclevel | timeonline | videomode | credits\n"
      "Al | | 0 | 0 | 1 | 0 | 0 | -\n";
  testing::writefile(path("user.lst"), std::string(1024, '\x07'));
  testing::RunResult made = make("wwiv", table, "user.lst");
  EXPECT_EQ(made.status, 0) << made.err;
  EXPECT_TRUE(testing::readfile(path("user.lst")).substr(0, 1026) ==
              std::string(1024, '\x07') + "Al");
  made = make("wwiv", table, "user.lst");
  EXPECT_EQ(made.status, 1);
  EXPECT_NE(made.err.find("(corvane-users dump --board=wwiv -- "), std::string::npos) << made.err;
}

// A value in a column the family does not keep is warned of and not
// written; - there, and in a column it keeps, leaves the bytes as they are.
TEST_F(Families, ColumnsNotKeptAreToldAndDashKeeps) {
  const FamilyFile& mystic = family("mystic");
  const std::string bytes = mystic.build(threeusers());
  testing::writefile(path(mystic.name), bytes);
  const std::string table = tableof("mystic", mystic.name);
  testing::RunResult made = make("mystic", withcell(table, 2, kCredits, "9"), mystic.name);
  EXPECT_EQ(made.status, 0) << made.err;
  const std::vector<std::string> lines = linesof(table);
  const size_t second = static_cast<size_t>(
      std::find_if(lines.begin(), lines.end(),
                   [](const std::string& line) { return line.starts_with("2 "); }) -
      lines.begin() + 1);
  EXPECT_NE(made.err.find("table.txt:" + std::to_string(second) +
                          ": warning: mystic's user file keeps no credits"),
            std::string::npos)
      << made.err;
  EXPECT_TRUE(testing::readfile(path(mystic.name)) == bytes);
  made = make("mystic", withcell(withcell(table, 2, kLevel, "-"), 1, kMonth, "-"), mystic.name);
  EXPECT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(made.err, "");
  EXPECT_TRUE(testing::readfile(path(mystic.name)) == bytes);
  // VBBS's table takes no -: a number is needed there.
  testing::writefile(path("userfile.dat"), "");
  testing::writefile(path("table.txt"), withcell(table, 2, kLevel, "-"));
  made = users({"make", "--new", path("table.txt"), path("userfile.dat")});
  EXPECT_EQ(made.status, 1);
}

// Another family's file given to the wrong --board, or without one, is
// told by its signs (Renegade's template record, Mystic 1.12's password
// record, USERSIDX.BBS's checksums): make refuses it before it writes, with
// --new too, and dump warns that it misreads it.
TEST_F(Families, AnotherFamilysFileIsToldNotWrittenOver) {
  struct Case {
    const char* given;  // --board, "" for none
    const char* is;     // the family whose file it is
    const char* sign;
    const char* gives;  // what the given family's file would be
  } cases[] = {
      {"", "renegade", "its first 562 bytes are Renegade's new users' template",
       "VBBS's userfile.dat"},
      {"mystic", "renegade", "its first 562 bytes are Renegade's new users' template",
       "a mystic board's users.dat"},
      {"", "mystic", "its records begin with Mystic 1.12's password record", "VBBS's userfile.dat"},
      {"renegade", "mystic", "its records begin with Mystic 1.12's password record",
       "a renegade board's USERS.DAT"},
      {"", "remoteaccess", "USERSIDX.BBS beside it holds the checksums of its names",
       "VBBS's userfile.dat"},
  };
  const std::string table =
      "record | name | state | birthmonth | birthday | seclevel | timeonline | videomode | "
      "credits\n1 | Al | | 0 | 0 | 10 | 0 | 0 | 0\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.is) + " given as " + c.gives);
    std::filesystem::remove_all(dir_.path());
    std::filesystem::create_directory(dir_.path());
    testing::writefile(path("table.txt"), table);
    const FamilyFile& file = family(c.is);
    const std::string bytes = file.build(threeusers());
    testing::writefile(path(file.name), bytes);
    if (std::string(c.is) == "remoteaccess")
      testing::writefile(path("USERSIDX.BBS"), testing::usersindexfile(threeusers()));
    std::vector<std::string> board;
    if (c.given[0] != '\0') board.push_back("--board=" + std::string(c.given));
    const std::string told = path(file.name) + " is a " + c.is + " board's " + file.name +
                             ", not " + c.gives + " (" + c.sign + ")";
    for (bool fresh : {false, true}) {
      std::vector<std::string> args = {"make"};
      if (fresh) args.push_back("--new");
      args.insert(args.end(), board.begin(), board.end());
      args.insert(args.end(), {path("table.txt"), path(file.name)});
      testing::RunResult made = users(args);
      EXPECT_EQ(made.status, 1);
      EXPECT_EQ(made.err, "corvane-users: " + told +
                              ": make would write it in another layout, so it is left as it "
                              "was; give --board=" +
                              c.is + "\n");
      EXPECT_TRUE(testing::readfile(path(file.name)) == bytes);
    }
    std::vector<std::string> args = {"dump"};
    args.insert(args.end(), board.begin(), board.end());
    args.push_back(path(file.name));
    testing::RunResult dumped = users(args);
    EXPECT_EQ(dumped.status, 0);
    EXPECT_EQ(dumped.err, "corvane-users: warning: " + told +
                              ", so its fields are misread; dump it with --board=" + c.is + "\n");
    // Given its own family, it is no other's.
    dumped = dump(c.is, file.name);
    EXPECT_EQ(dumped.status, 0);
    EXPECT_EQ(dumped.err, "");
  }
}

// A board's index of names beside its user file is not rewritten, so make
// warns once it has renamed or added a user; an unchanged name and an
// edited level leave the index true, and are not warned of.
TEST_F(Families, AStaleIndexOfNamesIsTold) {
  struct Case {
    const char* board;
    const char* index;
    bool add;  // a user added, rather than one renamed
  } cases[] = {
      {"remoteaccess", "USERSIDX.BBS", false},
      {"synchronet", "name.dat", true},
      {"renegade", "users.idx", false},
      {"renegade", "USERS.IDX", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.board) + " " + c.index);
    std::filesystem::remove_all(dir_.path());
    std::filesystem::create_directory(dir_.path());
    const FamilyFile& file = family(c.board);
    testing::writefile(path(file.name), file.build(threeusers()));
    testing::writefile(path(c.index), "index");
    const std::string table = tableof(c.board, file.name);
    testing::RunResult made = make(c.board, withcell(table, 1, kLevel, "9"), file.name);
    EXPECT_EQ(made.status, 0);
    EXPECT_EQ(made.err, "");
    const std::string changed =
        c.add ? table + "4 | New | | 0 | 0 | 1 | 0 | 0 | 0\n" : withcell(table, 2, kName, "Rob");
    made = make(c.board, changed, file.name);
    EXPECT_EQ(made.status, 0);
    EXPECT_EQ(made.err, "corvane-users: warning: users were added or renamed in " +
                            path(file.name) + ", and " + path(c.index) +
                            ", the board's index of their names, is not rewritten: have the "
                            "board rebuild it before a caller logs on\n");
    EXPECT_EQ(testing::readfile(path(c.index)), "index");
  }
  // WWIV and Mystic keep no such index here.
  const FamilyFile& wwiv = family("wwiv");
  testing::writefile(path(wwiv.name), wwiv.build(threeusers()));
  testing::RunResult made =
      make("wwiv", withcell(tableof("wwiv", wwiv.name), 2, kName, "ROB"), wwiv.name);
  EXPECT_EQ(made.status, 0);
  EXPECT_EQ(made.err, "");
}

// A table dumped from one family's file, laid over another family's records
// (or VBBS's), would give users' fields to other users and leave the
// fields its family lacks as they were: make refuses it by the note dump
// wrote, before it writes. With --new, a table of any family makes a file.
TEST_F(Families, ATableOfAnotherFamilyIsRefused) {
  const FamilyFile& mystic = family("mystic");
  testing::writefile(path(mystic.name), mystic.build(threeusers()));
  const std::string table = tableof("mystic", mystic.name);
  const std::vector<std::string> lines = linesof(table);
  const size_t note = static_cast<size_t>(
      std::find_if(lines.begin(), lines.end(),
                   [](const std::string& line) { return line.starts_with("# A mystic"); }) -
      lines.begin() + 1);
  ASSERT_LE(note, lines.size());
  struct Case {
    const char* board;  // "" for VBBS
    const char* name;
    const char* gives;
  } cases[] = {
      {"renegade", "USERS.DAT", "a renegade board's USERS.DAT"},
      {"", "userfile.dat", "VBBS's userfile.dat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gives);
    const std::string bytes =
        c.board[0] != '\0' ? family(c.board).build(threeusers()) : std::string(3 * 1048, '\0');
    testing::writefile(path(c.name), bytes);
    testing::writefile(path("table.txt"), table);
    std::vector<std::string> args = {"make"};
    if (c.board[0] != '\0') args.push_back("--board=" + std::string(c.board));
    args.insert(args.end(), {path("table.txt"), path(c.name)});
    testing::RunResult made = users(args);
    EXPECT_EQ(made.status, 1);
    EXPECT_EQ(made.err, "corvane-users: " + path("table.txt") + ":" + std::to_string(note) +
                            ": the table was dumped from a mystic board's user file, and its "
                            "lines would be laid over the records of " +
                            path(c.name) + ", " + c.gives +
                            "; give --board=mystic for the board it came from, or --new to "
                            "make the file from the table alone\n");
    EXPECT_TRUE(testing::readfile(path(c.name)) == bytes);
  }
  testing::RunResult made = make("renegade", table, "new.dat", {"--new"});
  EXPECT_EQ(made.status, 0) << made.err;
  // The layout's bytes: record 0 zeros; the sysop's Name P[36] @0, CityState
  // P[30] @105 with the state alone, SL @406, the birth date @418 in 2000.
  const std::string newfile = testing::readfile(path("new.dat"));
  ASSERT_EQ(newfile.size(), 4u * 562);
  EXPECT_TRUE(newfile.substr(0, 562) == std::string(562, '\0'));
  const std::string sam = newfile.substr(562, 562);
  EXPECT_TRUE(sam.substr(0, 11) == "\x09Sam Sysop\0"s);
  EXPECT_TRUE(sam.substr(105, 4) == "\x02NY\0"s);
  EXPECT_EQ(static_cast<unsigned char>(sam[406]), 255);
  EXPECT_TRUE(sam.substr(418, 4) == littleendian(unixmidnight(2000, 7, 4) + 1, 4));
  EXPECT_TRUE(sam.substr(430, 4) == std::string(4, '\0'));
}

// A board of each family made by corvane-users gives corvane --board the
// page and the mail list that plain corvane gives for a userfile.dat made
// from the same table: the writer read by the reader the runs use.
TEST_F(Families, MadeBoardsGiveThePageOfTheSameUsers) {
  struct Board {
    const char* board;
    const char* file;  // under data/
    bool proboard;     // an empty USERSPB.BBS made beside it first
    std::vector<Column> notkept;
  } boards[] = {
      {"wwiv", "user.lst", false, {kCredits}},
      {"synchronet", "user/user.tab", false, {}},
      {"remoteaccess", "USERS.BBS", false, {kMinutes, kCredits}},
      {"remoteaccess", "USERS.BBS", true, {kCredits}},
      {"renegade", "USERS.DAT", false, {}},
      {"mystic", "users.dat", false, {kMinutes, kVideo, kCredits}},
  };
  const std::vector<std::vector<std::string>> people = {
      {"Sam Sysop", "NY", "7", "4", "255", "15230", "2", "500"},
      {"Bob", "tx", "2", "29", "10", "3", "2", "7"},
      {"Nobody", "", "0", "0", "0", "0", "0", "0"},
      {"Carl", "CA", "12", "31", "100", "42", "0", "-3"},
      {"Dee", "", "1", "1", "10", "2000000", "0", "0"},
  };
  // Each command with the column it reads, none for those every family keeps.
  const std::vector<std::pair<std::string, int>> commands = {
      {"numusers", 0},        {"secsub 10", 0},           {"video", kVideo},
      {"totalmin", kMinutes}, {"totalcredits", kCredits}, {"bdaymonth", 0},
      {"statestat", 0},       {"multimail 5 1234", 0}};
  for (const Board& board : boards) {
    SCOPED_TRACE(std::string(board.board) + (board.proboard ? " with USERSPB.BBS" : ""));
    auto kept = [&](int column) {
      return std::find(board.notkept.begin(), board.notkept.end(), column) == board.notkept.end();
    };
    std::string vbbstable =
        "name | state | birthmonth | birthday | seclevel | timeonline | "
        "videomode | credits\n";
    std::string familytable = vbbstable;
    for (const std::vector<std::string>& user : people) {
      for (size_t i = 0; i < user.size(); ++i) {
        const std::string bar = i + 1 < user.size() ? " | " : "\n";
        vbbstable += user[i] + bar;
        familytable += (kept(static_cast<int>(i) + 1) ? user[i] : "-") + bar;
      }
    }
    std::string script = "Board Test BBS\r\ndata\\\r\nbulletin.txt\r\n(not used)\r\n";
    for (const auto& [command, column] : commands)
      if (column == 0 || kept(column)) script += command + "\r\n";
    testing::TempDir vbbs("cvboard"), family("cvboard");
    for (const testing::TempDir* dir : {&vbbs, &family}) {
      testing::makedirectory(dir->file("data"));
      testing::writefile(dir->file("corvane.dat"), script);
      testing::writefile(dir->file("table.txt"), dir == &vbbs ? vbbstable : familytable);
    }
    std::string file = family.file("data/") + board.file;
    if (file.find("user/") != std::string::npos) testing::makedirectory(family.file("data/user"));
    if (board.proboard) testing::writefile(family.file("data/USERSPB.BBS"), "");
    testing::RunResult made =
        users({"make", vbbs.file("table.txt"), vbbs.file("data/userfile.dat")});
    ASSERT_EQ(made.status, 0) << made.err;
    made = users({"make", "--board=" + std::string(board.board), family.file("table.txt"), file});
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(made.err, "");
    testing::RunOptions here;
    here.cwd = vbbs.path();
    testing::RunResult plain = testing::runcorvane({}, here);
    here.cwd = family.path();
    // In VBBS's codes, as plain corvane writes them (a family's board gets its own).
    testing::RunResult read =
        testing::runcorvane({"--board=" + std::string(board.board), "--codes=vbbs"}, here);
    ASSERT_EQ(plain.status, 0) << plain.err;
    ASSERT_EQ(read.status, 0) << read.err;
    EXPECT_EQ(read.err, "");
    EXPECT_EQ(read.out, plain.out);
    EXPECT_EQ(testing::readfile(family.file("bulletin.txt")),
              testing::readfile(vbbs.file("bulletin.txt")));
    EXPECT_EQ(testing::readfile(family.file("data/mm1.5")),
              testing::readfile(vbbs.file("data/mm1.5")));
  }
}

// The users' files that real boards wrote: dump then make gives each back
// byte for byte (ProBoard's USERSPB.BBS too), a birthday edited changes
// only the bytes of that user's birth date, and a level edited only the
// security field's, to the little-endian bytes the layout gives. Only
// figures are asserted, and no field of theirs is printed.
TEST_F(Families, RealFilesComeBackAndTakeAnEditedBirthday) {
  const std::string realdata = std::string(CORVANE_SOURCE_DIR) + "/../shared/realdata/";
  struct Case {
    const char* board;
    const char* from;
    const char* companion;  // ProBoard's file, or ""
    size_t users;
    size_t birth;  // the birth date's bytes in a record
    size_t width;
    size_t level;  // the security field's bytes in a record
    size_t levelwidth;
  } cases[] = {
      {"remoteaccess", "ra2-proboard/k5jat__ProBoard-2.16__BBS_MSGBASE_USERS.BBS",
       "ra2-proboard/k5jat__ProBoard-2.16__BBS_MSGBASE_USERSPB.BBS", 7, 896, 9, 450, 2},
      {"remoteaccess", "ra2-proboard/k5jat__ProBoard-2.16__BBS_MSGBASE_USERS.BBS", "", 7, 896, 9,
       450, 2},
      {"renegade", "renegade/leewoodridge__RenegadeBBS__RENEGADE_DATA_USERS.DAT", "", 1, 418, 4,
       406, 1},
      {"mystic", "mystic/N0TM3-1__eclipse-bbs__data_users.dat", "", 3, 270, 4, 1006, 2},
      {"mystic", "mystic/deadbeatz__mystic_a45__mystic_a45_data_users.dat", "", 1, 270, 4, 1006, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.board) + (c.companion[0] != '\0' ? " with USERSPB.BBS" : ""));
    if (!std::filesystem::exists(realdata + c.from))
      GTEST_SKIP() << realdata << c.from << " is absent (the real boards' files are not part "
                   << "of the project)";
    const FamilyFile& file = family(c.board);
    const std::string bytes = testing::readfile(realdata + c.from);
    testing::writefile(path(file.name), bytes);
    std::filesystem::remove(path("USERSPB.BBS"));
    std::string companion;
    if (c.companion[0] != '\0') {
      companion = testing::readfile(realdata + c.companion);
      testing::writefile(path("USERSPB.BBS"), companion);
    }
    testing::RunResult dumped = dump(c.board, file.name);
    ASSERT_EQ(dumped.status, 0);
    const std::string table = dumped.out;
    EXPECT_EQ(rowsof(table).size(), c.users + 1);
    testing::RunResult made = make(c.board, table, file.name);
    EXPECT_EQ(made.status, 0);
    EXPECT_TRUE(testing::readfile(path(file.name)) == bytes);
    if (!companion.empty()) {
      EXPECT_TRUE(testing::readfile(path("USERSPB.BBS")) == companion);
    }
    // The last user born on 12 October.
    made = make(c.board, withcell(withcell(table, c.users, kMonth, "10"), c.users, kDay, "12"),
                file.name);
    EXPECT_EQ(made.status, 0);
    const std::string now = testing::readfile(path(file.name));
    ASSERT_EQ(now.size(), bytes.size());
    const size_t start = (file.lead + c.users - 1) * file.length + c.birth;
    size_t changed = 0;
    for (size_t i = 0; i < now.size(); ++i) {
      if (now[i] == bytes[i]) continue;
      ++changed;
      EXPECT_TRUE(i >= start && i < start + c.width) << "byte " << i << " changed";
    }
    EXPECT_GT(changed, 0u);
    if (!companion.empty()) {
      EXPECT_TRUE(testing::readfile(path("USERSPB.BBS")) == companion);
    }
    std::vector<std::string> rows = rowsof(tableof(c.board, file.name));
    ASSERT_EQ(rows.size(), c.users + 1);
    const std::string& last = rows.back();
    size_t cell = 0;
    for (int bars = 0; bars < kMonth; ++bars) cell = last.find('|', cell) + 1;
    EXPECT_TRUE(last.compare(cell, 6, "10|12|") == 0);
    // The first user at level 300, 0x012C little-endian; in Renegade's byte
    // it is refused, and 42 is written.
    const std::string edited = tableof(c.board, file.name);
    const bool byte = c.levelwidth == 1;
    if (byte) {
      made = make(c.board, withcell(edited, 1, kLevel, "300"), file.name);
      EXPECT_EQ(made.status, 1);
      EXPECT_TRUE(testing::readfile(path(file.name)) == now);
    }
    made = make(c.board, withcell(edited, 1, kLevel, byte ? "42" : "300"), file.name);
    EXPECT_EQ(made.status, 0) << made.err;
    std::string expected = now;
    expected.replace(file.lead * file.length + c.level, c.levelwidth, byte ? "\x2A" : "\x2C\x01");
    EXPECT_TRUE(testing::readfile(path(file.name)) == expected);
    if (!companion.empty()) {
      EXPECT_TRUE(testing::readfile(path("USERSPB.BBS")) == companion);
    }
  }
}

}  // namespace
}  // namespace corvane
