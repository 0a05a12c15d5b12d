// The in-memory file system's locks: a directory or a regular file opened to
// be locked, and its lock, always taken.
#include <cerrno>

#include "support/memoryfs.h"

namespace corvane::testing {

host::OwnedFile MemoryFileSystem::openlock(host::File* at, const std::string& name, int& error) {
  Place place;
  if (!lookup(at, name, true, place, error)) return nullptr;
  if (place.inode == 0) {
    error = ENOENT;
    return nullptr;
  }
  if (node(place.inode)->kind == Kind::symlink) {
    error = ENOTSUP;
    return nullptr;
  }
  std::string path = pathat(place);
  record("openlock", path);
  return openhandle({.inode = place.inode, .path = true, .opened = path});
}

// No other process holds a lock here: every lock is taken.
host::LockResult MemoryFileSystem::lock(Handle& held, int&) {
  record("lock", held.opened);
  return host::LockResult::taken;
}

}  // namespace corvane::testing
