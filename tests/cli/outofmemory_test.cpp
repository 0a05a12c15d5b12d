// The memory reserve behind the memory floor, in a child process under a
// real address-space limit: with every block of memory taken, the first
// allocation that fails gives the reserve back and fails as usual, and the
// report can then still be made. Without the reserve it cannot.
#include "cli/outofmemory.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "host/host.h"
#include "io/fatal.h"
#include "support/buildkind.h"

namespace corvane {
namespace {

// The child's ends: the report was made after the first failure, or it
// could not be made even then.
constexpr int kReportMade = 0;
constexpr int kNoReport = 2;
constexpr int kNoLimit = 3;

long addressspacebytes() {
  long pages = 0;
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm == nullptr) return -1;
  if (std::fscanf(statm, "%ld", &pages) != 1) pages = -1;
  std::fclose(statm);
  return pages < 0 ? -1 : pages * ::sysconf(_SC_PAGESIZE);
}

// Takes every block malloc can give, large ones first, then every small
// size in turn (the allocator keeps freed small blocks by their exact size),
// each kept where the compiler cannot see it unused.
void* volatile lastblock = nullptr;

void takeall(size_t size) {
  void* block;
  while ((block = std::malloc(size)) != nullptr) lastblock = block;
}

void takeallmemory() {
  for (size_t size = 1 << 20; size > 1024; size /= 2) takeall(size);
  for (size_t size = 1024; size >= 16; size -= 16) takeall(size);
}

// In a child: the floor set (or not), the limit lowered to a little above
// what is in use, all memory taken, then the report made as the ending makes
// it after a std::bad_alloc.
int reportafterexhaustion(bool withfloor) {
  pid_t child = ::fork();
  if (child == 0) {
    if (withfloor && !memoryatstart(host::realhost().surroundings)) ::_exit(kNoLimit);
    long inuse = addressspacebytes();
    rlimit limit{};
    ::getrlimit(RLIMIT_AS, &limit);
    limit.rlim_cur = static_cast<rlim_t>(inuse + (4 << 20));
    if (inuse < 0 || ::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(kNoLimit);
    takeallmemory();
    for (int attempt = 0; attempt < 2; ++attempt) {
      try {
        std::string report = reporttext(kOutOfMemory, Where::current());
        ::_exit(report.find("Out of memory") != std::string::npos ? kReportMade : kNoReport);
      } catch (const std::bad_alloc&) {}
    }
    ::_exit(kNoReport);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(MemoryFloor, ReserveGivenBackAtTheFirstFailureLeavesRoomForTheReport) {
  if (testing::kSanitizedBuild || testing::undermemcheck())
    GTEST_SKIP() << "the sanitizers' and memcheck's allocators do not call the new-handler, "
                    "and their address space is not the program's";
  EXPECT_EQ(reportafterexhaustion(false), kNoReport);
  EXPECT_EQ(reportafterexhaustion(true), kReportMade);
}

}  // namespace
}  // namespace corvane
