// Reopening a pending file's directory: by its host path, checked by device
// and inode against the directory the temporary file was made in.
#include "io/pendingdirectory.h"

#include <cerrno>
#include <utility>

namespace corvane {

host::File* PendingDirectory::of(const PendingFile& file, int& error) {
  if (directory_ && place_ == file.place) return directory_.get();
  release();
  host::OwnedFile directory =
      files_.opendirectory(host::kAtWorkingDirectory, file.hostdirectory, error);
  if (!directory) return nullptr;
  host::FileInfo info;
  bool same = directory->stat(info, error);
  if (same && keyof(info) != file.place) {
    same = false;
    error = ENOENT;
  }
  if (!same) return nullptr;  // closed quietly as it goes
  directory_ = std::move(directory);
  place_ = file.place;
  return directory_.get();
}

}  // namespace corvane
