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

  // Directories and files. Every call that takes `at` and a name resolves the
  // name from the directory handle `at` (or kAtWorkingDirectory), as openat.

  // A handle that names the directory `name`, for searching, not reading (a
  // directory of mode 711 will do). -1 with ENOENT for an empty name,
  // ENOTDIR for a file that is no directory, or the system's error.
  virtual int opendirectory(int at, const std::string& name, int& error) = 0;
  // The names of the directory's entries, "." and ".." left out, in the
  // order the system gives them. False with the system's error when the
  // directory may not be read (EACCES for a searched-only one).
  virtual bool listdirectory(int directory, std::vector<std::string>& names, int& error) = 0;
  // A handle of the file `name`, opened as `mode` says, never truncated and
  // never waiting for a FIFO's peer. -1 with ENOENT for an empty name,
  // EEXIST when it must be created but exists, ELOOP when nofollow meets a
  // link, ENXIO for a FIFO without a reader opened to write, or the
  // system's error.
  virtual int openfile(int at, const std::string& name, const OpenMode& mode, int& error) = 0;
  // A second handle of the same open file (one position, one status), at a
  // number above the standard descriptors. -1 with EMFILE when no handle is
  // left.
  virtual int duplicate(int fd, int& error) = 0;
  // What the file `name` is, links followed; of the handle `at` itself for
  // an empty name. False with the system's error (ENOENT, EACCES, ELOOP).
  virtual bool stat(int at, const std::string& name, FileInfo& info, int& error) = 0;
  // By host path: the file it names (links followed) and its own entry.
  // False with the error of the entry, or of the link's target when the
  // entry is a link that leads nowhere.
  virtual bool statpath(const std::string& path, FileInfo& info, EntryInfo& entry, int& error) = 0;
  // The text of the symbolic link `name` in the directory `at`, as the link
  // holds it. False with EINVAL when it is no link, or the system's error.
  virtual bool linktarget(int at, const std::string& name, std::string& target, int& error) = 0;

  // Reads up to `size` bytes at `offset` (or where the handle stands, for
  // kAtPosition): one system call, EINTR retried. The count, short at the
  // end of the file or of what a device has; 0 at the end; -1 with the
  // system's error (EISDIR, EIO).
  virtual long read(int fd, void* buffer, size_t size, uint64_t offset, int& error) = 0;
  // Writes up to `size` bytes at `offset` (or where the handle stands), one
  // system call, EINTR retried. The count, which may be short; -1 with the
  // system's error (ENOSPC, EFBIG past the size limit, EPIPE).
  virtual long write(int fd, const void* buffer, size_t size, uint64_t offset, int& error) = 0;
  // Empties the file of the handle. False with the system's error (EINVAL
  // for a handle not open for writing, EPERM for an append-only file).
  virtual bool truncatetozero(int fd, int& error) = 0;
  // Reads through the handle stop updating the file's access time where the
  // system allows it (the process owns the file); elsewhere nothing changes,
  // and nothing is reported.
  virtual void leaveaccesstime(int fd) = 0;
  // Closes the handle. Never retried: the handle is gone either way. False
  // with the system's error (EIO, ENOSPC of a write the system held back);
  // an interrupted close counts as done.
  virtual bool close(int fd, int& error) = 0;
  // Takes the entry `name` away from the directory `at` (never a directory).
  // False with the system's error (ENOENT, EACCES, EPERM, EISDIR).
  virtual bool unlink(int at, const std::string& name, int& error) = 0;

  // Putting a file written under a temporary name in the place of another.

  // The mode, owner and group of the file `name` (links followed), of the
  // handle `at` itself for an empty name. False with the system's error.
  virtual bool ownership(int at, const std::string& name, Ownership& ownership, int& error) = 0;
  // Gives the handle's file that owner and group (only as root; otherwise
  // they stay the process's), then that mode. False with the system's error
  // (EPERM) of the step that failed.
  virtual bool takeownership(int fd, const Ownership& ownership, int& error) = 0;
  // Renames `from` to `to`, both in the directory `at`, replacing `to`
  // whole. False with the system's error (EACCES, EPERM of a sticky
  // directory, EXDEV, EISDIR).
  virtual bool rename(int at, const std::string& from, const std::string& to, int& error) = 0;
  // The absolute path the handle's file is known by now; "" when it cannot
  // be told (the file is gone, or the path is longer than kLongestPath).
  virtual std::string pathof(int fd) = 0;
  // Notes the temporary file `name` of the directory `at` as one that a
  // signal ending the process must remove. The note's number, or -1 when no
  // memory is left for one (the name is then left behind by a signal).
  virtual int noteleftover(int at, const std::string& name) = 0;
  // Forgets a note of noteleftover (a -1 is ignored): the file is in place,
  // or removed.
  virtual void forgetleftover(int note) = 0;

  // Forces the handle's file data to the disk. False with the system's
  // error (EIO, ENOSPC; EINVAL where the file cannot be synced).
  virtual bool sync(int fd, int& error) = 0;
  // Forces the directory's entries to the disk; a searched-only handle will
  // do (the directory is opened for reading for it). False with the system's
  // error of that open or of the sync.
  virtual bool syncdirectory(int directory, int& error) = 0;
  // Gives the file `from` a second name (a hard link) `to`, in the directory
  // `at`. False with the system's error (EEXIST, EPERM where the file system
  // has no hard links, EMLINK).
  virtual bool link(int at, const std::string& from, const std::string& to, int& error) = 0;
  // Whether this process could take away the entry `name` of the directory,
  // or one it makes there itself when `name` is empty: not in a directory
  // that is append-only or immutable, nor another user's file in a sticky
  // directory of another user. True where that cannot be told.
  virtual bool removable(int directory, const std::string& name) = 0;

  // Advisory locks among runs.

  // A handle of the directory or regular file `name` (links followed),
  // opened to be locked. -1 with ENOTSUP for anything else, which is not
  // opened, or the system's error.
  virtual int openlock(int at, const std::string& name, int& error) = 0;
  // The exclusive lock of an openlock handle, which ends with the handle. A
  // lock held elsewhere is waited for `waitseconds` (0 not at all,
  // kWaitForever until it is let go): busy when it is still held then;
  // failed with the system's error otherwise (ENOLCK).
  virtual LockResult lock(int fd, int waitseconds, int& error) = 0;

  // A file by its Linux path, for the companions: read from the start,
  // written from empty (created when missing, mode 0666 less the umask), or
  // a temporary file in $TMPDIR (or /tmp) that no name leads to and that is
  // gone once closed. -1 with the system's error.
  virtual int openstream(const std::string& path, Stream stream, int& error) = 0;

  // The process's surroundings.

  // The working directory's absolute path; "" when it cannot be told (it
  // was removed, or it is out of reach).
  virtual std::string currentdirectory() = 0;
  // Makes `path` the working directory. False with the system's error
  // (ENOENT, ENOTDIR, EACCES).
  virtual bool changedirectory(const std::string& path, int& error) = 0;
  // The path made absolute, its links, "." and ".." resolved; "" with the
  // system's error when that fails (ENOENT for a missing component).
  virtual std::string realpath(const std::string& path, int& error) = 0;
  // The value of the environment variable; nullptr when it is unset.
  virtual const char* environment(const char* name) = 0;
  // The clock, in whole seconds since 1970.
  virtual int64_t clockseconds() = 0;
  // The local date at such a second, in the machine's time zone.
  virtual Date localdate(int64_t seconds) = 0;
  // The date in Coordinated Universal Time, for dates that must not depend
  // on the machine's time zone (a reproducible build's time stamp).
  virtual Date utcdate(int64_t seconds) = 0;
  // The process's number.
  virtual long processid() = 0;
  // Whether a process of that number exists now (one of another user
  // counts); false for a number of 0 or below.
  virtual bool processalive(long pid) = 0;

  // A shared library loaded while the program runs, for work that only some
  // runs do (a library the program links is loaded by every run, used or
  // not): by name, where the dynamic linker looks, its symbols bound as they
  // are first called; it stays loaded. nullptr with the loader's message.
  virtual void* loadlibrary(const std::string& name, std::string& error) = 0;
  // The address of the symbol `name` of a library loadlibrary gave; nullptr
  // with the loader's message when it has none.
  virtual void* librarysymbol(void* library, const char* name, std::string& error) = 0;

  // The console and the operator's channel.

  // Whether the handle is a terminal; false for anything else, a closed
  // handle included.
  virtual bool isterminal(int fd) = 0;
  // Writes the bytes to standard output whole (short writes and EINTR
  // continued); a failure is ignored: the console is for people.
  virtual void writeconsole(std::string_view bytes) = 0;
  // Writes the text to standard error whole; a failure is ignored: standard
  // error is the last resort.
  virtual void writestandarderror(std::string_view text) = 0;
  // Records whether an SGR colour is in force on the terminal, so that the
  // end of the process, however it comes, can reset it.
  virtual void setcolourinforce(bool inforce) = 0;
  // Whether setcolourinforce last said a colour is in force.
  virtual bool colourinforce() = 0;
  // Waits that many milliseconds, going on where a signal interrupts it.
  virtual void pause(int milliseconds) = 0;
  // Discards typed-ahead input and reads one key from standard input without
  // echo, with the terminal's mode restored afterwards. Returns at once
  // where standard input is no terminal; a failed read is not reported.
  virtual void readkey() = 0;

  // The process.

  // Its start: closed standard descriptors filled with /dev/null, SIGPIPE
  // and SIGXFSZ ignored so that their errors arrive as error numbers.
  virtual void prepareprocess() = 0;
  // Takes over the signals that end or stop the process during a run, so
  // that none leaves the terminal raw or coloured, nor the temporary files
  // noted by noteleftover behind.
  virtual void preparesignals() = 0;
  // Gives the memory reserve back to the system, once, when memory runs
  // out, so that the ending can still allocate its few small blocks.
  virtual void releasereserve() = 0;
  // Holds back (or lets through again) the signals that others send to end
  // the process (not those of its own faults), while files are put in place.
  virtual void holdsignals(bool hold) = 0;
  // Whether one of those signals came while they were held, so that the work
  // can be undone before it ends the process; an ignored one does not count.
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
