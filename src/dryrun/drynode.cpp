// The content of a dry file: its base and the bytes laid over it.
#include "dryrun/drynode.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace corvane::dryrun {

long Node::readat(host::File* base, void* buffer, size_t size, uint64_t offset, int& error) const {
  if (offset >= info.size) return 0;
  size_t count = static_cast<size_t>(std::min<uint64_t>(size, info.size - offset));
  auto* bytes = static_cast<unsigned char*>(buffer);
  // The part that the base still holds, then zeros up to the end.
  size_t frombase =
      offset < basesize ? static_cast<size_t>(std::min<uint64_t>(count, basesize - offset)) : 0;
  size_t done = 0;
  while (done < frombase) {
    if (base == nullptr) {
      error = EBADF;
      return -1;
    }
    long n = base->read(bytes + done, frombase - done, offset + done, error);
    if (n < 0) return -1;
    if (n == 0) break;  // the real file became shorter: what is gone reads as zeros
    done += static_cast<size_t>(n);
  }
  std::memset(bytes + done, 0, count - done);
  // The bytes written over it.
  uint64_t end = offset + count;
  auto it = written.upper_bound(offset);
  if (it != written.begin()) --it;
  for (; it != written.end() && it->first < end; ++it) {
    uint64_t from = std::max(offset, it->first);
    uint64_t to = std::min(end, it->first + it->second.size());
    if (from < to)
      std::memcpy(bytes + (from - offset), it->second.data() + (from - it->first), to - from);
  }
  return static_cast<long>(count);
}

void Node::writeat(std::string_view bytes, uint64_t offset) {
  if (bytes.empty()) return;
  uint64_t end = offset + bytes.size();
  // Most writes go on where the last one ended: the extent grows.
  auto next = written.lower_bound(offset);
  if (next != written.begin()) {
    auto previous = std::prev(next);
    if (previous->first + previous->second.size() == offset &&
        (next == written.end() || next->first >= end)) {
      previous->second.append(bytes);
      info.size = std::max(info.size, end);
      return;
    }
  }
  // Otherwise the extents it meets are joined with it into one.
  uint64_t start = offset, stop = end;
  auto first = written.upper_bound(offset);
  if (first != written.begin() &&
      std::prev(first)->first + std::prev(first)->second.size() >= offset)
    --first;
  auto last = first;
  while (last != written.end() && last->first <= end) {
    start = std::min(start, last->first);
    stop = std::max(stop, last->first + last->second.size());
    ++last;
  }
  std::string joined(static_cast<size_t>(stop - start), '\0');
  for (auto it = first; it != last; ++it)
    std::memcpy(joined.data() + (it->first - start), it->second.data(), it->second.size());
  std::memcpy(joined.data() + (offset - start), bytes.data(), bytes.size());
  written.erase(first, last);
  written.emplace(start, std::move(joined));
  info.size = std::max(info.size, end);
}

void Node::truncate() {
  basesize = 0;
  written.clear();
  info.size = 0;
}

}  // namespace corvane::dryrun
