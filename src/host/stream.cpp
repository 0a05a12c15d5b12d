// Files by Linux path on the real system, and the anonymous temporary file.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "host/realfile.h"
#include "host/realfilesystem.h"
#include "host/retry.h"

namespace corvane::host {

namespace {

int openpath(const std::string& path, int flags, int& error, mode_t mode = 0666) {
  int fd = retried([&] { return ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY, mode); });
  if (fd < 0) error = errno;
  return fd;
}

std::string temporarydirectory() {
  const char* named = std::getenv("TMPDIR");
  return named != nullptr && *named != '\0' ? named : "/tmp";
}

// Where the file system has no O_TMPFILE: a named file, its name removed at once.
int namedtemporary(const std::string& directory, int& error) {
  std::string pattern = directory + "/corvane-XXXXXX";
  int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return -1;
  }
  ::unlink(pattern.c_str());
  return fd;
}

// A file of its own in $TMPDIR (or /tmp) that no name leads to; it is gone
// once closed.
int opentemporary(int& error) {
  std::string directory = temporarydirectory();
  int fd = openpath(directory, O_RDWR | O_TMPFILE | O_EXCL, error, 0600);
  if (fd >= 0 || (error != EOPNOTSUPP && error != EISDIR)) return fd;
  return namedtemporary(directory, error);
}

}  // namespace

namespace {

int openstreamfd(const std::string& path, Stream stream, int& error) {
  switch (stream) {
    case Stream::read: return openpath(path, O_RDONLY, error);
    case Stream::write: return openpath(path, O_WRONLY | O_CREAT | O_TRUNC, error);
    case Stream::temporary: return opentemporary(error);
  }
  error = EINVAL;
  return -1;
}

}  // namespace

OwnedFile RealFileSystem::openstream(const std::string& path, Stream stream, int& error) {
  return RealFile::own(openstreamfd(path, stream, error));
}

}  // namespace corvane::host
