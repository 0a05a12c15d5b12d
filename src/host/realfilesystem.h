// The real operating system behind the table: POSIX calls, with EINTR
// retried (except on close). Its calls are defined in the host files by
// what they touch: files and directories, the surroundings, locks, the
// replacing of files, leftovers, streams, the terminal, the process and its
// memory reserve.
#pragma once

#include "host/system.h"

namespace corvane::host {

class RealSystem final : public System {
 public:
  // Each call does what its declaration in System says. Directories, files
  // and transfers: files.cpp.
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

  // The replacing of files: replace.cpp; the notes of leftovers: leftovers.cpp.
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

  // Locks: lock.cpp.
  int openlock(int at, const std::string& name, int& error) override;
  LockResult lock(int fd, int waitseconds, int& error) override;

  // Streams by Linux path: stream.cpp.
  int openstream(const std::string& path, Stream stream, int& error) override;

  // The surroundings: surroundings.cpp (processalive: process.cpp).
  std::string currentdirectory() override;
  bool changedirectory(const std::string& path, int& error) override;
  std::string realpath(const std::string& path, int& error) override;
  const char* environment(const char* name) override;
  int64_t clockseconds() override;
  Date localdate(int64_t seconds) override;
  Date utcdate(int64_t seconds) override;
  long processid() override;
  bool processalive(long pid) override;

  // Shared libraries: library.cpp.
  void* loadlibrary(const std::string& name, std::string& error) override;
  void* librarysymbol(void* library, const char* name, std::string& error) override;

  // The console and the terminal: terminal.cpp.
  bool isterminal(int fd) override;
  void writeconsole(std::string_view bytes) override;
  void writestandarderror(std::string_view text) override;
  void setcolourinforce(bool inforce) override;
  bool colourinforce() override;
  void pause(int milliseconds) override;
  void readkey() override;

  // The process: process.cpp; the signals: terminal.cpp; the memory
  // reserve: memoryreserve.cpp.
  void prepareprocess() override;
  void preparesignals() override;
  void releasereserve() override;
  void holdsignals(bool hold) override;
  bool signalheld() override;
};

}  // namespace corvane::host
