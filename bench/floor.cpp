// corvane-floor: the system calls that a run of a script cannot do without,
// and nothing else, so that the benchmark can set Corvane's time beside the
// least that the system needs. For each command that walks the user file it
// reads every record with one pread of 1048 bytes (the mail list from record
// 2); it reads the script and each listing or included text in 512-byte
// blocks, writes the bulletin and the mail list in 512-byte blocks and the
// state census's scratch file in 2-byte records, writes the console's lines
// and reads record 1 for the greeting. It looks at no record and builds no text: how many bytes the
// bulletin and the mail list hold and how many codes the census stores are
// given on the command line, as a run of Corvane over the same board left
// them.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "readcount.h"

namespace corvane::benchfloor {

namespace {

constexpr const char* kUsage =
    "Usage: corvane-floor [--bulletin BYTES] [--maillist BYTES] [--states COUNT] [SCRIPT]\n"
    "\n"
    "Makes the system calls that Corvane's run of SCRIPT (corvane.dat) must make\n"
    "and nothing else: one 1048-byte pread per record for each command that walks\n"
    "the user file, 512-byte blocks for the script, the texts it names, the\n"
    "bulletin (BYTES long) and the mail list (BYTES long), COUNT 2-byte records\n"
    "for the state census's scratch file, and record 1 for the greeting.\n"
    "\n"
    "For a board family's user file (corvane --board): --users NAME (after\n"
    "bbspath), --record BYTES, --unused RECORDS before user 1, and --companion\n"
    "NAME with --companion-record BYTES for a second file read user by user;\n"
    "the files are opened for reading alone.\n";

constexpr size_t kRecordLength = 1048;
constexpr size_t kLargestRecord = 4096;  // of any family
constexpr size_t kBlockLength = 512;
constexpr size_t kCodeLength = 2;
constexpr size_t kExtensionLength = 3;

// What the command line gives: the script and the sizes of what Corvane
// writes for it.
struct Plan {
  std::string script = "corvane.dat";
  std::string users = "userfile.dat";
  uint64_t recordlength = kRecordLength;
  uint64_t unused = 0;
  std::string companion;
  uint64_t companionlength = 0;
  uint64_t bulletinbytes = 0;
  uint64_t maillistbytes = 0;
  uint64_t statecodes = 0;
};

// The console's lines, one write each: the banner before the run, the
// greeting after it.
constexpr const char* kBanner[] = {
    "\r\n", "\r\n", "Corvane for VBBS Version 2.0b\r\n", "\r\n", "Corvane being compiled...\r\n",
    "\r\n"};
constexpr const char* kGreeting[] = {"Corvane file written to disk, Dana Whitaker....\r\n", "\r\n"};

// The keywords whose commands read every user record from the first.
constexpr const char* kWalkingKeywords[] = {"numusers",     "secsub",    "video",    "totalmin",
                                            "totalcredits", "bdaymonth", "bdaytoday"};
// The keywords whose argument names a text file that the command reads through.
constexpr const char* kReadingKeywords[] = {"addfile", "subscribers", "regged", "notregged"};

template <size_t N>
bool listed(const std::string& keyword, const char* const (&keywords)[N]) {
  for (const char* each : keywords)
    if (keyword == each) return true;
  return false;
}

template <size_t N>
void writeconsole(const char* const (&lines)[N]) {
  for (const char* line : lines)
    if (::write(STDOUT_FILENO, line, std::strlen(line)) < 0)
      return;  // as Corvane: the console is for people
}

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "corvane-floor: %s: %s\n", what.c_str(), std::strerror(errno));
  std::exit(1);
}

// A DOS name as the example boards write them: backslashes become slashes.
std::string hostname(std::string name) {
  for (char& each : name)
    if (each == '\\') each = '/';
  return name;
}

std::string lowered(std::string text) {
  for (char& each : text)
    if (each >= 'A' && each <= 'Z') each = static_cast<char>(each - 'A' + 'a');
  return text;
}

// Reads the whole file in 512-byte blocks, as the text layer does.
std::string readblocks(int fd) {
  std::string content;
  char block[kBlockLength];
  for (;;) {
    ssize_t got = ::read(fd, block, sizeof block);
    if (got < 0) fail("read");
    if (got == 0) return content;
    content.append(block, static_cast<size_t>(got));
  }
}

// The script's lines without their line ends.
std::vector<std::string> scriptlines(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) fail(path);
  std::string content = readblocks(fd);
  ::close(fd);
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < content.size()) {
    size_t end = content.find('\n', start);
    if (end == std::string::npos) end = content.size();
    std::string line = content.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// The user file, open as Corvane holds it, and its number of whole records.
// The access time is left alone where the system allows it.
struct UserFile {
  int fd = -1;
  uint64_t records = 0;
  uint64_t length = kRecordLength;
  uint64_t unused = 0;
  int companion = -1;  // a family's second file, read by the same number
  uint64_t companionlength = 0;
};

int openforreading(const std::string& path, int access) {
  int fd = ::open(path.c_str(), access | O_NOATIME);
  if (fd < 0 && errno == EPERM) fd = ::open(path.c_str(), access);
  if (fd < 0) fail(path);
  return fd;
}

UserFile openuserfile(const std::string& bbspath, const Plan& plan) {
  UserFile file;
  const bool family = plan.users != "userfile.dat";
  file.fd = openforreading(bbspath + plan.users, family ? O_RDONLY : O_RDWR);
  struct stat info {};
  if (::fstat(file.fd, &info) != 0) fail(plan.users);
  file.length = plan.recordlength;
  file.unused = plan.unused;
  uint64_t whole = static_cast<uint64_t>(info.st_size) / file.length;
  file.records = whole > file.unused ? whole - file.unused : 0;
  if (!plan.companion.empty()) {
    file.companion = openforreading(bbspath + plan.companion, O_RDONLY);
    file.companionlength = plan.companionlength;
  }
  return file;
}

// The companion is read only by the walks whose fields it gives: the state
// census's and the minutes'.
void readrecord(const UserFile& file, uint64_t number, char* record, bool companion = true) {
  if (::pread(file.fd, record, file.length,
              static_cast<off_t>((number - 1 + file.unused) * file.length)) < 0)
    fail("pread");
  if (companion && file.companion >= 0 &&
      ::pread(file.companion, record, file.companionlength,
              static_cast<off_t>((number - 1) * file.companionlength)) < 0)
    fail("pread");
}

// Writes a file of the given length in 512-byte blocks after cutting it, as
// the text layer replaces a file.
void writeblocks(const std::string& path, uint64_t bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0666);
  if (fd < 0) fail(path);
  if (::ftruncate(fd, 0) != 0) fail(path);
  static const char block[kBlockLength] = {};
  for (uint64_t left = bytes; left > 0;) {
    size_t length = left < kBlockLength ? static_cast<size_t>(left) : kBlockLength;
    if (::write(fd, block, length) != static_cast<ssize_t>(length)) fail(path);
    left -= length;
  }
  ::close(fd);
}

void walk(const UserFile& file, uint64_t first, bool companion = false) {
  char record[kLargestRecord];
  for (uint64_t number = first; number <= file.records; ++number)
    readrecord(file, number, record, companion);
}

// The census's walk: one record per user, the scratch file growing by one
// 2-byte record for each new code (the first ones, since which users bring
// a new code does not change the calls).
void censuswalk(const UserFile& file, uint64_t codes) {
  const char* scratch = "bbsdata.tmp";
  int fd = ::open(scratch, O_RDWR | O_CREAT, 0666);
  if (fd < 0) fail(scratch);
  char record[kLargestRecord];
  const char code[kCodeLength] = {' ', ' '};
  for (uint64_t number = 1; number <= file.records; ++number) {
    readrecord(file, number, record);
    if (number <= codes &&
        ::pwrite(fd, code, kCodeLength, static_cast<off_t>((number - 1) * kCodeLength)) < 0)
      fail(scratch);
  }
  ::close(fd);
  if (::unlink(scratch) != 0) fail(scratch);
}

// The mail list's name: the data directory, "mm1." and the list number as
// the script writes it, cut to an extension of three characters.
std::string maillistname(const std::string& bbspath, const std::string& argument) {
  std::string number = argument.substr(0, argument.find(' '));
  return hostname(bbspath) + "mm1." + number.substr(0, kExtensionLength);
}

void readtext(const std::string& name) {
  int fd = ::open(hostname(name).c_str(), O_RDONLY);
  if (fd < 0) return;  // Corvane would stop here; the floor has nothing more to measure
  readblocks(fd);
  ::close(fd);
}

void runcommand(const std::string& line, const std::string& bbspath, const UserFile& users,
                const Plan& plan) {
  size_t blank = line.find(' ');
  std::string keyword = lowered(line.substr(0, blank));
  std::string argument = blank == std::string::npos ? "" : lowered(line.substr(blank + 1));
  if (listed(keyword, kWalkingKeywords)) {
    walk(users, 1, keyword == "totalmin");
  } else if (keyword == "statestat") {
    censuswalk(users, plan.statecodes);
  } else if (keyword == "multimail") {
    walk(users, 2);
    writeblocks(maillistname(bbspath, argument), plan.maillistbytes);
  } else if (listed(keyword, kReadingKeywords)) {
    readtext(argument);
  }
}

bool readplan(int argc, char** argv, Plan& plan) {
  int index = 1;
  for (; index < argc && argv[index][0] == '-'; index += 2) {
    std::string option = argv[index];
    std::string* name = option == "--users"       ? &plan.users
                        : option == "--companion" ? &plan.companion
                                                  : nullptr;
    if (name != nullptr && index + 1 < argc) {
      *name = hostname(argv[index + 1]);
      continue;
    }
    if (option == "--record" || option == "--unused" || option == "--companion-record") {
      uint64_t& count = option == "--record"   ? plan.recordlength
                        : option == "--unused" ? plan.unused
                                               : plan.companionlength;
      if (!readcount(index + 1 < argc ? argv[index + 1] : nullptr, count)) return false;
      if (option != "--unused" && (count == 0 || count > kLargestRecord)) return false;
      continue;
    }
    uint64_t* target = option == "--bulletin"   ? &plan.bulletinbytes
                       : option == "--maillist" ? &plan.maillistbytes
                       : option == "--states"   ? &plan.statecodes
                                                : nullptr;
    if (target == nullptr || !readcount(index + 1 < argc ? argv[index + 1] : nullptr, *target))
      return false;
  }
  if (argc - index > 1) return false;
  if (index < argc) plan.script = argv[index];
  return true;
}

}  // namespace

int run(int argc, char** argv) {
  Plan plan;
  if (!readplan(argc, argv, plan)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  writeconsole(kBanner);
  std::vector<std::string> lines = scriptlines(plan.script);
  if (lines.size() < 4) {
    std::fprintf(stderr, "corvane-floor: %s has no four header lines\n", plan.script.c_str());
    return 1;
  }
  const std::string& bbspath = lines[1];
  UserFile users = openuserfile(hostname(bbspath), plan);
  for (size_t index = 4; index < lines.size(); ++index)
    runcommand(lines[index], bbspath, users, plan);
  writeblocks(hostname(lines[2]), plan.bulletinbytes);
  char greeting[kLargestRecord];
  readrecord(users, 1, greeting);
  writeconsole(kGreeting);
  ::close(users.fd);
  return 0;
}

}  // namespace corvane::benchfloor

int main(int argc, char** argv) { return corvane::benchfloor::run(argc, argv); }
