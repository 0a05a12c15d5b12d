// The layout of the sources is their architecture: each folder of src/ is a
// floor and includes only what lies below it, and only src/host/ speaks to
// the operating system. Read from the sources themselves, so that the floors
// stay as they are drawn in ARCHITECTURE.md.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "layout/sources.h"

namespace corvane {
namespace {

using namespace layout;

// The floor of each folder of src/; the programs stand on top. Folders on
// one floor do not include each other.
const std::map<std::string, int> kFloors = {
    {"host", 0},     {"io", 1},  {"dryrun", 1}, {"cli", 2}, {"page", 2},      {"users", 3},
    {"listings", 3}, {"run", 4}, {"check", 5},  {".", 6},   {"usertable", 6}, {"view", 6},
};

// Headers of the operating system, and calls of it, belong in src/host/.
const std::regex kSystemHeader(
    R"(#include <(unistd\.h|fcntl\.h|dirent\.h|termios\.h|signal\.h|csignal|pthread\.h|poll\.h|)"
    R"(stdio\.h|fstream|iostream|filesystem|sys/[a-z_]+\.h)>)");
// A call by name: at the start of a statement, after an operator or an
// opening bracket, after return, or qualified with :: or std::. A method of
// the program's own with such a name (file.close(), file->read())
// is not one.
const std::regex kSystemCall(
    R"re((^\s*|[(=!,;{&|?]\s*|return\s+|[^\w:]::|std::)(open|openat|read|pread|write|pwrite|)re"
    R"re(close|unlink|unlinkat|rename|renameat|fstat|stat|lstat|fstatat|flock|fcntl|ioctl|mmap|)re"
    R"re(munmap|chdir|getcwd|getenv|isatty|tcsetattr|sigaction|signal|raise|kill|fork|)re"
    R"re(exec[lv]p?e?|fopen|printf|puts|system|exit|_exit|realpath|time|localtime_r|getpid|)re"
    R"re(readlink|fsync)\s*\()re");

// The folder of src/ that a quoted include names, from the including file's
// folder for an include of a file beside it.
std::string includedfolder(const Source& source, const std::string& included) {
  if (fs::exists(source.path.parent_path() / included)) return source.folder;
  size_t slash = included.find('/');
  return slash == std::string::npos ? "." : included.substr(0, slash);
}

TEST(Floors, EveryFolderIsOnAFloor) {
  for (const Source& source : sources())
    EXPECT_TRUE(kFloors.count(source.folder)) << source.path << " is in no floor";
}

TEST(Floors, IncludesPointOnlyDownOrWithinTheFolder) {
  const std::regex include(R"re(^#include "([^"]+)")re");
  int includes = 0;
  for (const Source& source : sources()) {
    for (const std::string& line : source.lines) {
      std::smatch match;
      if (!std::regex_search(line, match, include)) continue;
      ++includes;
      std::string target = includedfolder(source, match[1]);
      ASSERT_TRUE(kFloors.count(target)) << source.path << ": " << line;
      if (target == source.folder) continue;
      EXPECT_LT(kFloors.at(target), kFloors.at(source.folder))
          << source.path << " (" << source.folder << ") includes up or sideways: " << line;
    }
  }
  EXPECT_GT(includes, 100);  // the sources were read
}

TEST(Floors, OnlyTheHostFolderSpeaksToTheSystem) {
  for (const Source& source : sources()) {
    if (source.folder == "host") continue;
    for (size_t n = 0; n < source.lines.size(); ++n) {
      const std::string& line = source.lines[n];
      if (iscomment(line)) continue;
      EXPECT_FALSE(std::regex_search(line, kSystemHeader))
          << source.path << ":" << n + 1 << ": " << line;
      EXPECT_FALSE(std::regex_search(code(line), kSystemCall))
          << source.path << ":" << n + 1 << ": " << line;
    }
  }
}

// The checks themselves find what they are for.
TEST(Floors, TheChecksFindASystemCallAndASystemHeader) {
  EXPECT_TRUE(std::regex_search(std::string("  int fd = ::open(path, O_RDONLY);"), kSystemCall));
  EXPECT_TRUE(std::regex_search(std::string("  if (write(fd, b, n) < 0)"), kSystemCall));
  EXPECT_FALSE(
      std::regex_search(std::string("  file->write(b, n, host::kAtPosition, e);"), kSystemCall));
  EXPECT_FALSE(
      std::regex_search(std::string("  host.files.openfile(at, name, mode, e);"), kSystemCall));
  EXPECT_FALSE(std::regex_search(std::string("  writeline(channel, text);"), kSystemCall));
  EXPECT_TRUE(std::regex_search(std::string("#include <sys/stat.h>"), kSystemHeader));
  EXPECT_FALSE(std::regex_search(std::string("#include <string>"), kSystemHeader));
}

}  // namespace
}  // namespace corvane
