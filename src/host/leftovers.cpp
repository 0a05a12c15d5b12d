// The noted files live in fixed slots, so the handler needs no allocation:
// a slot is filled first and marked used last, and the handler looks only at
// slots marked used. Signal fences keep the compiler from moving the filling
// past the mark, or the handler's reading of a slot before it.
#include "host/leftovers.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstring>

#include "host/realsystem.h"

namespace corvane::host {

namespace {

constexpr int kSlots = 32;
constexpr size_t kNameSize = 512;

struct Slot {
  volatile sig_atomic_t used = 0;
  int dirfd = -1;
  char name[kNameSize] = {};
};

Slot slots[kSlots];

}  // namespace

int RealSystem::noteleftover(int dirfd, const std::string& name) {
  if (name.size() >= kNameSize) return -1;
  for (int note = 0; note < kSlots; ++note) {
    Slot& slot = slots[note];
    if (slot.used) continue;
    slot.dirfd = dirfd;
    std::memcpy(slot.name, name.c_str(), name.size() + 1);
    std::atomic_signal_fence(std::memory_order_release);
    slot.used = 1;
    return note;
  }
  return -1;
}

void RealSystem::forgetleftover(int note) {
  if (note >= 0 && note < kSlots) slots[note].used = 0;
}

void removeleftovers() {
  for (Slot& slot : slots) {
    if (!slot.used) continue;
    std::atomic_signal_fence(std::memory_order_acquire);
    ::unlinkat(slot.dirfd, slot.name, 0);
  }
}

}  // namespace corvane::host
