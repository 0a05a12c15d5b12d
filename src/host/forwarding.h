// Files and file systems that hand every call on to another one: the base
// of those that stand in front of another (the replacing of files, standard
// input given to the check, the tests' failures), each changing only the
// calls it is about. A forwarding file system's opens give the inner one's
// files as they are; one that changes what a file does wraps them in a
// ForwardingFile.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/filesystem.h"

namespace corvane::host {

// Stands in front of the file `inner`, which it owns. Each call hands the
// call on unchanged, and fails as the inner file's does.
class ForwardingFile : public File {
 public:
  explicit ForwardingFile(OwnedFile inner) : inner_(std::move(inner)) {}

  long read(void* buffer, size_t size, uint64_t offset, int& error) override {
    return inner_->read(buffer, size, offset, error);
  }
  long write(const void* buffer, size_t size, uint64_t offset, int& error) override {
    return inner_->write(buffer, size, offset, error);
  }
  bool truncatetozero(int& error) override { return inner_->truncatetozero(error); }
  void leaveaccesstime() override { inner_->leaveaccesstime(); }
  bool stat(FileInfo& info, int& error) override { return inner_->stat(info, error); }
  bool ownership(Ownership& ownership, int& error) override {
    return inner_->ownership(ownership, error);
  }
  bool takeownership(const Ownership& ownership, int& error) override {
    return inner_->takeownership(ownership, error);
  }
  std::string path() override { return inner_->path(); }
  bool sync(int& error) override { return inner_->sync(error); }
  OwnedFile duplicate(int& error) override { return inner_->duplicate(error); }
  bool isterminal() override { return inner_->isterminal(); }
  bool list(std::vector<std::string>& names, int& error) override {
    return inner_->list(names, error);
  }
  bool syncdirectory(int& error) override { return inner_->syncdirectory(error); }
  LockResult lock(int waitseconds, int& error) override { return inner_->lock(waitseconds, error); }
  bool close(int& error) override { return inner_->close(error); }

  // The file handed on to.
  File& inner() { return *inner_; }

 protected:
  OwnedFile inner_;
};

// The file under every ForwardingFile that wraps `at`, for one that stands
// below all the hosts in front of it; kAtWorkingDirectory stays as it is.
inline File* innermost(File* at) {
  while (auto* wrapper = dynamic_cast<ForwardingFile*>(at)) at = &wrapper->inner();
  return at;
}

// Stands in front of `inner`, which must outlive it. Each call hands the
// call on unchanged, and fails as the inner file system's does.
class ForwardingFileSystem : public FileSystem {
 public:
  explicit ForwardingFileSystem(FileSystem& inner) : inner_(inner) {}

  OwnedFile opendirectory(File* at, const std::string& name, int& error) override {
    return inner_.opendirectory(innerat(at), name, error);
  }
  OwnedFile openfile(File* at, const std::string& name, const OpenMode& mode, int& error) override {
    return inner_.openfile(innerat(at), name, mode, error);
  }
  OwnedFile openstream(const std::string& path, Stream stream, int& error) override {
    return inner_.openstream(path, stream, error);
  }
  OwnedFile openstandard(int stream, int& error) override {
    return inner_.openstandard(stream, error);
  }
  bool stat(File* at, const std::string& name, FileInfo& info, int& error) override {
    return inner_.stat(innerat(at), name, info, error);
  }
  bool statpath(const std::string& path, FileInfo& info, EntryInfo& entry, int& error) override {
    return inner_.statpath(path, info, entry, error);
  }
  bool linktarget(File* at, const std::string& name, std::string& target, int& error) override {
    return inner_.linktarget(innerat(at), name, target, error);
  }
  bool ownership(File* at, const std::string& name, Ownership& ownership, int& error) override {
    return inner_.ownership(innerat(at), name, ownership, error);
  }
  std::string realpath(const std::string& path, int& error) override {
    return inner_.realpath(path, error);
  }
  bool unlink(File* at, const std::string& name, int& error) override {
    return inner_.unlink(innerat(at), name, error);
  }
  bool rename(File* at, const std::string& from, const std::string& to, int& error) override {
    return inner_.rename(innerat(at), from, to, error);
  }
  bool link(File* at, const std::string& from, const std::string& to, int& error) override {
    return inner_.link(innerat(at), from, to, error);
  }
  bool removable(File* directory, const std::string& name) override {
    return inner_.removable(innerat(directory), name);
  }
  int noteleftover(File* at, const std::string& name) override {
    return inner_.noteleftover(innerat(at), name);
  }
  void forgetleftover(int note) override { inner_.forgetleftover(note); }

 protected:
  // The inner file system's own file for a directory given as `at`: the
  // same, unless this file system wraps the files it gives (then the file
  // it wrapped, so that the inner file system is given only its own).
  virtual File* innerat(File* at) { return at; }

  FileSystem& inner_;  // the file system the calls are handed on to
};

}  // namespace corvane::host
