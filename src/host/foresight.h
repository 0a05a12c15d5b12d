// The foresight: what only the kernel knows, asked without an open that could
// write, block or act. Permission and ownership rules (the sticky bit
// included), inode flags, running programs, FIFO readers, locks and limits.
// Each call answers as the kernel would and decides nothing; what a run meets
// because of it is the dry run's overlay's to decide (src/dryrun/), which
// reaches the system only through these calls and the real host. A
// directory is a file of the real host's file system, or kAtWorkingDirectory.
#pragma once

#include <cstdint>
#include <string>

#include "host/file.h"

namespace corvane::host::foresight {

// The error a real open of the entry for writing (and reading, when `read`
// too) would fail with, 0 when it would succeed: permissions, a read-only
// mount, an immutable or append-only file, a program running from it.
int writeerror(File* directory, const std::string& name, bool read);

// The error a real open for reading would fail with, 0 when it would succeed.
int readerror(File* directory, const std::string& name);

// The error a real creation of a file in the directory would fail with:
// permissions, a read-only mount, no inode left.
int createerror(File* directory);

// The error a real removal or renaming of an entry of the directory, or its
// replacing by a rename, would fail with: permissions, a read-only mount, the
// directory's flags, and in a sticky directory whether the process may
// remove an entry of that owner (the entry's user, as the dry run has it).
int removeerror(File* directory, uint64_t owner);

// Whether some process holds the FIFO open for reading (a writer's open
// would then succeed).
bool fifohasreader(uint64_t device, uint64_t inode);

// Whether the process has a controlling terminal (/dev/tty opens).
bool hascontrollingterminal();

// Whether another process holds an exclusive flock on the file.
bool flockheld(uint64_t device, uint64_t inode);

// The file-size limit of the process, in bytes (UINT64_MAX for none).
uint64_t filesizelimit();

// The permission bits a file created now with the bits `created` would
// have (those less the umask).
unsigned creationmode(unsigned created);
// The process's effective user.
uint64_t effectiveuser();
// The process's effective group.
uint64_t effectivegroup();

// What kind of entry a name is, looked up through a symbolic link when
// `follow`, or as the link itself: 0, or the system's error number of the
// lookup.
struct EntryKind {
  bool link = false;
  bool fifo = false;
  bool socket = false;
};
int entrykind(File* directory, const std::string& name, bool follow, EntryKind& kind);

// The device a device file is, by its major and minor number, for the
// devices whose answer is known: /dev/null, /dev/zero, /dev/full, /dev/random
// and /dev/urandom (both endless random bytes), /dev/tty.
enum class Device { null, zero, full, random, tty, other };
Device deviceof(File* directory, const std::string& name);

}  // namespace corvane::host::foresight
