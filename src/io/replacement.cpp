// The replacing table: where each temporary file is made, what it stands
// for, how the names of its target lead to it, and its syncing at its close;
// the putting in place (io/publish) or removal at the end of the run.
#include "io/replacement.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/forwarding.h"
#include "io/failurenote.h"
#include "io/filename.h"
#include "io/pendingfile.h"
#include "io/publish.h"
#include "io/resolve.h"
#include "io/temporaryname.h"

namespace corvane {

namespace {

constexpr int kNameAttempts = 1000;

using Pending = PendingFile;

// The DOS path of the file being opened, for the explanation of a failure
// on it: the name the file layer last gave to the name rules.
std::string dospathofopening() {
  const std::string& name = failurenote().name;
  try {
    return fullpath(name).text();
  } catch (const FatalError&) {
    return name;
  }
}

class ReplacingSystem : public host::ForwardingSystem {
 public:
  using ForwardingSystem::ForwardingSystem;

  int openfile(int at, const std::string& name, const host::OpenMode& mode, int& error) override {
    if (mode.access == host::Access::read) return openforreading(at, name, mode, error);
    if (mode.access != host::Access::write) return inner_.openfile(at, name, mode, error);
    if (mode.create) return createnew(at, name, mode, error);
    return replaceexisting(at, name, mode, error);
  }

  // A temporary file that stands for a target that existed shows the
  // target's identity, so that every same-file check sees the target.
  bool stat(int at, const std::string& name, host::FileInfo& info, int& error) override {
    if (name.empty()) {
      if (!inner_.stat(at, name, info, error)) return false;
      if (const Pending* open = openedas(at); open != nullptr && open->existed) {
        info.device = open->stands.device;
        info.inode = open->stands.inode;
      }
      return true;
    }
    if (const Pending* written = newtarget(at, name))
      return inner_.stat(written->directory, written->temporary, info, error);
    return inner_.stat(at, name, info, error);
  }

  // A target that is new shows among its directory's entries.
  bool listdirectory(int directory, std::vector<std::string>& names, int& error) override {
    if (!inner_.listdirectory(directory, names, error)) return false;
    std::optional<FileKey> place = directorykey(directory);
    for (const Pending& file : pending_) {
      if (file.existed || !place || file.place != *place) continue;
      if (std::find(names.begin(), names.end(), file.target) == names.end())
        names.push_back(file.target);
    }
    return true;
  }

  // A temporary file reaches the disk before its handle goes: a crash after
  // the rename must not find the name with no data. The handle is closed
  // whether the sync worked or not.
  bool close(int fd, int& error) override {
    bool synced = true;
    for (Pending& file : pending_) {
      if (file.handle != fd) continue;
      file.handle = -1;
      synced = inner_.sync(fd, error);
    }
    int closeerror = 0;
    bool closed = inner_.close(fd, closeerror);
    if (synced && !closed) error = closeerror;
    return synced && closed;
  }

  void commit() {
    publish(inner_, pending_, left_);
    for (Pending& file : pending_) forget(file);
    pending_.clear();
  }

  void tellwhenlinked(LinkedTeller tell) { tell_ = std::move(tell); }

  std::vector<LeftFile> discard() {
    for (Pending& file : pending_) {
      int error = 0;
      if (!inner_.unlink(file.directory, file.temporary, error) && error != ENOENT)
        left_.push_back({joinedhostpath(file.hostdirectory, file.temporary), error});
      forget(file);
    }
    pending_.clear();
    return std::exchange(left_, {});
  }

 private:
  std::optional<FileKey> directorykey(int at) {
    host::FileInfo info;
    int error = 0;
    if (!inner_.stat(at, "", info, error)) return std::nullopt;
    return keyof(info);
  }

  const Pending* openedas(int fd) const {
    for (const Pending& file : pending_)
      if (file.handle == fd) return &file;
    return nullptr;
  }

  // The latest temporary file that stands for the entry, or for the file.
  const Pending* latest(const std::optional<FileKey>& place, const std::string& name,
                        const std::optional<FileKey>& stands) const {
    for (auto it = pending_.rbegin(); it != pending_.rend(); ++it) {
      if (place && it->place == *place && it->target == name) return &*it;
      if (stands && it->stands == *stands) return &*it;
    }
    return nullptr;
  }

  const Pending* newtarget(int at, const std::string& name) {
    if (pending_.empty()) return nullptr;
    const Pending* written = latest(directorykey(at), name, std::nullopt);
    return written != nullptr && !written->existed ? written : nullptr;
  }

  // A file written earlier in the run and not yet in its place is read from
  // its temporary file, by its target's name or by any other name of it.
  int openforreading(int at, const std::string& name, const host::OpenMode& mode, int& error) {
    if (pending_.empty()) return inner_.openfile(at, name, mode, error);
    if (const Pending* written = latest(directorykey(at), name, std::nullopt))
      return inner_.openfile(written->directory, written->temporary, mode, error);
    int fd = inner_.openfile(at, name, mode, error);
    host::FileInfo info;
    int ignored = 0;
    if (fd < 0 || !inner_.stat(fd, "", info, ignored) || !info.regular) return fd;
    const Pending* written = latest(std::nullopt, name, keyof(info));
    if (written == nullptr) return fd;
    inner_.close(fd, ignored);
    return inner_.openfile(written->directory, written->temporary, mode, error);
  }

  // A target that is new: its temporary file in the directory of the name.
  // A symbolic link whose target is missing is no new target: it is opened
  // as a run would open it, which refuses it, and is never replaced.
  int createnew(int at, const std::string& name, const host::OpenMode& mode, int& error) {
    std::string linked;
    int ignored = 0;
    if (inner_.linktarget(at, name, linked, ignored)) return inner_.openfile(at, name, mode, error);
    Pending file;
    file.target = name;
    file.dospath = dospathofopening();
    file.directory = inner_.opendirectory(at, ".", error);
    if (file.directory < 0) return -1;
    file.hostdirectory = inner_.pathof(file.directory);
    std::optional<FileKey> place = directorykey(file.directory);
    if (place) file.place = *place;
    int fd = createtemporary(file, host::OpenMode{}.created, error);
    host::FileInfo info;
    if (fd >= 0 && inner_.stat(fd, "", info, error)) file.stands = keyof(info);
    return keep(std::move(file), fd);
  }

  // A target that exists: opened for writing as a run would open it, then,
  // for a regular file that may be written, a temporary file beside the file
  // it is (beside the file a symbolic link leads to) with its mode, owner and
  // group. Anything else is written in place, or refused by the file layer.
  int replaceexisting(int at, const std::string& name, const host::OpenMode& mode, int& error) {
    int target = inner_.openfile(at, name, mode, error);
    host::FileInfo info;
    int ignored = 0;
    if (target < 0 || !inner_.stat(target, "", info, ignored)) return target;
    if (!info.regular || !info.ownerwritable) return target;
    Pending file;
    file.existed = true;
    file.stands = keyof(info);
    file.dospath = dospathofopening();
    host::Ownership ownership;
    int fd = -1;
    if (!inner_.ownership(target, "", ownership, error)) {
    } else if (!realplace(target, file)) {
      error = EACCES;
    } else if ((fd = createtemporary(file, host::owneronly(ownership.mode), error)) >= 0 &&
               !inner_.takeownership(fd, ownership, error)) {
      inner_.close(fd, ignored);
      inner_.unlink(file.directory, file.temporary, ignored);
      fd = -1;
    }
    inner_.close(target, ignored);
    uint64_t othernames = fd >= 0 && info.links > 1 ? info.links - 1 : 0;
    if (othernames > 0) othernames -= std::min(othernames, keptnames(file));
    if (othernames > 0 && tell_) tell_(joinedhostpath(file.hostdirectory, file.target), othernames);
    return keep(std::move(file), fd);
  }

  // The second names beside the target that runs gave its file to keep it
  // while they put theirs in place, and could not take away.
  uint64_t keptnames(const Pending& file) {
    std::vector<std::string> names;
    int ignored = 0;
    if (!inner_.listdirectory(file.directory, names, ignored)) return 0;
    uint64_t kept = 0;
    for (const std::string& name : names) {
      std::optional<TemporaryName> what = parsetemporaryname(name);
      host::FileInfo info;
      if (what && what->kind == TemporaryKind::keptold &&
          inner_.stat(file.directory, name, info, ignored) && keyof(info) == file.stands)
        ++kept;
    }
    return kept;
  }

  // The directory and name of the file that the open target really is.
  bool realplace(int target, Pending& file) {
    std::string path = inner_.pathof(target);
    size_t slash = path.rfind('/');
    if (path.empty() || path[0] != '/' || slash == std::string::npos) return false;
    int error = 0;
    file.directory = inner_.opendirectory(host::kAtWorkingDirectory,
                                          slash == 0 ? "/" : path.substr(0, slash), error);
    file.target = path.substr(slash + 1);
    file.hostdirectory = slash == 0 ? "/" : path.substr(0, slash);
    std::optional<FileKey> place = directorykey(file.directory);
    if (place) file.place = *place;
    return file.directory >= 0;
  }

  // Creates the temporary file in the entry's directory. Its name is noted
  // for the signal handler before the file is made: a signal between the two
  // would otherwise leave it behind (the name holds the process id, so a
  // file found there already is a leftover of an earlier process of that id).
  // A failure is the temporary file's, in its directory, not the target's.
  // It is made with the permission bits `created`: only its owner's for one
  // that takes the mode of a target that exists, until it has it.
  int createtemporary(Pending& file, unsigned created, int& error) {
    std::string name = temporaryname(file.target, inner_.processid(), 0);
    // What could not be taken away again (an append-only directory) is not made.
    if (!inner_.removable(file.directory, "")) {
      error = EPERM;
      noteopenfile(file.dospath, joinedhostpath(file.hostdirectory, name));
      return -1;
    }
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
      name = temporaryname(file.target, inner_.processid(), attempt);
      int leftover = inner_.noteleftover(file.directory, name);
      int fd = inner_.openfile(file.directory, name,
                               {.access = host::Access::write, .create = true, .created = created},
                               error);
      if (fd >= 0) {
        file.temporary = name;
        file.leftover = leftover;
        return fd;
      }
      inner_.forgetleftover(leftover);
      if (error != EEXIST) break;
    }
    noteopenfile(file.dospath, joinedhostpath(file.hostdirectory, name));
    return -1;
  }

  // Keeps the temporary file among those to put in place, or, when it could
  // not be made, lets its directory go.
  int keep(Pending file, int fd) {
    int ignored = 0;
    if (fd < 0) {
      if (file.directory >= 0) inner_.close(file.directory, ignored);
      return -1;
    }
    file.handle = fd;
    pending_.push_back(std::move(file));
    return fd;
  }

  void forget(Pending& file) {
    int ignored = 0;
    inner_.forgetleftover(file.leftover);
    if (file.directory >= 0) inner_.close(file.directory, ignored);
    file.directory = -1;
  }

  std::vector<Pending> pending_;
  std::vector<LeftFile> left_;
  LinkedTeller tell_;
};

struct Replacing {
  std::optional<ReplacingSystem> table;
  host::System* before = nullptr;
};

Replacing& replacingstate() {
  static Replacing state;
  return state;
}

}  // namespace

void setreplacing(bool on, LinkedTeller tell) {
  Replacing& state = replacingstate();
  if (on == state.table.has_value()) return;
  if (on) {
    state.before = &host::system();
    state.table.emplace(*state.before);
    state.table->tellwhenlinked(std::move(tell));
    host::usesystem(*state.table);
  } else {
    host::usesystem(*state.before);
    state.table.reset();
  }
}

bool replacing() { return replacingstate().table.has_value(); }

void commitreplacements() {
  if (replacing()) replacingstate().table->commit();
}

std::vector<LeftFile> discardreplacements() {
  return replacing() ? replacingstate().table->discard() : std::vector<LeftFile>{};
}

}  // namespace corvane
