// Owns an open handle of the host table and closes it quietly when it goes,
// on every path; close() is the way to learn whether closing worked.
#pragma once

#include "host/system.h"

namespace corvane::host {

// Closes where a failure cannot matter: nothing was written through the
// handle, or a failure is already being reported.
inline void closequietly(int fd) {
  int ignored = 0;
  system().close(fd, ignored);
}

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
  // Gives the handle up to the caller, who then owns it.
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
  // Closes now; false with the system's error number (the handle is gone
  // either way).
  bool close(int& error) { return system().close(release(), error); }

 private:
  int fd_ = -1;
};

}  // namespace corvane::host
