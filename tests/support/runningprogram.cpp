// A copy of /bin/sleep run from a test's file, so that the file is a
// running executable while it lives.
#include "support/runningprogram.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

extern char** environ;

namespace corvane::testing {

RunningProgram::RunningProgram(const std::string& path) : path_(path) {
  // copy_file without options fails when the target exists.
  std::filesystem::remove(path_);
  std::filesystem::copy_file("/bin/sleep", path_);
  ::chmod(path_.c_str(), 0755);
  // The sleep ends by itself after 60 seconds.
  char* argv[] = {path_.data(), const_cast<char*>("60"), nullptr};
  // posix_spawn returns once the program has been executed.
  if (posix_spawn(&pid_, path_.c_str(), nullptr, nullptr, argv, environ) != 0) pid_ = -1;
}

RunningProgram::~RunningProgram() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
}

bool RunningProgram::refuseswriting() const {
  // Without O_TRUNC an open that succeeds leaves the file's contents intact.
  int fd = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd >= 0) {
    ::close(fd);
    return false;
  }
  return errno == ETXTBSY;
}

}  // namespace corvane::testing
