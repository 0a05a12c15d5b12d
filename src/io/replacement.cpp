// The replacing file system: where each temporary file is made, what it stands
// for and how the names of its target lead to it (its files, in
// io/replacingfile, show it and sync it at its close); the putting in place
// (io/publish) or removal at the end of the run. It holds nothing
// open of a file it has written once that file is closed: its directory is
// opened again, by path, when it is needed.
#include "io/replacement.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/forwarding.h"
#include "io/drives.h"
#include "io/failurenote.h"
#include "io/filename.h"
#include "io/pendingdirectory.h"
#include "io/pendingfile.h"
#include "io/publish.h"
#include "io/replacingfile.h"
#include "io/resolve.h"
#include "io/temporaryname.h"

namespace corvane {

namespace {

constexpr int kNameAttempts = 1000;
// The symbolic links that a path may pass through, as the kernel allows.
constexpr int kMostLinks = 40;

using Pending = PendingFile;

std::string temporarypath(const Pending& file) {
  return host::joinedhostpath(file.hostdirectory, file.temporary);
}

// A directory that the replacing opened itself, or the one it was given.
class HeldDirectory {
 public:
  explicit HeldDirectory(host::File* given) : given_(given) {}

  host::File* get() const { return owned_ ? own_.get() : given_; }
  // Holds one of its own from now on (closed when it goes); nullptr for
  // none.
  void hold(host::OwnedFile own) {
    own_ = std::move(own);
    owned_ = true;
  }

 private:
  host::File* given_;
  host::OwnedFile own_;
  bool owned_ = false;
};

// The DOS path of the file being opened, for the explanation of a failure
// on it: the name the file layer last gave to the name rules, on the host
// the table makes.
std::string dospathofopening(host::Host& host) {
  const std::string& name = failurenote().name;
  try {
    return fullpath(host, name).text();
  } catch (const FatalError&) {
    return name;
  }
}

class ReplacingFileSystem : public host::ForwardingFileSystem {
 public:
  // In front of `inner`; the process's number, which names the temporary
  // files, comes from `surroundings`. Both must outlive it.
  ReplacingFileSystem(host::FileSystem& inner, host::Surroundings& surroundings)
      : ForwardingFileSystem(inner), surroundings_(surroundings) {}

  host::OwnedFile opendirectory(host::File* at, const std::string& name, int& error) override {
    return listed(inner_.opendirectory(innerat(at), name, error));
  }

  host::OwnedFile openfile(host::File* at, const std::string& name, const host::OpenMode& mode,
                           int& error) override {
    at = innerat(at);
    if (mode.access == host::Access::read) return openforreading(at, name, mode, error);
    if (mode.access != host::Access::write) return inner_.openfile(at, name, mode, error);
    if (mode.create) return createnew(at, name, mode, error);
    return replaceexisting(at, name, mode, error);
  }

  // A target that is new is found by its name, or through links to it.
  bool stat(host::File* at, const std::string& name, host::FileInfo& info, int& error) override {
    at = innerat(at);
    if (const Pending* written = newtarget(at, name))
      return inner_.stat(host::kAtWorkingDirectory, temporarypath(*written), info, error);
    if (inner_.stat(at, name, info, error)) return true;
    const Pending* linked = error == ENOENT ? throughlinks(at, name) : nullptr;
    return linked != nullptr &&
           inner_.stat(host::kAtWorkingDirectory, temporarypath(*linked), info, error);
  }

  // A directory (or a file to lock) of the inner file system's, as this
  // one gives it: listed with the targets that are new.
  host::OwnedFile listed(host::OwnedFile directory) const {
    if (!directory) return nullptr;
    return std::make_unique<ListedDirectory>(std::move(directory), pending_);
  }

  // The host the table makes, with the parts it is in front of.
  void sethost(host::Host& host) { host_ = &host; }

  void commit() {
    publish(inner_, surroundings_, pending(), left_);
    for (Pending& file : pending()) forget(file);
    pending().clear();
  }

  void setlinkedcallback(LinkedTargetCallback onlinkedtarget) {
    onlinkedtarget_ = std::move(onlinkedtarget);
  }

  std::vector<LeftFile> discard() {
    PendingDirectory directories(inner_);
    for (Pending& file : pending()) {
      int error = 0;
      host::File* directory = directories.of(file, error);
      if (directory == nullptr ||
          (!inner_.unlink(directory, file.temporary, error) && error != ENOENT))
        left_.push_back({temporarypath(file), error});
      forget(file);
    }
    pending().clear();
    return std::exchange(left_, {});
  }

 protected:
  host::File* innerat(host::File* at) override { return unwrapped(at); }

 private:
  PendingFiles& pending() const { return *pending_; }

  // The identity of the directory `at` (the working directory's for
  // kAtWorkingDirectory).
  std::optional<FileKey> directorykey(host::File* at) {
    host::FileInfo info;
    int error = 0;
    bool known = at != nullptr ? at->stat(info, error)
                               : inner_.stat(host::kAtWorkingDirectory, ".", info, error);
    if (!known) return std::nullopt;
    return keyof(info);
  }

  // The latest temporary file that stands for the entry, or for the file.
  const Pending* latest(const std::optional<FileKey>& place, const std::string& name,
                        const std::optional<FileKey>& stands) const {
    for (auto it = pending().rbegin(); it != pending().rend(); ++it) {
      if (place && it->place == *place && it->target == name) return &*it;
      if (stands && it->stands == *stands) return &*it;
    }
    return nullptr;
  }

  const Pending* newtarget(host::File* at, const std::string& name) {
    if (pending().empty()) return nullptr;
    const Pending* written = latest(directorykey(at), name, std::nullopt);
    return written != nullptr && !written->existed ? written : nullptr;
  }

  // A target that is new, reached through symbolic links: each link's text
  // followed from the directory that holds the link, component by component
  // as the kernel would, until a name that is not a link (nullptr) or a
  // target that only this file system knows. The kernel answers for the
  // directories on the way, which a run never makes.
  const Pending* throughlinks(host::File* at, const std::string& name) {
    if (std::none_of(pending().begin(), pending().end(),
                     [](const Pending& file) { return !file.existed; }))
      return nullptr;
    HeldDirectory directory(at);
    std::string path = name;
    for (int link = 0; link <= kMostLinks; ++link) {
      auto [part, last] = host::splithostpath(path);
      int error = 0;
      if (!part.empty()) {
        host::OwnedFile opened = inner_.opendirectory(directory.get(), part, error);
        if (!opened) return nullptr;
        directory.hold(std::move(opened));
      }
      if (last.empty() || last == "." || last == "..") return nullptr;
      if (const Pending* written = newtarget(directory.get(), last)) return written;
      if (!inner_.linktarget(directory.get(), last, path, error)) return nullptr;
    }
    return nullptr;
  }

  // A file written earlier in the run and not yet in its place is read from
  // its temporary file, by its target's name or by any other name of it.
  host::OwnedFile openforreading(host::File* at, const std::string& name,
                                 const host::OpenMode& mode, int& error) {
    if (pending().empty()) return inner_.openfile(at, name, mode, error);
    if (const Pending* written = latest(directorykey(at), name, std::nullopt))
      return inner_.openfile(host::kAtWorkingDirectory, temporarypath(*written), mode, error);
    host::OwnedFile opened = inner_.openfile(at, name, mode, error);
    if (!opened && error == ENOENT) {
      if (const Pending* linked = throughlinks(at, name))
        return inner_.openfile(host::kAtWorkingDirectory, temporarypath(*linked), mode, error);
    }
    host::FileInfo info;
    int ignored = 0;
    if (!opened || !opened->stat(info, ignored) || !info.regular) return opened;
    const Pending* written = latest(std::nullopt, name, keyof(info));
    if (written == nullptr) return opened;
    host::closefile(opened, ignored);
    return inner_.openfile(host::kAtWorkingDirectory, temporarypath(*written), mode, error);
  }

  // A target that is new: its temporary file in the directory of the name.
  // A symbolic link whose target is missing is no new target: it is opened
  // as a run would open it, which refuses it, and is never replaced.
  host::OwnedFile createnew(host::File* at, const std::string& name, const host::OpenMode& mode,
                            int& error) {
    std::string linked;
    int ignored = 0;
    if (inner_.linktarget(at, name, linked, ignored)) return inner_.openfile(at, name, mode, error);
    Pending file;
    file.target = name;
    file.dospath = dospathofopening(*host_);
    HeldDirectory directory(at);
    if (at == host::kAtWorkingDirectory)
      directory.hold(inner_.opendirectory(host::kAtWorkingDirectory, ".", error));
    if (directory.get() == nullptr || !placeof(directory.get(), directory.get()->path(), file))
      return nullptr;
    host::OwnedFile temporary =
        createtemporary(directory.get(), file, host::OpenMode{}.created, error);
    host::FileInfo info;
    if (temporary && temporary->stat(info, error)) file.stands = keyof(info);
    return keep(std::move(file), std::move(temporary));
  }

  // A target that exists: opened for writing as a run would open it, then,
  // for a regular file that may be written, a temporary file beside the file
  // it is (beside the file a symbolic link leads to) with its mode, owner and
  // group. Anything else is written in place, or refused by the file layer.
  host::OwnedFile replaceexisting(host::File* at, const std::string& name,
                                  const host::OpenMode& mode, int& error) {
    // A target the run made earlier exists for the run: written again, it
    // is a new temporary file that stands for it, as its first was.
    if (newtarget(at, name) != nullptr) return createnew(at, name, mode, error);
    host::OwnedFile target = inner_.openfile(at, name, mode, error);
    host::FileInfo info;
    int ignored = 0;
    if (!target || !target->stat(info, ignored)) return target;
    if (!info.regular || !info.ownerwritable) return target;
    Pending file;
    file.existed = true;
    file.stands = keyof(info);
    file.dospath = dospathofopening(*host_);
    host::Ownership ownership;
    host::OwnedFile directory;
    host::OwnedFile temporary;
    if (!target->ownership(ownership, error)) {
    } else if (!realplace(*target, directory, file)) {
      error = EACCES;
    } else if ((temporary = createtemporary(directory.get(), file, host::owneronly(ownership.mode),
                                            error)) &&
               !temporary->takeownership(ownership, error)) {
      host::closefile(temporary, ignored);
      // Given away already (as root without the right to change its mode
      // afterwards), it may not be removable by this process any more.
      if (!inner_.unlink(directory.get(), file.temporary, ignored))
        left_.push_back({temporarypath(file), ignored});
      forget(file);
    }
    host::closefile(target, ignored);
    uint64_t othernames = temporary && info.links > 1 ? info.links - 1 : 0;
    if (othernames > 0) othernames -= std::min(othernames, keptnames(*directory, file));
    if (othernames > 0 && onlinkedtarget_)
      onlinkedtarget_(host::joinedhostpath(file.hostdirectory, file.target), othernames);
    return keep(std::move(file), std::move(temporary));
  }

  // The second names beside the target that runs gave its file to keep it
  // while they put theirs in place, and could not take away.
  uint64_t keptnames(host::File& directory, const Pending& file) {
    std::vector<std::string> names;
    int ignored = 0;
    if (!directory.list(names, ignored)) return 0;
    uint64_t kept = 0;
    for (const std::string& name : names) {
      std::optional<TemporaryName> what = parsetemporaryname(name);
      host::FileInfo info;
      if (what && what->kind == TemporaryKind::keptold &&
          inner_.stat(&directory, name, info, ignored) && keyof(info) == file.stands)
        ++kept;
    }
    return kept;
  }

  // The directory (opened) and name of the file that the open target
  // really is.
  bool realplace(host::File& target, host::OwnedFile& directory, Pending& file) {
    std::string path = target.path();
    if (path.empty() || path[0] != '/') return false;
    auto [part, name] = host::splithostpath(path);
    int error = 0;
    directory = inner_.opendirectory(host::kAtWorkingDirectory, part, error);
    file.target = name;
    return directory != nullptr && placeof(directory.get(), part, file);
  }

  // The directory of the pending file: its absolute path, by which it is
  // found again, and its identity, by which it is known.
  bool placeof(host::File* directory, const std::string& path, Pending& file) {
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
  host::OwnedFile createtemporary(host::File* directory, Pending& file, unsigned created,
                                  int& error) {
    std::string name = temporaryname(file.target, surroundings_.processid(), 0);
    // What could not be taken away again (an append-only directory) is not made.
    if (!inner_.removable(directory, "")) {
      error = EPERM;
      noteopenfile(file.dospath, host::joinedhostpath(file.hostdirectory, name));
      return nullptr;
    }
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
      name = temporaryname(file.target, surroundings_.processid(), attempt);
      // Noted by its whole path: the directory is not held open.
      int leftover = inner_.noteleftover(host::kAtWorkingDirectory,
                                         host::joinedhostpath(file.hostdirectory, name));
      host::OwnedFile made = inner_.openfile(
          directory, name, {.access = host::Access::write, .create = true, .created = created},
          error);
      if (made) {
        file.temporary = name;
        file.leftover = leftover;
        return made;
      }
      inner_.forgetleftover(leftover);
      if (error != EEXIST) break;
    }
    noteopenfile(file.dospath, host::joinedhostpath(file.hostdirectory, name));
    return nullptr;
  }

  // Keeps the temporary file among those to put in place, when it was made,
  // and gives it as this file system's.
  host::OwnedFile keep(Pending file, host::OwnedFile temporary) {
    if (!temporary) return nullptr;
    pending().push_back(std::move(file));
    return std::make_unique<TemporaryFile>(std::move(temporary), pending().back());
  }

  void forget(Pending& file) {
    inner_.forgetleftover(file.leftover);
    file.leftover = -1;
  }

  host::Surroundings& surroundings_;
  host::Host* host_ = nullptr;  // the host the table makes, for the DOS names
  std::shared_ptr<PendingFiles> pending_ = std::make_shared<PendingFiles>();
  std::vector<LeftFile> left_;
  LinkedTargetCallback onlinkedtarget_;
};

// The locks of the host the replacing stands in front of, given the inner
// files of its directories; a directory opened to be locked is listed as
// its directories are.
class ReplacingLocks final : public host::Locks {
 public:
  ReplacingLocks(host::Locks& inner, const ReplacingFileSystem& files)
      : inner_(inner), files_(files) {}

  host::OwnedFile openlock(host::File* at, const std::string& name, int& error) override {
    return files_.listed(inner_.openlock(unwrapped(at), name, error));
  }
  bool processalive(long pid) override { return inner_.processalive(pid); }

 private:
  host::Locks& inner_;
  const ReplacingFileSystem& files_;
};

// The replacing in place: its file system and locks in front of the host it
// was given, and the host they make with its console and surroundings, on
// which the run runs while it lives.
struct Replacing {
  explicit Replacing(host::Host& under)
      : files(under.files, under.surroundings),
        locks(under.locks, files),
        host{files, locks, under.console, under.surroundings} {
    files.sethost(host);
  }
  Replacing(const Replacing&) = delete;
  Replacing& operator=(const Replacing&) = delete;

  ReplacingFileSystem files;
  ReplacingLocks locks;
  host::Host host;
};

std::optional<Replacing>& replacingstate() {
  static std::optional<Replacing> state;
  return state;
}

}  // namespace

host::Host& setreplacing(host::Host& host, bool on, LinkedTargetCallback onlinkedtarget) {
  std::optional<Replacing>& state = replacingstate();
  if (on == state.has_value()) return on ? state->host : host;
  // The working directory kept open is one of the file system the run was
  // on, which changes.
  releaseworkingdirectoryfile();
  if (!on) {
    state.reset();
    return host;
  }
  state.emplace(host);
  state->files.setlinkedcallback(std::move(onlinkedtarget));
  return state->host;
}

bool replacing() { return replacingstate().has_value(); }

void commitreplacements() {
  if (replacing()) replacingstate()->files.commit();
}

std::vector<LeftFile> discardreplacements() {
  return replacing() ? replacingstate()->files.discard() : std::vector<LeftFile>{};
}

}  // namespace corvane
