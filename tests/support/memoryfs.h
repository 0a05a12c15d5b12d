// A host that keeps a file system in memory, for fast unit tests of
// io/ (as ninja's VirtualFileSystem in its test.h): directories, regular
// files (bytes, mode, owner, device and inode, link count), symbolic links
// and hard links, each call answered with the error number the kernel gives,
// and a record of the calls served (what was read, made, renamed, removed,
// synced); its open files are objects that hold their inode and position.
// A call it has no model for fails the test and returns ENOSYS; it
// never reaches the real system. The process is the owner of every file and
// not root: permissions are the owner's bits, and mode, owner and group are
// all it models of them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "host/host.h"

namespace corvane::testing {

// What ends the process when a signal that came while held is let through.
struct EndedBySignal {};

// A member that stays with its object: a copy of the object starts with a
// fresh one, and an assignment keeps the one it has.
template <typename T>
struct OwnPart {
  T value{};
  OwnPart() = default;
  OwnPart(const OwnPart&) {}
  OwnPart& operator=(const OwnPart&) { return *this; }
};

// The four interfaces of a host in one: a copy is a second file system with
// the same tree and record, and none of the files open in the first.
class MemoryFileSystem : public host::FileSystem,
                         public host::Locks,
                         public host::Console,
                         public host::Surroundings {
 public:
  static constexpr uint64_t kDevice = 0x6d66;  // the device of every file
  static constexpr long kProcessId = 4242;

  MemoryFileSystem();
  // Its files still open answer EBADF from then on.
  ~MemoryFileSystem() override;
  MemoryFileSystem(const MemoryFileSystem&) = default;
  MemoryFileSystem& operator=(const MemoryFileSystem&) = default;

  // The host it is, for code that is given one.
  host::Host& host();

  // Setting up, by absolute path: the parent directories must exist. A
  // failure fails the test.
  void makedirectory(const std::string& path, unsigned mode = 0755);
  void makefile(const std::string& path, std::string_view bytes, unsigned mode = 0644);
  void makesymlink(const std::string& path, const std::string& target);
  void makehardlink(const std::string& existing, const std::string& path);
  void setenvironment(const std::string& name, const std::string& value);
  void setworkingdirectory(const std::string& path);

  // Looking, by absolute path, links followed; nothing is recorded.
  bool exists(const std::string& path) const;
  std::string contents(const std::string& path) const;  // fails the test when missing
  host::FileInfo info(const std::string& path) const;   // fails the test when missing
  unsigned mode(const std::string& path) const;
  // A directory's names, in byte order.
  std::vector<std::string> names(const std::string& directory) const;

  // The calls served, one a line ("rename /d/a /d/b"), in order: those of
  // the given kinds (the first word), or all of them.
  std::vector<std::string> calls(std::initializer_list<std::string_view> kinds = {}) const;
  void forgetcalls() { calls_.clear(); }
  // The files still open, and the notes of leftovers not forgotten.
  size_t openhandles() const { return open_.value.size(); }
  size_t leftovernotes() const { return leftovers_.size(); }
  // A signal that ends the process comes while signals are held next: it is
  // let through, and EndedBySignal thrown, when they are let go; unless
  // `ends` is false: a handler that returns, and the run goes on.
  void signalwhileheld(bool ends = true) {
    signalcoming_ = true;
    signalends_ = ends;
  }

  // Files and directories.
  host::OwnedFile opendirectory(host::File* at, const std::string& name, int& error) override;
  host::OwnedFile openfile(host::File* at, const std::string& name, const host::OpenMode& mode,
                           int& error) override;
  host::OwnedFile openstream(const std::string& path, host::Stream stream, int& error) override;
  host::OwnedFile openstandard(int stream, int& error) override;
  bool stat(host::File* at, const std::string& name, host::FileInfo& info, int& error) override;
  bool statpath(const std::string& path, host::FileInfo& info, host::EntryInfo& entry,
                int& error) override;
  bool linktarget(host::File* at, const std::string& name, std::string& target,
                  int& error) override;
  bool ownership(host::File* at, const std::string& name, host::Ownership& ownership,
                 int& error) override;
  std::string realpath(const std::string& path, int& error) override;
  bool unlink(host::File* at, const std::string& name, int& error) override;
  bool rename(host::File* at, const std::string& from, const std::string& to, int& error) override;
  bool link(host::File* at, const std::string& from, const std::string& to, int& error) override;
  bool removable(host::File* directory, const std::string& name) override;
  int noteleftover(host::File* at, const std::string& name) override;
  void forgetleftover(int note) override;

  // Locks (memoryfslocks.cpp).
  host::OwnedFile openlock(host::File* at, const std::string& name, int& error) override;
  bool processalive(long pid) override { return pid == kProcessId; }

  // The console (memoryfsprocess.cpp).
  bool isterminal(int stream) override;
  bool writeconsole(std::string_view bytes, int&) override {
    console_ += bytes;
    return true;
  }
  void writestandarderror(std::string_view text) override { standarderror_ += text; }
  void setcolourinforce(bool inforce) override;
  bool colourinforce() override;
  void pause(int milliseconds) override;
  void readkey() override;

  // The surroundings (memoryfsprocess.cpp).
  std::string currentdirectory() override;
  bool changedirectory(const std::string& path, int& error) override;
  const char* environment(const char* name) override;
  int64_t clockseconds() override;
  host::Date localdate(int64_t seconds) override;
  host::Date utcdate(int64_t seconds) override;
  long processid() override { return kProcessId; }
  void* loadlibrary(const std::string& name, std::string& error) override;
  void* librarysymbol(void* library, const char* name, std::string& error) override;
  void prepareprocess() override;
  void preparesignals() override;
  void releasereserve() override;
  void holdsignals(bool hold) override;
  bool signalheld() override { return held_ && signalcoming_; }

 private:
  class MemoryFile;
  friend class MemoryFile;

  enum class Kind { directory, regular, symlink };
  struct Node {
    Kind kind = Kind::regular;
    std::string bytes;  // a regular file's content, a symbolic link's text
    unsigned mode = 0;
    uint64_t user = 1000;
    uint64_t group = 1000;
    uint64_t links = 1;
    int64_t modified = 0;
    std::map<std::string, uint64_t> entries;  // a directory's: name to inode
    uint64_t parent = 0;                      // a directory's one parent and name
    std::string name;
  };
  // What an open file holds.
  struct Handle {
    uint64_t inode = 0;
    bool readable = false;
    bool writable = false;
    bool path = false;  // a directory's or a lock's: searched, never read nor written
    uint64_t position = 0;
    std::string opened;  // the absolute path it was opened by
  };
  // Where a path leads: the directory that holds its last entry, the entry's
  // name there and its inode (0 when missing).
  struct Place {
    uint64_t directory = 0;
    std::string name;
    uint64_t inode = 0;
  };

  // The calls on an open file (MemoryFile hands them here).
  long read(Handle& held, void* buffer, size_t size, uint64_t offset, int& error);
  long write(Handle& held, const void* buffer, size_t size, uint64_t offset, int& error);
  bool truncatetozero(Handle& held, int& error);
  bool takeownership(Handle& held, const host::Ownership& ownership, int& error);
  std::string pathof(const Handle& held) const;
  bool sync(Handle& held, int& error);
  bool list(Handle& held, std::vector<std::string>& names, int& error);
  bool syncdirectory(Handle& held, int& error);
  host::LockResult lock(Handle& held, int& error);  // memoryfslocks.cpp
  void close(Handle& held);

  // The walk of a path from the directory `at`, links followed on the way
  // and, when `followlast`, in the last component too.
  bool lookup(host::File* at, const std::string& path, bool followlast, Place& place,
              int& error) const;
  bool lookup(const std::string& path, bool followlast, Place& place) const;
  bool startof(host::File* at, const std::string& path, uint64_t& start, int& error) const;
  Node* node(uint64_t inode);
  const Node* node(uint64_t inode) const;
  // The open file of this file system that `at` is (or that a file system
  // in front of it wrapped in `at`); nullptr with EBADF for any other.
  const Handle* handle(host::File* at, int& error) const;
  // The inode a call by (at, name) is about: the file's own for an empty
  // name, else the name's, links followed.
  bool inodeof(host::File* at, const std::string& name, uint64_t& inode, int& error);
  std::string directorypath(uint64_t inode) const;
  std::string pathat(const Place& place) const;
  uint64_t add(uint64_t directory, const std::string& name, Node made);
  void take(uint64_t directory, const std::string& name);
  host::OwnedFile openhandle(Handle made);
  bool writabledirectory(uint64_t directory, int& error) const;
  void record(std::string_view kind, const std::string& what);
  host::FileInfo infoof(uint64_t inode) const;
  // Fails the test: a call with no model here.
  void unmodelled(const char* call) const;
  host::OwnedFile unmodelled(const char* call, int& error) const;
  // A missing entry in a directory that exists, for the setting up.
  bool freeplace(const std::string& path, Place& place);

  std::map<uint64_t, Node> nodes_;
  uint64_t nextinode_ = 2;
  uint64_t root_ = 0;
  std::string workingdirectory_ = "/";
  std::map<std::string, std::string> environment_;
  std::map<int, std::string> leftovers_;
  int nextleftover_ = 0;
  std::vector<std::string> calls_;
  std::string console_;
  std::string standarderror_;
  bool held_ = false;
  bool signalcoming_ = false;
  bool signalends_ = true;
  OwnPart<std::set<MemoryFile*>> open_;      // the files open, which stay with this one
  OwnPart<std::optional<host::Host>> host_;  // the host of this one, made when first asked
};

// Closes every channel still open, each through the host it was opened on,
// whatever the closing reports.
void closechannels();

// While a test runs on a host of its own: the working directory's kept
// handle is let go when it is made, and at its end the channels still open
// and that handle are closed, on every path, before the host they were
// opened on goes.
class ChannelsClosedAtEnd {
 public:
  ChannelsClosedAtEnd();
  ~ChannelsClosedAtEnd();
  ChannelsClosedAtEnd(const ChannelsClosedAtEnd&) = delete;
  ChannelsClosedAtEnd& operator=(const ChannelsClosedAtEnd&) = delete;
};

}  // namespace corvane::testing
