// An open file or directory of the real system: its descriptor, each call
// one system call (or the few it always took), EINTR retried except on
// close. The descriptor is closed quietly when the file goes.
#pragma once

#include "host/file.h"

namespace corvane::host {

class RealFile final : public File {
 public:
  // Owns the open descriptor `fd`.
  explicit RealFile(int fd) : fd_(fd) {}
  ~RealFile() override;

  // The file that owns `fd`, nullptr for a failed open's -1. Where no memory
  // is left for it, the descriptor is closed before the failure goes on.
  static OwnedFile own(int fd);

  // Each call does what its declaration in File says. Transfers, the file's
  // information, paths and syncs: realfile.cpp; the lock: reallocks.cpp.
  long read(void* buffer, size_t size, uint64_t offset, int& error) override;
  long write(const void* buffer, size_t size, uint64_t offset, int& error) override;
  bool truncatetozero(int& error) override;
  void leaveaccesstime() override;
  bool stat(FileInfo& info, int& error) override;
  bool ownership(Ownership& ownership, int& error) override;
  bool takeownership(const Ownership& ownership, int& error) override;
  std::string path() override;
  bool sync(int& error) override;
  OwnedFile duplicate(int& error) override;
  bool isterminal() override;
  bool list(std::vector<std::string>& names, int& error) override;
  bool syncdirectory(int& error) override;
  LockResult lock(int waitseconds, int& error) override;
  bool close(int& error) override;

  // The descriptor, -1 once closed.
  int descriptor() const { return fd_; }

 private:
  int fd_;
};

// The descriptor of a directory given as `at`: AT_FDCWD for
// kAtWorkingDirectory; -1 for a file that is no real one, so that a call
// through it fails with EBADF as one through a closed descriptor would.
int descriptorat(File* at);

}  // namespace corvane::host
