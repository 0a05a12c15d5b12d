// The in-memory file system's locks: a directory or a regular file opened to
// be locked, and its lock, taken unless the test holds it elsewhere.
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

host::LockResult MemoryFileSystem::lock(Handle& held, int&) {
  bool busy = node(held.inode)->lockedelsewhere;
  record(busy ? "busy" : "lock", held.opened);
  return busy ? host::LockResult::busy : host::LockResult::taken;
}

}  // namespace corvane::testing
