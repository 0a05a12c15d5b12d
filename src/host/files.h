// The thin layer over the operating system: every file-system call of the
// program goes through here and nowhere else. Calls report failure by
// returning false or -1 with the system's error number in `error`; turning
// that into the program's error numbers is the caller's job (hosterrors.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace corvane::host {

struct FileInfo {
  bool regular = false;
  bool directory = false;
  bool chardevice = false;
  bool ownerwritable = false;  // the owner-write permission bit
  uint64_t size = 0;
  uint64_t device = 0;
  uint64_t inode = 0;
  uint64_t links = 0;  // the directory entries (hard links) that name the file
  // The last change of its content, in seconds since 1970.
  int64_t modified = 0;
};

enum class Access { read, write, readwrite };

// A test seam in front of the system calls: when a hook is set, every call
// first asks it for an error number to fail with (0 lets the call run). It is
// how failures that no real mechanism produces here (EIO, ENOMEDIUM...) are
// exercised; the program itself never sets it.
enum class Call { open, read, write, truncate, close, unlink, stat, list };
using FaultHook = int (*)(Call call);
void setfaulthook(FaultHook hook);

// The working directory, as the directory of the calls below that take one,
// and the longest path that the system takes in one call.
constexpr int kAtWorkingDirectory = -100;
constexpr size_t kLongestPath = 4095;

// Directories.
int opendirectory(const std::string& path, int& error);
int opendirectoryat(int dirfd, const std::string& name, int& error);
bool listdirectory(int dirfd, std::vector<std::string>& names, int& error);

// Files. Opening never truncates and never blocks on a FIFO; create means
// O_CREAT|O_EXCL.
int openat(int dirfd, const std::string& name, Access access, bool create, int& error);
// As openat, but a symbolic link as the last component fails with ELOOP
// instead of being followed.
int openatnofollow(int dirfd, const std::string& name, Access access, bool create, int& error);
bool statat(int dirfd, const std::string& name, FileInfo& info, int& error);
bool statfd(int fd, FileInfo& info, int& error);

// By host path, for the check of a script, which opens nothing it would
// write: the file a path names (links followed) with the entry's own kind
// and hard-link count, and whether the process may access it so (0, or the
// system's error number; root passes the permission bits).
struct EntryInfo {
  bool symlink = false;
  uint64_t links = 0;
};
bool statpath(const std::string& path, FileInfo& info, EntryInfo& entry, int& error);
int accesserror(const std::string& path, Access access);
int duplicate(int fd, int& error);

// Transfers: one system call each (EINTR retried); the count may be short.
long readbytes(int fd, void* buffer, size_t size, int& error);
long readat(int fd, void* buffer, size_t size, uint64_t offset, int& error);
// As readat, for the read of every record: nothing is kept alive across the
// call, so its result is not looked at here, and a failure, EINTR too,
// returns -1. The caller then passes the same arguments to readonceagain,
// out of the way of whole reads: the read is made again while a signal was
// what stopped it. Either leaves the number of a failure for lasterror(),
// to be asked before any other call.
long readonce(int fd, void* buffer, size_t size, uint64_t offset);
long readonceagain(int fd, void* buffer, size_t size, uint64_t offset);
int lasterror();
long writebytes(int fd, const void* buffer, size_t size, int& error);
long writeat(int fd, const void* buffer, size_t size, uint64_t offset, int& error);
bool truncatetozero(int fd, int& error);
// Reads through the descriptor stop updating the file's access time where
// the system allows it (the process owns the file); elsewhere nothing
// changes, silently.
void leaveaccesstime(int fd);
bool closefd(int fd, int& error);  // never retried
// Closes where a failure cannot matter: nothing was written through the
// descriptor, or a failure is already being reported.
void closequietly(int fd);
bool unlinkat(int dirfd, const std::string& name, int& error);

// Owns an open descriptor and closes it quietly when it goes, on every path;
// close() is the way to learn whether closing worked.
class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() { reset(); }
  Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Gives the descriptor up to the caller, who then owns it.
  int release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }
  // Closes quietly what is held, then holds fd.
  void reset(int fd = -1) {
    if (fd_ >= 0) closequietly(fd_);
    fd_ = fd;
  }
  // Closes now; false with the system's error number (the descriptor is gone
  // either way).
  bool close(int& error) { return closefd(release(), error); }

 private:
  int fd_ = -1;
};

// The process's surroundings.
std::string currentdirectory();                   // "" when unknown
std::string realpathof(const std::string& path);  // "" when it fails
const char* environment(const char* name);        // nullptr when unset

struct Date {
  int year = 0, month = 0, day = 0;
};
// The clock in whole seconds, read afresh at every call, and the local date
// at such a second.
int64_t clockseconds();
Date localdate(int64_t seconds);

}  // namespace corvane::host
