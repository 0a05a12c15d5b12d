// A host table that hands every call on to another one: the base of the
// tables that stand in front of another (the replacing of files, the tests'
// failures), each changing only the calls it is about.
#pragma once

#include "host/system.h"

namespace corvane::host {

class ForwardingSystem : public System {
 public:
  // Stands in front of `inner`, which must outlive it. Each call below hands
  // the call on unchanged, and fails as the inner table's does.
  explicit ForwardingSystem(System& inner) : inner_(inner) {}

  int opendirectory(int at, const std::string& name, int& error) override {
    return inner_.opendirectory(at, name, error);
  }
  bool listdirectory(int directory, std::vector<std::string>& names, int& error) override {
    return inner_.listdirectory(directory, names, error);
  }
  int openfile(int at, const std::string& name, const OpenMode& mode, int& error) override {
    return inner_.openfile(at, name, mode, error);
  }
  int duplicate(int fd, int& error) override { return inner_.duplicate(fd, error); }
  bool stat(int at, const std::string& name, FileInfo& info, int& error) override {
    return inner_.stat(at, name, info, error);
  }
  bool statpath(const std::string& path, FileInfo& info, EntryInfo& entry, int& error) override {
    return inner_.statpath(path, info, entry, error);
  }
  bool linktarget(int at, const std::string& name, std::string& target, int& error) override {
    return inner_.linktarget(at, name, target, error);
  }
  long read(int fd, void* buffer, size_t size, uint64_t offset, int& error) override {
    return inner_.read(fd, buffer, size, offset, error);
  }
  long write(int fd, const void* buffer, size_t size, uint64_t offset, int& error) override {
    return inner_.write(fd, buffer, size, offset, error);
  }
  bool truncatetozero(int fd, int& error) override { return inner_.truncatetozero(fd, error); }
  void leaveaccesstime(int fd) override { inner_.leaveaccesstime(fd); }
  bool close(int fd, int& error) override { return inner_.close(fd, error); }
  bool unlink(int at, const std::string& name, int& error) override {
    return inner_.unlink(at, name, error);
  }

  bool ownership(int at, const std::string& name, Ownership& ownership, int& error) override {
    return inner_.ownership(at, name, ownership, error);
  }
  bool takeownership(int fd, const Ownership& ownership, int& error) override {
    return inner_.takeownership(fd, ownership, error);
  }
  bool rename(int at, const std::string& from, const std::string& to, int& error) override {
    return inner_.rename(at, from, to, error);
  }
  std::string pathof(int fd) override { return inner_.pathof(fd); }
  int noteleftover(int at, const std::string& name) override {
    return inner_.noteleftover(at, name);
  }
  void forgetleftover(int note) override { inner_.forgetleftover(note); }
  bool sync(int fd, int& error) override { return inner_.sync(fd, error); }
  bool syncdirectory(int directory, int& error) override {
    return inner_.syncdirectory(directory, error);
  }
  bool link(int at, const std::string& from, const std::string& to, int& error) override {
    return inner_.link(at, from, to, error);
  }
  bool removable(int directory, const std::string& name) override {
    return inner_.removable(directory, name);
  }

  int openlock(int at, const std::string& name, int& error) override {
    return inner_.openlock(at, name, error);
  }
  LockResult lock(int fd, int waitseconds, int& error) override {
    return inner_.lock(fd, waitseconds, error);
  }

  int openstream(const std::string& path, Stream stream, int& error) override {
    return inner_.openstream(path, stream, error);
  }

  std::string currentdirectory() override { return inner_.currentdirectory(); }
  bool changedirectory(const std::string& path, int& error) override {
    return inner_.changedirectory(path, error);
  }
  std::string realpath(const std::string& path, int& error) override {
    return inner_.realpath(path, error);
  }
  const char* environment(const char* name) override { return inner_.environment(name); }
  int64_t clockseconds() override { return inner_.clockseconds(); }
  Date localdate(int64_t seconds) override { return inner_.localdate(seconds); }
  Date utcdate(int64_t seconds) override { return inner_.utcdate(seconds); }
  void* loadlibrary(const std::string& name, std::string& error) override {
    return inner_.loadlibrary(name, error);
  }
  void* librarysymbol(void* library, const char* name, std::string& error) override {
    return inner_.librarysymbol(library, name, error);
  }
  long processid() override { return inner_.processid(); }
  bool processalive(long pid) override { return inner_.processalive(pid); }

  bool isterminal(int fd) override { return inner_.isterminal(fd); }
  void writeconsole(std::string_view bytes) override { inner_.writeconsole(bytes); }
  void writestandarderror(std::string_view text) override { inner_.writestandarderror(text); }
  void setcolourinforce(bool inforce) override { inner_.setcolourinforce(inforce); }
  bool colourinforce() override { return inner_.colourinforce(); }
  void pause(int milliseconds) override { inner_.pause(milliseconds); }
  void readkey() override { inner_.readkey(); }

  void prepareprocess() override { inner_.prepareprocess(); }
  void preparesignals() override { inner_.preparesignals(); }
  void releasereserve() override { inner_.releasereserve(); }
  void holdsignals(bool hold) override { inner_.holdsignals(hold); }
  bool signalheld() override { return inner_.signalheld(); }

 protected:
  System& inner_;  // the table the calls are handed on to
};

}  // namespace corvane::host
