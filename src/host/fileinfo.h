// What the host's calls take and give about files: their information, the
// ways of opening them, their owners, and the constants of positions and
// paths. Shared by every interface of the host.
#pragma once

#include <cstddef>
#include <cstdint>

namespace corvane::host {

struct FileInfo {
  bool regular = false;
  bool directory = false;
  bool chardevice = false;
  bool ownerwritable = false;  // the owner-write permission bit
  uint64_t size = 0;
  uint64_t device = 0;
  uint64_t inode = 0;
  uint64_t links = 0;    // the directory entries (hard links) that name the file
  int64_t modified = 0;  // the last change of its content, in seconds since 1970
};

// A path's own entry, for the calls by path: whether it is a symbolic link,
// and its hard links.
struct EntryInfo {
  bool symlink = false;
  uint64_t links = 0;
};

enum class Access { read, write, readwrite };

// How a file is opened: never truncated, never blocking on a FIFO; create
// means the file must not exist yet (O_CREAT|O_EXCL), and it is made with
// the permission bits `created` (less the umask); nofollow refuses a
// symbolic link as the last component with ELOOP.
struct OpenMode {
  Access access = Access::read;
  bool create = false;
  bool nofollow = false;
  unsigned created = 0666;
};

// The files the companions stream by Linux path: read from the start,
// written from empty (created when missing), or a temporary file of their
// own that no name leads to.
enum class Stream { read, write, temporary };

struct Ownership {
  unsigned mode = 0;  // the permission bits, set-id and sticky bits included
  uint64_t user = 0;
  uint64_t group = 0;
};

// The permission bits that a file made to take another's place is created
// with: the owner's bits of the other's mode, and none for anyone else, so
// that no other user can open it before takeownership gives it its owner,
// then its final mode.
constexpr unsigned owneronly(unsigned mode) { return mode & 0700; }

enum class LockResult { taken, busy, failed };

// How long a lock waits for another holder, in seconds: 0 not at all,
// kWaitForever until the holder lets it go.
constexpr int kWaitForever = -1;

struct Date {
  int year = 0, month = 0, day = 0;
};

// The offset of a transfer that goes on where the file stands, and the
// longest path that the system takes in one call.
constexpr uint64_t kAtPosition = UINT64_MAX;
constexpr size_t kLongestPath = 4095;

}  // namespace corvane::host
