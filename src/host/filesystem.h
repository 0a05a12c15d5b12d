// Files and directories by name: the opens that give a File, and the calls
// that look at, name, rename or remove an entry. Every call that takes `at`
// and a name resolves the name from the directory `at` (an open directory
// of this file system, or kAtWorkingDirectory), as openat.
#pragma once

#include <string>
#include <utility>

#include "host/file.h"

namespace corvane::host {

// The working directory, as the `at` of a call by name.
inline constexpr File* kAtWorkingDirectory = nullptr;

// A host path and an entry below it (the entry alone below "").
inline std::string joinedhostpath(const std::string& directory, const std::string& entry) {
  if (directory.empty() || directory.back() == '/') return directory + entry;
  return directory + "/" + entry;
}

// A host path's directory part ("/" for "/name", "" for a bare name) and
// its last component.
inline std::pair<std::string, std::string> splithostpath(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {"", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // The directory `name`, open for searching, not reading (a directory of
  // mode 711 will do). nullptr with ENOENT for an empty name, ENOTDIR for a
  // file that is no directory, or the system's error.
  virtual OwnedFile opendirectory(File* at, const std::string& name, int& error) = 0;
  // The file `name`, opened as `mode` says, never truncated and never
  // waiting for a FIFO's peer. nullptr with ENOENT for an empty name, EEXIST
  // when it must be created but exists, ELOOP when nofollow meets a link,
  // ENXIO for a FIFO without a reader opened to write, or the system's error.
  virtual OwnedFile openfile(File* at, const std::string& name, const OpenMode& mode,
                             int& error) = 0;
  // A file by its Linux path, for the companions: read from the start,
  // written from empty (created when missing, mode 0666 less the umask), or
  // a temporary file in $TMPDIR (or /tmp) that no name leads to and that is
  // gone once closed. nullptr with the system's error.
  virtual OwnedFile openstream(const std::string& path, Stream stream, int& error) = 0;
  // A second open of standard input (0) or standard output (1), at a
  // descriptor above the standard ones. nullptr with the system's error
  // (EMFILE when none is left, EBADF where the stream is closed).
  virtual OwnedFile openstandard(int stream, int& error) = 0;

  // What the file `name` is, links followed. False with the system's error
  // (ENOENT, EACCES, ELOOP).
  virtual bool stat(File* at, const std::string& name, FileInfo& info, int& error) = 0;
  // By host path: the file it names (links followed) and its own entry.
  // False with the error of the entry, or of the link's target when the
  // entry is a link that leads nowhere.
  virtual bool statpath(const std::string& path, FileInfo& info, EntryInfo& entry, int& error) = 0;
  // The text of the symbolic link `name`, as the link holds it. False with
  // EINVAL when it is no link, or the system's error.
  virtual bool linktarget(File* at, const std::string& name, std::string& target, int& error) = 0;
  // The mode, owner and group of the file `name` (links followed). False
  // with the system's error.
  virtual bool ownership(File* at, const std::string& name, Ownership& ownership, int& error) = 0;
  // The path made absolute, its links, "." and ".." resolved; "" with the
  // system's error when that fails (ENOENT for a missing component).
  virtual std::string realpath(const std::string& path, int& error) = 0;

  // Takes the entry `name` away from its directory (never a directory).
  // False with the system's error (ENOENT, EACCES, EPERM, EISDIR).
  virtual bool unlink(File* at, const std::string& name, int& error) = 0;
  // Renames `from` to `to`, both in the directory `at`, replacing `to`
  // whole. False with the system's error (EACCES, EPERM of a sticky
  // directory, EXDEV, EISDIR).
  virtual bool rename(File* at, const std::string& from, const std::string& to, int& error) = 0;
  // Gives the file `from` a second name (a hard link) `to`, in the directory
  // `at`. False with the system's error (EEXIST, EPERM where the file system
  // has no hard links, EMLINK).
  virtual bool link(File* at, const std::string& from, const std::string& to, int& error) = 0;
  // Whether this process could take away the entry `name` of the directory,
  // or one it makes there itself when `name` is empty: not in a directory
  // that is append-only or immutable, nor another user's file in a sticky
  // directory of another user. True where that cannot be told.
  virtual bool removable(File* directory, const std::string& name) = 0;

  // Notes the temporary file `name` of the directory `at` as one that a
  // signal ending the process must remove. The note's number, or -1 when no
  // memory is left for one (the name is then left behind by a signal).
  virtual int noteleftover(File* at, const std::string& name) = 0;
  // Forgets a note of noteleftover (a -1 is ignored): the file is in place,
  // or removed.
  virtual void forgetleftover(int note) = 0;
};

}  // namespace corvane::host
