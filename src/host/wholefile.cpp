// Whole-file transfers over the host's files and their transfers.
#include "host/wholefile.h"

#include <cerrno>
#include <new>
#include <stdexcept>

#include "host/host.h"

namespace corvane::host {

namespace {

// Both the buffer's growth per step and the most one read asks for: with full reads, 100000 bytes
// arrive as 65536, 34464 and a final 0.
constexpr size_t kChunk = 64 * 1024;

// Closes after a transfer; a failing close fails the whole operation unless
// the transfer already failed (the file then closes quietly).
bool closeafter(OwnedFile& file, bool transferred, int& error) {
  return transferred && closefile(file, error);
}

}  // namespace

bool readwholefile(File& file, std::string& bytes, int& error) {
  bytes.clear();
  try {
    for (;;) {
      size_t used = bytes.size();
      bytes.resize(used + kChunk);
      long n = file.read(bytes.data() + used, kChunk, kAtPosition, error);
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

bool readwholefile(FileSystem& files, const std::string& path, std::string& bytes, int& error) {
  bytes.clear();
  OwnedFile file = files.openstream(path, Stream::read, error);
  if (!file) return false;
  return closeafter(file, readwholefile(*file, bytes, error), error);
}

bool readwholefile(const std::string& path, std::string& bytes, int& error) {
  return readwholefile(realhost().files, path, bytes, error);
}

bool writewholefile(File& file, std::string_view bytes, int& error) {
  while (!bytes.empty()) {
    long n = file.write(bytes.data(), bytes.size(), kAtPosition, error);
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
