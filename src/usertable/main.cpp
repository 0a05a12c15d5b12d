// corvane-users: makes a board's user file from a users table, and prints a
// user file as a users table, so test boards can be built and a real user
// file looked into.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "usertable.h"

namespace corvane::usertable {

namespace {

constexpr const char* kHelpText =
    "Usage: corvane-users make TABLE USERFILE\n"
    "       corvane-users dump USERFILE\n"
    "\n"
    "make writes USERFILE (a VBBS userfile.dat of 1048-byte records) from the\n"
    "users table TABLE; dump prints the fields Corvane reads from USERFILE as\n"
    "such a table, one user a line, so that dump's output makes the same file.\n"
    "\n"
    "The table is a text file. Lines that are empty or start with # are\n"
    "comments. The first other line is the header:\n"
    "\n"
    "  name | state | birthmonth | birthday | seclevel | timeonline | videomode | credits\n"
    "\n"
    "and every further line is one user record, in record order, its eight\n"
    "columns separated by |, blanks around a column ignored:\n"
    "\n"
    "  Sam Sysop | NY | 7 | 4 | 255 | 15230 | 3 | 5000\n"
    "\n"
    "  name        text of at most 40 bytes (blank-padded in the record)\n"
    "  state       text of at most 3 bytes (blank-padded)\n"
    "  birthmonth  month of birth, 1-12 (16-bit)\n"
    "  birthday    day of birth, 1-31 (16-bit)\n"
    "  seclevel    security level, 0 for a slot that is not a user (16-bit)\n"
    "  timeonline  minutes online (32-bit)\n"
    "  videomode   0 ASCII, 1 ANSI, 2 Enhanced ANSI, 3 VGA Graphics (16-bit)\n"
    "  credits     credits (32-bit)\n"
    "\n"
    "Numbers are whole and signed, within -32768..32767 (16-bit) or\n"
    "-2147483648..2147483647 (32-bit). In a text, \\xHH stands for the byte\n"
    "with hexadecimal value HH (a | is \\x7C, a \\ is \\x5C, a leading blank\n"
    "\\x20); other bytes are taken as they are, so write CP437 names in CP437.\n"
    "Every byte of a record that has no column is zero.\n"
    "\n"
    "Exit status: 0 on success, 1 on an error (a bad table line is reported\n"
    "with its line number).\n";

struct Failure {
  std::string message;
};

std::string readwhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Failure{"cannot read " + path + ": " + std::strerror(errno)};
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) throw Failure{"cannot read " + path};
  return bytes.str();
}

void writewhole(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw Failure{"cannot write " + path + ": " + std::strerror(errno)};
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw Failure{"cannot write " + path};
}

void make(const std::string& tablepath, const std::string& userfilepath) {
  std::vector<UserRecord> records;
  try {
    records = readtable(readwhole(tablepath));
  } catch (const TableError& error) {
    throw Failure{tablepath + ":" + std::to_string(error.line) + ": " + error.what()};
  }
  std::string bytes;
  for (const UserRecord& record : records) {
    bytes.append(reinterpret_cast<const char*>(record.bytes), kUserRecordLength);
  }
  writewhole(userfilepath, bytes);
}

void dump(const std::string& userfilepath) {
  std::string bytes = readwhole(userfilepath);
  std::vector<UserRecord> records(bytes.size() / kUserRecordLength);
  for (size_t i = 0; i < records.size(); ++i) {
    std::memcpy(records[i].bytes, bytes.data() + i * kUserRecordLength, kUserRecordLength);
  }
  std::string table = writetable(records);
  size_t rest = bytes.size() % kUserRecordLength;
  if (rest != 0) {
    table += "# " + std::to_string(rest) +
             " bytes after the last whole record are not a record and are not shown.\n";
  }
  std::fputs(table.c_str(), stdout);
}

int usage() {
  std::fputs("Usage: corvane-users make TABLE USERFILE | dump USERFILE | --help\n", stderr);
  return 1;
}

}  // namespace

int run(const std::vector<std::string>& args) {
  if (args.size() == 1 && args[0] == "--help") {
    std::fputs(kHelpText, stdout);
    return 0;
  }
  try {
    if (args.size() == 3 && args[0] == "make") make(args[1], args[2]);
    else if (args.size() == 2 && args[0] == "dump") dump(args[1]);
    else return usage();
  } catch (const Failure& failure) {
    std::fprintf(stderr, "corvane-users: %s\n", failure.message.c_str());
    return 1;
  }
  return 0;
}

}  // namespace corvane::usertable

int main(int argc, char** argv) {
  return corvane::usertable::run(std::vector<std::string>(argv + 1, argv + argc));
}
