// Whole-file transfers over the host layer's descriptors and transfers.
#include "host/wholefile.h"

#include <cerrno>
#include <new>
#include <stdexcept>

#include "host/descriptor.h"

namespace corvane::host {

namespace {

constexpr size_t kChunk = 64 * 1024;

// Closes after a transfer; a failing close fails the whole operation unless
// the transfer already failed (the descriptor then closes quietly).
bool closeafter(Descriptor& file, bool transferred, int& error) {
  return transferred && file.close(error);
}

}  // namespace

bool readwholefd(int fd, std::string& bytes, int& error) {
  bytes.clear();
  try {
    for (;;) {
      size_t used = bytes.size();
      bytes.resize(used + kChunk);
      long n = system().read(fd, bytes.data() + used, kChunk, kAtPosition, error);
      bytes.resize(used + (n > 0 ? static_cast<size_t>(n) : 0));
      if (n < 0) return false;
      if (n == 0) return true;
    }
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {}
  bytes.clear();
  error = ENOMEM;
  return false;
}

bool readwholefile(const std::string& path, std::string& bytes, int& error) {
  bytes.clear();
  Descriptor file(system().openstream(path, Stream::read, error));
  if (!file.valid()) return false;
  return closeafter(file, readwholefd(file.get(), bytes, error), error);
}

bool writewholefd(int fd, std::string_view bytes, int& error) {
  while (!bytes.empty()) {
    long n = system().write(fd, bytes.data(), bytes.size(), kAtPosition, error);
    if (n < 0) return false;
    if (n == 0) {
      error = ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace corvane::host
