// The table through which every call of the three programs reaches the
// operating system: files and directories, locks, the replacing of files,
// streams, the process's surroundings, the console and the terminal, the
// signals and memory. RealSystem is its one production implementation; a
// dry run sets another in its place, and tests wrap the real one to make
// calls fail as no real mechanism can.
//
// Calls report failure by returning false or -1 with the system's error
// number in `error`; turning that into the program's error numbers is the
// caller's job (io/hosterrors.h). Handles are descriptors of the table that
// made them: only its own calls take them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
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

// The working directory as the directory of the calls that take one, the
// offset of a transfer that goes on where the handle stands, and the longest
// path that the system takes in one call.
constexpr int kAtWorkingDirectory = -100;
constexpr uint64_t kAtPosition = UINT64_MAX;
constexpr size_t kLongestPath = 4095;

class System {
 public:
  virtual ~System() = default;

  // Directories: a handle that names one (searched, not read: a directory of
  // mode 711 will do), and the names of its entries.
  virtual int opendirectory(int at, const std::string& name, int& error) = 0;
  virtual bool listdirectory(int directory, std::vector<std::string>& names, int& error) = 0;

  // Files. stat of an empty name describes the handle `at` itself.
  virtual int openfile(int at, const std::string& name, const OpenMode& mode, int& error) = 0;
  virtual int duplicate(int fd, int& error) = 0;
  virtual bool stat(int at, const std::string& name, FileInfo& info, int& error) = 0;
  // By host path: the file it names (links followed) and its own entry.
  virtual bool statpath(const std::string& path, FileInfo& info, EntryInfo& entry, int& error) = 0;
  // The text of the symbolic link `name` in the directory `at`, as the link
  // holds it; false with the system's error number when it is no link.
  virtual bool linktarget(int at, const std::string& name, std::string& target, int& error) = 0;

  // Transfers: one system call each (EINTR retried); the count may be short.
  virtual long read(int fd, void* buffer, size_t size, uint64_t offset, int& error) = 0;
  virtual long write(int fd, const void* buffer, size_t size, uint64_t offset, int& error) = 0;
  virtual bool truncatetozero(int fd, int& error) = 0;
  // Reads through the handle stop updating the file's access time where the
  // system allows it (the process owns the file); elsewhere nothing changes.
  virtual void leaveaccesstime(int fd) = 0;
  // Never retried: the handle is gone either way.
  virtual bool close(int fd, int& error) = 0;
  virtual bool unlink(int at, const std::string& name, int& error) = 0;

  // Putting a file written under a temporary name in the place of another:
  // the target's mode, owner and group (of the handle `at` itself for an
  // empty name), taken over (the owner and group only as root), the rename
  // within one directory, the path a handle's file is known by now ("" when
  // unknown), and the temporary files that a signal ending the process must
  // remove (a note, or -1 when no memory is left for one).
  virtual bool ownership(int at, const std::string& name, Ownership& ownership, int& error) = 0;
  virtual bool takeownership(int fd, const Ownership& ownership, int& error) = 0;
  virtual bool rename(int at, const std::string& from, const std::string& to, int& error) = 0;
  virtual std::string pathof(int fd) = 0;
  virtual int noteleftover(int at, const std::string& name) = 0;
  virtual void forgetleftover(int note) = 0;

  // Making a replacement durable and undoable: a file's data forced to the
  // disk, a directory's entries forced to the disk (by a handle of the
  // directory, a searched one will do), and a second name (a hard link) for
  // a file, within one directory.
  virtual bool sync(int fd, int& error) = 0;
  virtual bool syncdirectory(int directory, int& error) = 0;
  virtual bool link(int at, const std::string& from, const std::string& to, int& error) = 0;
  // Whether this process could take away the entry `name` of the directory,
  // or one it makes there itself when `name` is empty: not in a directory
  // that is append-only or immutable, nor another user's file in a sticky
  // directory of another user. True where that cannot be told.
  virtual bool removable(int directory, const std::string& name) = 0;

  // Advisory locks among runs: a directory or a regular file opened to be
  // locked (links followed; anything else is refused with ENOTSUP, unopened),
  // and its exclusive lock, which ends with the handle; a lock held elsewhere
  // is waited for `waitseconds` (or until it is let go, kWaitForever), and is
  // busy when it is still held then.
  virtual int openlock(int at, const std::string& name, int& error) = 0;
  virtual LockResult lock(int fd, int waitseconds, int& error) = 0;

  // A file by its Linux path, for the companions.
  virtual int openstream(const std::string& path, Stream stream, int& error) = 0;

  // The process's surroundings: the working directory ("" when unknown), a
  // path made absolute with its links, "." and ".." resolved ("" with the
  // system's error number when that fails), the environment
  // (nullptr when unset), the clock in whole seconds and the local date at
  // such a second, the process's number.
  virtual std::string currentdirectory() = 0;
  virtual bool changedirectory(const std::string& path, int& error) = 0;
  virtual std::string realpath(const std::string& path, int& error) = 0;
  virtual const char* environment(const char* name) = 0;
  virtual int64_t clockseconds() = 0;
  virtual Date localdate(int64_t seconds) = 0;
  // The date in Coordinated Universal Time, for dates that must not depend
  // on the machine's time zone (a reproducible build's time stamp).
  virtual Date utcdate(int64_t seconds) = 0;
  virtual long processid() = 0;
  // Whether a process of that number exists now (one of another user counts).
  virtual bool processalive(long pid) = 0;

  // Shared libraries loaded while the program runs, for work that only some
  // runs do (a library the program links is loaded by every run, used or
  // not): by name, where the dynamic linker looks, its symbols bound as they
  // are first called, and it stays loaded; nullptr with the loader's message.
  virtual void* loadlibrary(const std::string& name, std::string& error) = 0;
  virtual void* librarysymbol(void* library, const char* name, std::string& error) = 0;

  // The console and the operator's channel: writes to standard output and
  // to standard error whose failures are ignored (the console is for people,
  // and standard error is the last resort); whether an SGR colour is in
  // force on the terminal, so that the end of the process, however it comes,
  // can reset it; the key wait.
  virtual bool isterminal(int fd) = 0;
  virtual void writeconsole(std::string_view bytes) = 0;
  virtual void writestandarderror(std::string_view text) = 0;
  virtual void setcolourinforce(bool inforce) = 0;
  virtual bool colourinforce() = 0;
  virtual void pause(int milliseconds) = 0;
  // Discards typed-ahead input and reads one key from standard input without
  // echo, with the terminal's mode restored afterwards.
  virtual void readkey() = 0;

  // The process: its start (closed standard descriptors filled with
  // /dev/null, SIGPIPE and SIGXFSZ ignored so that their errors arrive as
  // error numbers); the signals that end or stop it during a run, which
  // must never leave the terminal raw or coloured; the memory reserve given
  // back when memory runs out.
  virtual void prepareprocess() = 0;
  virtual void preparesignals() = 0;
  virtual void releasereserve() = 0;
  // The signals that others send to end the process (not those of its own
  // faults) held back while files are put in place, and let through again;
  // whether one of them came while they were held, so that the work can be
  // undone before it ends the process.
  virtual void holdsignals(bool hold) = 0;
  virtual bool signalheld() = 0;
};

// The table in use: the real system unless another was put in its place.
// Inline, for the read of every record.
extern System* currentsystem;
inline System& system() { return *currentsystem; }
System& realsystem();

// Puts a table in place for the calls from now on (a dry run, a test);
// returns the one it replaces.
System& usesystem(System& table);

// A table in place for the life of the object; the one before it is put
// back at its end, on every path out.
class SystemInUse {
 public:
  explicit SystemInUse(System& table) : before_(usesystem(table)) {}
  ~SystemInUse() { usesystem(before_); }
  SystemInUse(const SystemInUse&) = delete;
  SystemInUse& operator=(const SystemInUse&) = delete;

 private:
  System& before_;
};

}  // namespace corvane::host
