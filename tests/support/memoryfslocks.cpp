// The in-memory file system's locks: a directory or a regular file opened to
// be locked, and its lock, taken unless the test holds it elsewhere.
#include <cerrno>

#include "support/memoryfs.h"

namespace corvane::testing {

int MemoryFileSystem::openlock(int at, const std::string& name, int& error) {
  Place place;
  if (!lookup(at, name, true, place, error)) return -1;
  if (place.inode == 0) {
    error = ENOENT;
    return -1;
  }
  if (node(place.inode)->kind == Kind::symlink) {
    error = ENOTSUP;
    return -1;
  }
  std::string path = pathat(place);
  record("openlock", path);
  return openhandle({.inode = place.inode, .path = true, .opened = path});
}

host::LockResult MemoryFileSystem::lock(int fd, int, int& error) {
  Handle* held = handle(fd, error);
  if (held == nullptr) return host::LockResult::failed;
  bool busy = node(held->inode)->lockedelsewhere;
  record(busy ? "busy" : "lock", held->opened);
  return busy ? host::LockResult::busy : host::LockResult::taken;
}

}  // namespace corvane::testing
