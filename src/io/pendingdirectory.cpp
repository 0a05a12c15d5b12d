// Reopening a pending file's directory: by its host path, checked by device
// and inode against the directory the temporary file was made in.
#include "io/pendingdirectory.h"

#include <cerrno>

namespace corvane {

int PendingDirectory::of(const PendingFile& file, int& error) {
  if (handle_ >= 0 && place_ == file.place) return handle_;
  release();
  int handle = system_.opendirectory(host::kAtWorkingDirectory, file.hostdirectory, error);
  if (handle < 0) return -1;
  host::FileInfo info;
  bool same = system_.stat(handle, "", info, error);
  if (same && keyof(info) != file.place) {
    same = false;
    error = ENOENT;
  }
  if (!same) {
    int ignored = 0;
    system_.close(handle, ignored);
    return -1;
  }
  handle_ = handle;
  place_ = file.place;
  return handle_;
}

void PendingDirectory::release() {
  int ignored = 0;
  if (handle_ >= 0) system_.close(handle_, ignored);
  handle_ = -1;
}

}  // namespace corvane
