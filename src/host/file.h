// An open file or directory of a host: what the file system's opens give,
// and the calls that act on what is open. Each host makes its own kind; a
// file is only ever given to the host that made it (as the directory of a
// call by name).
//
// Calls report failure by returning false or -1 with the system's error
// number in `error`; turning that into the program's error numbers is the
// caller's job (io/hosterrors.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/fileinfo.h"

namespace corvane::host {

class File {
 public:
  // Closes quietly what is still open: where a failure cannot matter, or a
  // failure is already being reported. close() is the way to learn it.
  virtual ~File() = default;
  File() = default;
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  // Reads up to `size` bytes at `offset` (or where the file stands, for
  // kAtPosition): one system call, EINTR retried. The count, short at the
  // end of the file or of what a device has; 0 at the end; -1 with the
  // system's error (EISDIR, EIO).
  virtual long read(void* buffer, size_t size, uint64_t offset, int& error) = 0;
  // Writes up to `size` bytes at `offset` (or where the file stands), one
  // system call, EINTR retried. The count, which may be short; -1 with the
  // system's error (ENOSPC, EFBIG past the size limit, EPIPE).
  virtual long write(const void* buffer, size_t size, uint64_t offset, int& error) = 0;
  // Empties the file. False with the system's error (EINVAL when it is not
  // open for writing, EPERM for an append-only file).
  virtual bool truncatetozero(int& error) = 0;
  // Reads stop updating the file's access time where the system allows it
  // (the process owns the file); elsewhere nothing changes, and nothing is
  // reported.
  virtual void leaveaccesstime() = 0;
  // What the open file is. False with the system's error.
  virtual bool stat(FileInfo& info, int& error) = 0;
  // The open file's mode, owner and group. False with the system's error.
  virtual bool ownership(Ownership& ownership, int& error) = 0;
  // Gives the file that owner and group (only as root; otherwise they stay
  // the process's), then that mode. False with the system's error (EPERM)
  // of the step that failed.
  virtual bool takeownership(const Ownership& ownership, int& error) = 0;
  // The absolute path the file is known by now; "" when it cannot be told
  // (the file is gone, or the path is longer than kLongestPath).
  virtual std::string path() = 0;
  // Forces the file's data to the disk. False with the system's error (EIO,
  // ENOSPC; EINVAL where the file cannot be synced).
  virtual bool sync(int& error) = 0;
  // A second open of the same file (one position, one status). nullptr with
  // EMFILE when no descriptor is left.
  virtual std::unique_ptr<File> duplicate(int& error) = 0;
  // Whether the file is a terminal.
  virtual bool isterminal() = 0;
  // The names of a directory's entries, "." and ".." left out, in the order
  // the system gives them. False with the system's error when the directory
  // may not be read (EACCES for a searched-only one, ENOTDIR for a file).
  virtual bool list(std::vector<std::string>& names, int& error) = 0;
  // Forces a directory's entries to the disk; a searched-only directory
  // will do. False with the system's error of the open for reading this
  // takes or of the sync.
  virtual bool syncdirectory(int& error) = 0;
  // The exclusive lock of a file opened by Locks::openlock, which ends with
  // the file. A lock held elsewhere is waited for `waitseconds` (0 not at
  // all, kWaitForever until it is let go): busy when it is still held then;
  // failed with the system's error otherwise (ENOLCK).
  virtual LockResult lock(int waitseconds, int& error) = 0;
  // Closes the file; nothing but its end may follow. Never retried: the file
  // is closed either way. False with the system's error (EIO, ENOSPC of a
  // write the system held back); an interrupted close counts as done.
  virtual bool close(int& error) = 0;
};

using OwnedFile = std::unique_ptr<File>;

// Closes the file, if one is held, and lets it go: false with the system's
// error when closing failed.
inline bool closefile(OwnedFile& file, int& error) {
  if (!file) return true;
  bool closed = file->close(error);
  file.reset();
  return closed;
}

}  // namespace corvane::host
