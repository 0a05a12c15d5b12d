// The noted files live in blocks of slots chained from a first block that is
// static, so the handler needs no allocation and there is no bound on their
// number: a block is allocated outside the handler when every slot is used,
// and linked in only once it is whole. A slot is filled first and marked
// used last, and the handler looks only at slots marked used. Signal fences
// and the atomic links keep the compiler from moving the filling past the
// mark, or the handler's reading of a slot before it.
#include "host/leftovers.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstring>
#include <new>

#include "host/realfile.h"
#include "host/realfilesystem.h"

namespace corvane::host {

namespace {

constexpr int kBlockSlots = 32;
// A note holds a whole path: the directory of a noted file may be closed.
constexpr size_t kNameSize = kLongestPath + 1;

struct Slot {
  volatile sig_atomic_t used = 0;
  int dirfd = -1;
  char name[kNameSize];  // filled before the slot is marked used
};

struct Block {
  Slot slots[kBlockSlots];
  std::atomic<Block*> next{nullptr};
};

static_assert(std::atomic<Block*>::is_always_lock_free, "the handler walks the blocks");

// The blocks are kept until the process ends: a note's number stays the
// place of its slot.
Block first;

Slot* slotof(int note) {
  if (note < 0) return nullptr;
  Block* block = &first;
  for (int skip = note / kBlockSlots; block != nullptr && skip > 0; --skip)
    block = block->next.load(std::memory_order_acquire);
  return block == nullptr ? nullptr : &block->slots[note % kBlockSlots];
}

// The number of a free slot, the chain grown by a block when none is free;
// -1 when no memory is left for one.
int freeslot() {
  int note = 0;
  for (Block* block = &first;; note += kBlockSlots) {
    for (int at = 0; at < kBlockSlots; ++at)
      if (!block->slots[at].used) return note + at;
    Block* next = block->next.load(std::memory_order_acquire);
    if (next == nullptr) {
      next = new (std::nothrow) Block;
      if (next == nullptr) return -1;
      block->next.store(next, std::memory_order_release);
    }
    block = next;
  }
}

}  // namespace

int RealFileSystem::noteleftover(File* at, const std::string& name) {
  if (name.size() >= kNameSize) return -1;
  int note = freeslot();
  Slot* slot = slotof(note);
  if (slot == nullptr) return -1;
  slot->dirfd = descriptorat(at);
  std::memcpy(slot->name, name.c_str(), name.size() + 1);
  std::atomic_signal_fence(std::memory_order_release);
  slot->used = 1;
  return note;
}

void RealFileSystem::forgetleftover(int note) {
  if (Slot* slot = slotof(note)) slot->used = 0;
}

void removeleftovers() {
  for (Block* block = &first; block != nullptr;
       block = block->next.load(std::memory_order_acquire)) {
    for (Slot& slot : block->slots) {
      if (!slot.used) continue;
      std::atomic_signal_fence(std::memory_order_acquire);
      ::unlinkat(slot.dirfd, slot.name, 0);
    }
  }
}

}  // namespace corvane::host
