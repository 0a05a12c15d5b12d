// The new-handler over the memory reserve, and the check at start-up.
#include "cli/outofmemory.h"

#include <cstdlib>
#include <new>

namespace corvane {

namespace {

// Enough for everything before the run's own work: the command line, the
// start-up, the first lines of the console.
constexpr size_t kStartBytes = 64 * 1024;

// The block taken to check, kept where the compiler cannot drop the
// allocation as unused.
void* volatile startblock = nullptr;

// The surroundings whose reserve the new-handler gives back. A new-handler
// has no context: this is the process's own state, set once at its start
// from the host it was started on, not a host that the run's calls use.
host::Surroundings* reserveholder = nullptr;

// The reserve is given back at the first failure, and the allocation fails
// all the same: the run ends, and the exception object, the report and the
// closing of the files are made in the room it leaves.
void onexhausted() {
  std::set_new_handler(nullptr);
  if (reserveholder != nullptr) reserveholder->releasereserve();
  throw std::bad_alloc();
}

}  // namespace

bool memoryatstart(host::Surroundings& surroundings) {
  reserveholder = &surroundings;
  std::set_new_handler(onexhausted);
  startblock = std::malloc(kStartBytes);
  if (startblock == nullptr) {
    surroundings.releasereserve();
    return false;
  }
  std::free(startblock);
  startblock = nullptr;
  return true;
}

}  // namespace corvane
