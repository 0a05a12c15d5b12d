// libfaketime keeps the clock of a run in a semaphore and a shared memory
// segment named by the process id (/dev/shm/sem.faketime_sem_PID and
// /dev/shm/faketime_shm_PID), made as the library starts and removed as the
// process exits. A process that ends another way (killed, or replaced by
// exec) leaves the pair behind, and a later process that gets the same id
// cannot make its own: under the "i" modifier (one step per reading) its
// clock is then the real one. With process ids reused within a run of the
// suite, that is a test that fails now and then. So the child is started by
// a shell that removes the pair of its own id (no live process can own it)
// and then becomes the program, with the library preloaded, keeping the id.
#include "support/fakeclock.h"

namespace corvane::testing {

namespace {

constexpr const char* kClearThenPreload =
    "rm -f /dev/shm/sem.faketime_sem_$$ /dev/shm/faketime_shm_$$; "
    "LD_PRELOAD='/usr/$LIB/faketime/libfaketime.so.1' exec \"$@\"";

}  // namespace

bool clockcanbefaked() {
  static const bool works = [] {
    RunOptions options;
    fakeclock(options, "2024-02-29 12:00:00");
    options.timeoutseconds = 20;
    RunResult date = runprogram("date", {"+%m-%d-%Y"}, options);
    return date.status == 0 && date.out == "02-29-2024\n";
  }();
  return works;
}

void fakeclock(RunOptions& options, const std::string& moment) {
  options.wrapper.insert(options.wrapper.end(), {"/bin/sh", "-c", kClearThenPreload, "fakeclock"});
  options.env.push_back("FAKETIME=@" + moment);
  // libfaketime is preloaded ahead of the sanitizer's runtime.
  options.env.push_back("ASAN_OPTIONS=verify_asan_link_order=0");
}

}  // namespace corvane::testing
