// A small board in a temporary directory, for running statistics commands
// end to end: user records laid out byte by byte at the host's offsets, a
// script of commands, corvane run as a process (with a faked clock where
// the date matters), and the expected page built from its frame pieces.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/expectedpage.h"
#include "support/fakeclock.h"
#include "support/files.h"
#include "support/process.h"
#include "support/reportline.h"

namespace corvane::testing {

// One user slot. The state is the field's 3 bytes as stored (a shorter text
// is blank-padded); the name is blank-padded to 40 bytes as the host does.
struct TestUser {
  std::string name = "Some User";
  std::string state = "ME ";
  int birthmonth = 0;
  int birthday = 0;
  int seclevel = 10;
  int32_t timeonline = 0;
  int videomode = 0;
  int32_t credits = 0;
};

inline void puttext(std::string& record, size_t offset, size_t width, std::string_view text) {
  std::string field(text.substr(0, width));
  field.resize(width, ' ');
  record.replace(offset, width, field);
}

// Little-endian, two's complement, in the given number of bytes.
inline void putinteger(std::string& record, size_t offset, size_t width, int64_t value) {
  for (size_t i = 0; i < width; ++i) {
    record[offset + i] = static_cast<char>(static_cast<uint64_t>(value) >> (8 * i));
  }
}

// The 1048 bytes of the user's record; every byte Corvane does not read is 0.
inline std::string userbytes(const TestUser& user) {
  std::string record(1048, '\0');
  puttext(record, 0, 40, user.name);
  puttext(record, 152, 3, user.state);
  putinteger(record, 337, 2, user.birthmonth);
  putinteger(record, 339, 2, user.birthday);
  putinteger(record, 373, 2, user.seclevel);
  putinteger(record, 389, 4, user.timeonline);
  putinteger(record, 393, 2, user.videomode);
  putinteger(record, 852, 4, user.credits);
  return record;
}

inline std::string userfile(const std::vector<TestUser>& users) {
  std::string bytes;
  for (const TestUser& user : users) bytes += userbytes(user);
  return bytes;
}

// A sentence written as the page's texts are quoted: ^C for the byte 03.
inline std::string coded(std::string_view text) {
  std::string bytes;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.substr(i, 2) == "^C") {
      bytes += '\x03';
      ++i;
    } else {
      bytes += text[i];
    }
  }
  return bytes;
}

// True when the output ends with the run's one report line, of this text.
inline bool reportsfailure(const std::string& out, std::string_view text) {
  std::vector<Report> reports = allreports(out);
  return reports.size() == 1 && reports[0].text == text && endreports(out).size() == 1;
}

class SmallBoard {
 public:
  static constexpr const char* kBoardName = "Stats BBS";

  void users(const std::vector<TestUser>& list) const { write("userfile.dat", userfile(list)); }
  void write(std::string_view name, std::string_view bytes) const {
    writefile(dir.file(name), bytes);
  }
  std::string read(std::string_view name) const { return readfile(dir.file(name)); }
  bool exists(std::string_view name) const { return fileexists(dir.file(name)); }

  // The date of the runs from now on ("2024-02-29"); "" for the real clock.
  void fakedate(const std::string& date) { clock_ = date.empty() ? "" : date + " 12:00:00"; }
  // The clock's start as libfaketime takes it ("2024-02-29 23:59:58 i1":
  // one second more at every reading).
  void fakeclockfrom(std::string moment) { clock_ = std::move(moment); }

  // Runs the script: its header (the board's name, an empty bbspath, the
  // bulletin file, an unused line) and then the commands, CR LF after each;
  // with the options given.
  RunResult run(const std::vector<std::string>& commands,
                const std::vector<std::string>& args = {}) const {
    std::string script = std::string(kBoardName) + "\r\n\r\nbulletin.txt\r\n(unused)\r\n";
    for (const std::string& command : commands) script += command + "\r\n";
    write("corvane.dat", script);
    RunOptions options;
    options.cwd = dir.path();
    options.unsetenv = {"NO87", "CORVANE_DRIVE_C", "CORVANE_DRIVE_D"};
    if (!clock_.empty()) fakeclock(options, clock_);
    return runcorvane(args, options);
  }

  // The whole page of a run whose body holds these texts (^C notation).
  static std::string page(const std::vector<std::string>& texts) {
    std::string bytes = titleblock(kBoardName);
    for (const std::string& text : texts) bytes += bodyline(coded(text));
    return bytes + footerblock();
  }

  // Runs the commands and checks the run ended normally with this page.
  void expectpage(const std::vector<std::string>& commands,
                  const std::vector<std::string>& texts) const {
    RunResult result = run(commands);
    EXPECT_EQ(result.status, 0) << result.out;
    EXPECT_EQ(read("bulletin.txt"), page(texts));
  }

  TempDir dir;

 private:
  std::string clock_;
};

}  // namespace corvane::testing
