// The files that --atomic's replacing file system gives in place of those
// of the file system it stands in front of: the temporary file that a run
// writes for a target, and the directories, whose listings show the targets
// that are new. Given back to it as the directory of a call, each is its
// inner file again.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/forwarding.h"
#include "io/pendingfile.h"

namespace corvane {

// The run's files written under temporary names and not yet in their
// places, as the replacing file system and its directories share them.
using PendingFiles = std::vector<PendingFile>;

// A file the replacing gives, standing in front of its inner file system's.
class ReplacingFile : public host::ForwardingFile {
 public:
  using ForwardingFile::ForwardingFile;
};

// The inner file of one the replacing gave; any other (kAtWorkingDirectory
// included) as it is.
host::File* unwrapped(host::File* at);

// The temporary file open for writing: it shows the identity of the target
// it stands for, when that existed, so that every same-file check sees the
// target; it reaches the disk before it is closed (a crash after the rename
// must not find the name with no data), however it is closed.
class TemporaryFile final : public ReplacingFile {
 public:
  TemporaryFile(host::OwnedFile inner, const PendingFile& file)
      : ReplacingFile(std::move(inner)), existed_(file.existed), stands_(file.stands) {}
  // Let go without close(): synced and closed quietly.
  ~TemporaryFile() override;

  bool stat(host::FileInfo& info, int& error) override;
  // Closed whether the sync worked or not; the sync's error comes first.
  bool close(int& error) override;

 private:
  bool existed_;
  FileKey stands_;
  bool open_ = true;
};

// A directory (or a file opened to be locked) of the replacing's: a target
// that is new, pending while the replacing is on, shows among its entries.
class ListedDirectory final : public ReplacingFile {
 public:
  ListedDirectory(host::OwnedFile inner, std::weak_ptr<const PendingFiles> pending)
      : ReplacingFile(std::move(inner)), pending_(std::move(pending)) {}

  bool list(std::vector<std::string>& names, int& error) override;
  host::OwnedFile duplicate(int& error) override;

 private:
  std::weak_ptr<const PendingFiles> pending_;  // gone with the replacing
};

}  // namespace corvane
