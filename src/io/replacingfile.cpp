// The replacing file system's files: the temporary file's identity and its
// sync, a directory's new entries.
#include "io/replacingfile.h"

#include <algorithm>
#include <utility>

namespace corvane {

host::File* unwrapped(host::File* at) {
  // A null pointer casts to null, so it too comes back as it went in.
  auto* given = dynamic_cast<ReplacingFile*>(at);
  return given != nullptr ? &given->inner() : at;
}

TemporaryFile::~TemporaryFile() {
  int ignored = 0;
  if (open_) inner_->sync(ignored);
}

bool TemporaryFile::stat(host::FileInfo& info, int& error) {
  if (!inner_->stat(info, error)) return false;
  // Only the identity is the target's; the size and the rest stay those of the temporary file.
  if (existed_) {
    info.device = stands_.device;
    info.inode = stands_.inode;
  }
  return true;
}

bool TemporaryFile::close(int& error) {
  // Cleared before anything can fail, so the destructor never syncs a file already closed.
  open_ = false;
  bool synced = inner_->sync(error);
  int closeerror = 0;
  bool closed = inner_->close(closeerror);
  // After a failed sync, `error` keeps the sync's number even if closing fails too.
  if (synced && !closed) error = closeerror;
  return synced && closed;
}

bool ListedDirectory::list(std::vector<std::string>& names, int& error) {
  if (!inner_->list(names, error)) return false;
  std::shared_ptr<const PendingFiles> pending = pending_.lock();
  if (!pending) return true;
  host::FileInfo info;
  int ignored = 0;
  // Without the directory's identity no pending file can be matched to it, so the plain listing
  // stands as a success.
  if (!inner_->stat(info, ignored)) return true;
  for (const PendingFile& file : *pending) {
    if (file.existed || file.place != keyof(info)) continue;
    // The name may already be on the disk, and must not be listed twice.
    if (std::find(names.begin(), names.end(), file.target) == names.end())
      names.push_back(file.target);
  }
  return true;
}

host::OwnedFile ListedDirectory::duplicate(int& error) {
  host::OwnedFile copy = inner_->duplicate(error);
  if (!copy) return nullptr;
  // The copy shares the weak pointer, so it too shows new targets, until the list is gone.
  return std::make_unique<ListedDirectory>(std::move(copy), pending_);
}

}  // namespace corvane
