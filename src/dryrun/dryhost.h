// The dry host: a table that a run can be made on without changing anything
// on disk, for the check of a script. It is copy-on-write over the real
// file system, held in memory:
// - reads, listings and file information come from the real files, unless
//   the run has changed them;
// - files that the run creates, truncates, writes, renames or deletes live in
//   the overlay, and later reads, listings and lookups see them, through a
//   symbolic link too;
// - nothing on disk is opened for writing, created, renamed, deleted or
//   locked: the lock is checked, not taken;
// - the console and standard error are not written;
// - devices and other special files get the answer the run would get,
//   without an open that could block or act;
// - a failure the real system would give at an open or a write is given
//   where it can be known in advance (permissions, a read-only mount, an
//   immutable file, a running program, the file-size limit). Free space
//   cannot be known: writes are taken whole.
// It stands on the abstract table, not on one that forwards: every call is
// decided here, and a call added to the table does not build until it is,
// so that none reaches the real disk during a check unnoticed. Those that
// only read or ask (the clock, the environment) go to the real table by
// name.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "host/system.h"

namespace corvane::dryrun {

// The host's table and what its calls take and give.
using host::Access;
using host::Date;
using host::EntryInfo;
using host::FileInfo;
using host::kAtPosition;
using host::kAtWorkingDirectory;
using host::kWaitForever;
using host::LockResult;
using host::OpenMode;
using host::Ownership;
using host::Stream;
using host::System;

class DrySystem final : public System {
 public:
  // Over the real table.
  explicit DrySystem(System& real);
  ~DrySystem() override;
  DrySystem(const DrySystem&) = delete;
  DrySystem& operator=(const DrySystem&) = delete;

  // Told, as the run goes, of what cannot be foretold: the words for it, and
  // whether it is a warning (the content of a device, a FIFO or standard
  // input, on which how the run ends depends) or a note (another run's lock,
  // which a run would wait for; the bytes of a random device, which the check
  // makes up). Each is told once.
  using Teller = std::function<void(const std::string& words, bool warning)>;
  void onunforeseeable(Teller tell) { tell_ = std::move(tell); }

  // The bytes the run has written to files, for the note on free space.
  uint64_t byteswritten() const { return written_; }

  // Directories and files, through the overlay.
  int opendirectory(int at, const std::string& name, int& error) override;
  bool listdirectory(int directory, std::vector<std::string>& names, int& error) override;
  int openfile(int at, const std::string& name, const OpenMode& mode, int& error) override;
  int duplicate(int fd, int& error) override;
  bool stat(int at, const std::string& name, FileInfo& info, int& error) override;
  bool statpath(const std::string& path, FileInfo& info, EntryInfo& entry, int& error) override;
  bool linktarget(int at, const std::string& name, std::string& target, int& error) override;
  long read(int fd, void* buffer, size_t size, uint64_t offset, int& error) override;
  long write(int fd, const void* buffer, size_t size, uint64_t offset, int& error) override;
  bool truncatetozero(int fd, int& error) override;
  void leaveaccesstime(int fd) override;
  bool close(int fd, int& error) override;
  bool unlink(int at, const std::string& name, int& error) override;

  bool ownership(int at, const std::string& name, Ownership& ownership, int& error) override;
  bool takeownership(int fd, const Ownership& ownership, int& error) override;
  bool rename(int at, const std::string& from, const std::string& to, int& error) override;
  std::string pathof(int fd) override;
  int noteleftover(int at, const std::string& name) override;
  void forgetleftover(int note) override;
  bool sync(int fd, int& error) override;
  bool syncdirectory(int directory, int& error) override;
  bool link(int at, const std::string& from, const std::string& to, int& error) override;
  bool removable(int directory, const std::string& name) override;

  int openlock(int at, const std::string& name, int& error) override;
  LockResult lock(int fd, int waitseconds, int& error) override;
  int openstream(const std::string& path, Stream stream, int& error) override;

  // The surroundings: the real ones, read (the working directory changes
  // only where the run's -C would change it, before any file is written).
  std::string currentdirectory() override;
  bool changedirectory(const std::string& path, int& error) override;
  std::string realpath(const std::string& path, int& error) override;
  const char* environment(const char* name) override;
  int64_t clockseconds() override;
  Date localdate(int64_t seconds) override;
  Date utcdate(int64_t seconds) override;
  long processid() override;
  bool processalive(long pid) override;
  void* loadlibrary(const std::string& name, std::string& error) override;
  void* librarysymbol(void* library, const char* name, std::string& error) override;

  // The console is not written; the terminal is asked.
  bool isterminal(int fd) override;
  void writeconsole(std::string_view bytes) override;
  void writestandarderror(std::string_view text) override;
  void setcolourinforce(bool inforce) override;
  bool colourinforce() override;
  void pause(int milliseconds) override;
  void readkey() override;

  // The process is the checking one: its start, signals and reserve are
  // the real ones.
  void prepareprocess() override;
  void preparesignals() override;
  void releasereserve() override;
  void holdsignals(bool hold) override;
  bool signalheld() override;

  // What a file is in the dry run (public for the helpers of the files that
  // make it up; not for the callers of the table).
  struct Node;
  struct Handle;

 private:
  struct Place;
  Place placeof(int at, const std::string& name, int& error);
  Place followed(Place place, int& error);
  std::shared_ptr<Node> overlaid(const Place& place, bool& removed) const;
  std::string directorypath(const Place& place);
  int openexisting(const Place& place, const FileInfo& info, const OpenMode& mode, int& error);
  int opencreated(const Place& place, const OpenMode& mode, int& error);
  int openspecial(const Place& place, const FileInfo& info, const OpenMode& mode, int& error);
  int makehandle(std::shared_ptr<Node> node, const OpenMode& mode, int& error);
  Handle* handleof(int fd) {
    if (fd < 0 || static_cast<size_t>(fd) >= handles_.size()) return nullptr;
    return handles_[static_cast<size_t>(fd)].get();
  }
  bool refused(const Handle& handle, Access barred, uint64_t offset, int& error) const;
  // Out of the way of the reads of records.
  [[gnu::noinline]] long readnode(int fd, Handle& handle, void* buffer, size_t size,
                                  uint64_t offset, int& error);
  int opensource(const Node& node);
  std::shared_ptr<Node> changednode(const Place& place, const FileInfo& info, int& error);
  std::shared_ptr<Node> nodeat(const Place& place, int& error);
  uint64_t ownerof(const Place& place);
  void tell(const std::string& words, bool warning);

  System& real_;
  // The names that the run has created, renamed or removed, by directory.
  std::map<std::pair<std::pair<uint64_t, uint64_t>, std::string>, std::shared_ptr<Node>> entries_;
  // Real files that the run has opened for writing, by device and inode.
  std::map<std::pair<uint64_t, uint64_t>, std::shared_ptr<Node>> changed_;
  // The dry run's own handles, by number; the number is held by a real
  // read-only descriptor (of the file's content or of /dev/null) so that no
  // other handle can take it.
  std::vector<std::unique_ptr<Handle>> handles_;
  std::vector<bool> placeholders_;  // the numbers held for dry handles
  std::set<std::string> told_;
  Teller tell_;
  uint64_t filesizelimit_;  // of the process, in bytes
  uint64_t newinodes_ = 0;
  uint64_t written_ = 0;
  bool colour_ = false;
  std::minstd_rand random_;  // the bytes given for a random device
};

}  // namespace corvane::dryrun
