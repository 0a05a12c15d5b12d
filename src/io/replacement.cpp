// The replacing table: where each temporary file is made, what it stands
// for, how the names of its target lead to it, and its syncing at its close;
// the putting in place (io/publish) or removal at the end of the run. The
// table holds no handle of a file it has written once that file is closed:
// its directory is opened again, by path, when it is needed.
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
#include "io/pendingdirectory.h"
#include "io/pendingfile.h"
#include "io/publish.h"
#include "io/resolve.h"
#include "io/temporaryname.h"

namespace corvane {

namespace {

constexpr int kNameAttempts = 1000;
// The symbolic links that a path may pass through, as the kernel allows.
constexpr int kMostLinks = 40;

using Pending = PendingFile;

std::string temporarypath(const Pending& file) {
  return joinedhostpath(file.hostdirectory, file.temporary);
}

// The directory part of a path (the root for "/name", "" for a bare name)
// and its last component.
std::pair<std::string, std::string> splitpath(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {"", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// A directory handle that the table opened itself, or one it was given.
class HeldDirectory {
 public:
  HeldDirectory(host::System& system, int given) : system_(system), handle_(given) {}
  ~HeldDirectory() { reset(-1, false); }
  HeldDirectory(const HeldDirectory&) = delete;
  HeldDirectory& operator=(const HeldDirectory&) = delete;

  int get() const { return handle_; }
  // Holds a handle of its own (closed when it goes), or one given.
  void reset(int handle, bool own) {
    int ignored = 0;
    if (owned_ && handle_ >= 0) system_.close(handle_, ignored);
    handle_ = handle;
    owned_ = own;
  }

 private:
  host::System& system_;
  int handle_;
  bool owned_ = false;
};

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
      return inner_.stat(host::kAtWorkingDirectory, temporarypath(*written), info, error);
    if (inner_.stat(at, name, info, error)) return true;
    const Pending* linked = error == ENOENT ? throughlinks(at, name) : nullptr;
    return linked != nullptr &&
           inner_.stat(host::kAtWorkingDirectory, temporarypath(*linked), info, error);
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

  void setlinkedcallback(LinkedTargetCallback onlinkedtarget) {
    onlinkedtarget_ = std::move(onlinkedtarget);
  }

  std::vector<LeftFile> discard() {
    PendingDirectory directories(inner_);
    for (Pending& file : pending_) {
      int error = 0;
      int directory = directories.of(file, error);
      if (directory < 0 || (!inner_.unlink(directory, file.temporary, error) && error != ENOENT))
        left_.push_back({temporarypath(file), error});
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

  // A target that is new, reached through symbolic links: each link's text
  // followed from the directory that holds the link, component by component
  // as the kernel would, until a name that is not a link (nullptr) or a
  // target that only this table knows. The kernel answers for the
  // directories on the way, which a run never makes.
  const Pending* throughlinks(int at, const std::string& name) {
    if (std::none_of(pending_.begin(), pending_.end(),
                     [](const Pending& file) { return !file.existed; }))
      return nullptr;
    HeldDirectory directory(inner_, at);
    std::string path = name;
    for (int link = 0; link <= kMostLinks; ++link) {
      auto [part, last] = splitpath(path);
      int error = 0;
      if (!part.empty()) {
        int opened = inner_.opendirectory(directory.get(), part, error);
        if (opened < 0) return nullptr;
        directory.reset(opened, true);
      }
      if (last.empty() || last == "." || last == "..") return nullptr;
      if (const Pending* written = newtarget(directory.get(), last)) return written;
      if (!inner_.linktarget(directory.get(), last, path, error)) return nullptr;
    }
    return nullptr;
  }

  // A file written earlier in the run and not yet in its place is read from
  // its temporary file, by its target's name or by any other name of it.
  int openforreading(int at, const std::string& name, const host::OpenMode& mode, int& error) {
    if (pending_.empty()) return inner_.openfile(at, name, mode, error);
    if (const Pending* written = latest(directorykey(at), name, std::nullopt))
      return inner_.openfile(host::kAtWorkingDirectory, temporarypath(*written), mode, error);
    int fd = inner_.openfile(at, name, mode, error);
    if (fd < 0 && error == ENOENT) {
      if (const Pending* linked = throughlinks(at, name))
        return inner_.openfile(host::kAtWorkingDirectory, temporarypath(*linked), mode, error);
    }
    host::FileInfo info;
    int ignored = 0;
    if (fd < 0 || !inner_.stat(fd, "", info, ignored) || !info.regular) return fd;
    const Pending* written = latest(std::nullopt, name, keyof(info));
    if (written == nullptr) return fd;
    inner_.close(fd, ignored);
    return inner_.openfile(host::kAtWorkingDirectory, temporarypath(*written), mode, error);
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
    HeldDirectory directory(inner_, at);
    if (at < 0) directory.reset(inner_.opendirectory(at, ".", error), true);
    if (directory.get() < 0 || !placeof(directory.get(), inner_.pathof(directory.get()), file))
      return -1;
    int fd = createtemporary(directory.get(), file, host::OpenMode{}.created, error);
    host::FileInfo info;
    if (fd >= 0 && inner_.stat(fd, "", info, error)) file.stands = keyof(info);
    return keep(std::move(file), fd);
  }

  // A target that exists: opened for writing as a run would open it, then,
  // for a regular file that may be written, a temporary file beside the file
  // it is (beside the file a symbolic link leads to) with its mode, owner and
  // group. Anything else is written in place, or refused by the file layer.
  int replaceexisting(int at, const std::string& name, const host::OpenMode& mode, int& error) {
    // A target the run made earlier exists for the run: written again, it
    // is a new temporary file that stands for it, as its first was.
    if (newtarget(at, name) != nullptr) return createnew(at, name, mode, error);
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
    HeldDirectory directory(inner_, -1);
    int fd = -1;
    if (!inner_.ownership(target, "", ownership, error)) {
    } else if (!realplace(target, directory, file)) {
      error = EACCES;
    } else if ((fd = createtemporary(directory.get(), file, host::owneronly(ownership.mode),
                                     error)) >= 0 &&
               !inner_.takeownership(fd, ownership, error)) {
      inner_.close(fd, ignored);
      // Given away already (as root without the right to change its mode
      // afterwards), it may not be removable by this process any more.
      if (!inner_.unlink(directory.get(), file.temporary, ignored))
        left_.push_back({temporarypath(file), ignored});
      forget(file);
      fd = -1;
    }
    inner_.close(target, ignored);
    uint64_t othernames = fd >= 0 && info.links > 1 ? info.links - 1 : 0;
    if (othernames > 0) othernames -= std::min(othernames, keptnames(directory.get(), file));
    if (othernames > 0 && onlinkedtarget_)
      onlinkedtarget_(joinedhostpath(file.hostdirectory, file.target), othernames);
    return keep(std::move(file), fd);
  }

  // The second names beside the target that runs gave its file to keep it
  // while they put theirs in place, and could not take away.
  uint64_t keptnames(int directory, const Pending& file) {
    std::vector<std::string> names;
    int ignored = 0;
    if (!inner_.listdirectory(directory, names, ignored)) return 0;
    uint64_t kept = 0;
    for (const std::string& name : names) {
      std::optional<TemporaryName> what = parsetemporaryname(name);
      host::FileInfo info;
      if (what && what->kind == TemporaryKind::keptold &&
          inner_.stat(directory, name, info, ignored) && keyof(info) == file.stands)
        ++kept;
    }
    return kept;
  }

  // The directory (opened) and name of the file that the open target
  // really is.
  bool realplace(int target, HeldDirectory& directory, Pending& file) {
    std::string path = inner_.pathof(target);
    if (path.empty() || path[0] != '/') return false;
    auto [part, name] = splitpath(path);
    int error = 0;
    directory.reset(inner_.opendirectory(host::kAtWorkingDirectory, part, error), true);
    file.target = name;
    return directory.get() >= 0 && placeof(directory.get(), part, file);
  }

  // The directory of the pending file: its absolute path, by which it is
  // found again, and its identity, by which it is known.
  bool placeof(int directory, const std::string& path, Pending& file) {
    std::optional<FileKey> place = directorykey(directory);
    if (path.empty() || path[0] != '/' || !place) return false;
    file.hostdirectory = path;
    file.place = *place;
    return true;
  }

  // Creates the temporary file in the entry's directory. Its name is noted
  // for the signal handler before the file is made: a signal between the two
  // would otherwise leave it behind (the name holds the process id, so a
  // file found there already is a leftover of an earlier process of that id).
  // A failure is the temporary file's, in its directory, not the target's.
  // It is made with the permission bits `created`: only its owner's for one
  // that takes the mode of a target that exists, until it has it.
  int createtemporary(int directory, Pending& file, unsigned created, int& error) {
    std::string name = temporaryname(file.target, inner_.processid(), 0);
    // What could not be taken away again (an append-only directory) is not made.
    if (!inner_.removable(directory, "")) {
      error = EPERM;
      noteopenfile(file.dospath, joinedhostpath(file.hostdirectory, name));
      return -1;
    }
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
      name = temporaryname(file.target, inner_.processid(), attempt);
      // Noted by its whole path: the directory is not held open.
      int leftover =
          inner_.noteleftover(host::kAtWorkingDirectory, joinedhostpath(file.hostdirectory, name));
      int fd = inner_.openfile(directory, name,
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

  // Keeps the temporary file among those to put in place, when it was made.
  int keep(Pending file, int fd) {
    if (fd < 0) return -1;
    file.handle = fd;
    pending_.push_back(std::move(file));
    return fd;
  }

  void forget(Pending& file) {
    inner_.forgetleftover(file.leftover);
    file.leftover = -1;
  }

  std::vector<Pending> pending_;
  std::vector<LeftFile> left_;
  LinkedTargetCallback onlinkedtarget_;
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

void setreplacing(bool on, LinkedTargetCallback onlinkedtarget) {
  Replacing& state = replacingstate();
  if (on == state.table.has_value()) return;
  if (on) {
    state.before = &host::system();
    state.table.emplace(*state.before);
    state.table->setlinkedcallback(std::move(onlinkedtarget));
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
