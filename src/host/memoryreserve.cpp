// The memory reserve on the real system: address space that comes with the
// program's image, so that a process that starts at all holds it, and that
// is given back when memory runs out, so that the end of the run (the
// exception that carries the failure, the report, the closing of every file)
// still finds memory to be made with. Whole pages of the program's
// zero-filled data, never touched (so never in memory), unmapped to free
// their address space.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

#include "host/realsurroundings.h"

namespace corvane::host {

namespace {

// More than the C library's allocator asks of the system in one step when it
// cannot grow its heap (1 MiB), so that the ending's few small blocks can be
// had either way.
constexpr size_t kReserveBytes = 2u << 20;

alignas(4096) [[gnu::used]] char reserve[kReserveBytes];
bool released = false;

}  // namespace

void RealSurroundings::releasereserve() {
  if (released) return;
  released = true;
  uintptr_t page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
  uintptr_t start = (reinterpret_cast<uintptr_t>(reserve) + page - 1) / page * page;
  uintptr_t end = (reinterpret_cast<uintptr_t>(reserve) + kReserveBytes) / page * page;
  if (end > start) ::munmap(reinterpret_cast<void*>(start), end - start);
}

}  // namespace corvane::host
