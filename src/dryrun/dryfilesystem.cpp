// The dry host's calls: the overlay of names and files over the real file
// system, the dry handles, and the answers of the special files.
#include "dryrun/dryhost.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "dryrun/drynode.h"
#include "host/foresight.h"

namespace corvane::dryrun {

namespace {

using Key = std::pair<uint64_t, uint64_t>;

Key keyof(const FileInfo& info) { return {info.device, info.inode}; }

// Made-up inode numbers for the files the run creates, far from real ones.
constexpr uint64_t kFirstNewInode = uint64_t{1} << 62;

std::string joined(const std::string& directory, const std::string& name) {
  if (directory.empty() || directory.back() == '/') return directory + name;
  return directory + "/" + name;
}

}  // namespace

// An open of the dry run: its file and where reads and writes go on.
struct DrySystem::Handle {
  std::shared_ptr<Node> node;
  Access access = Access::read;
  uint64_t position = 0;
  bool onsource = false;  // its number is a descriptor of the node's real content
};

// Where a name leads: the directory that holds its last component (opened
// for a name of several components), that directory's identity, the
// component, and the directory's host path.
struct DrySystem::Place {
  System* real = nullptr;
  int directory = kAtWorkingDirectory;
  bool owned = false;
  Key key;
  std::string last;

  Place() = default;
  Place(Place&& other) noexcept { *this = std::move(other); }
  Place& operator=(Place&& other) noexcept {
    real = other.real;
    directory = other.directory;
    owned = std::exchange(other.owned, false);
    key = other.key;
    last = std::move(other.last);
    return *this;
  }
  ~Place() {
    int ignored = 0;
    if (owned) real->close(directory, ignored);
  }
};

DrySystem::DrySystem(System& real)
    : real_(real), filesizelimit_(host::foresight::filesizelimit()) {}

DrySystem::~DrySystem() {
  int ignored = 0;
  for (std::unique_ptr<Handle>& handle : handles_) handle.reset();
  for (size_t fd = 0; fd < placeholders_.size(); ++fd)
    if (placeholders_[fd]) real_.close(static_cast<int>(fd), ignored);
}

void DrySystem::tell(const std::string& words, bool warning) {
  if (tell_ && told_.insert(words).second) tell_(words, warning);
}

DrySystem::Place DrySystem::placeof(int at, const std::string& name, int& error) {
  Place place;
  place.real = &real_;
  place.directory = at;
  place.last = name;
  size_t slash = name.rfind('/');
  if (slash != std::string::npos) {
    std::string directory = slash == 0 ? "/" : name.substr(0, slash);
    place.directory = real_.opendirectory(at, directory, error);
    if (place.directory < 0) return place;
    place.owned = true;
    place.last = name.substr(slash + 1);
  }
  FileInfo info;
  if (real_.stat(place.directory, "", info, error)) place.key = keyof(info);
  return place;
}

// A symbolic link that the run has not changed leads where its target
// leads in the dry run: the target is looked up again, through the overlay,
// so that a link to a file the run has made or removed meets that file.
DrySystem::Place DrySystem::followed(Place place, int& error) {
  constexpr int kMostLinks = 40;  // the kernel's limit on links in a lookup
  for (int links = 0; place.directory >= 0; ++links) {
    bool removed = false;
    if (overlaid(place, removed) != nullptr || removed) return place;
    std::string target;
    int ignored = 0;
    if (!real_.linktarget(place.directory, place.last, target, ignored)) return place;
    if (links == kMostLinks || target.empty()) {
      error = links == kMostLinks ? ELOOP : ENOENT;
      Place failed;
      failed.directory = -1;
      return failed;
    }
    Place next = placeof(place.directory, target, error);
    // A target without a directory of its own stays in the link's.
    if (next.directory == place.directory) next.owned = std::exchange(place.owned, false);
    Place left = std::move(place);  // closed here when it was opened for the link
    place = std::move(next);
  }
  return place;
}

std::shared_ptr<DrySystem::Node> DrySystem::overlaid(const Place& place, bool& removed) const {
  auto it = entries_.find({place.key, place.last});
  removed = it != entries_.end() && it->second == nullptr;
  return it == entries_.end() ? nullptr : it->second;
}

std::string DrySystem::directorypath(const Place& place) {
  return place.directory == kAtWorkingDirectory ? real_.currentdirectory()
                                                : real_.pathof(place.directory);
}

// A host path through the overlay: the entry it names as the run left it,
// a link as a link, and the file it leads to found through the overlay too.
bool DrySystem::statpath(const std::string& path, FileInfo& info, EntryInfo& entry, int& error) {
  Place place = placeof(kAtWorkingDirectory, path, error);
  if (place.directory < 0) return false;
  std::string target;
  int ignored = 0;
  entry.symlink = linktarget(place.directory, place.last, target, ignored);
  if (!this->stat(place.directory, place.last, info, error)) return false;
  entry.links = entry.symlink ? 1 : info.links;
  return true;
}

// The run makes no symbolic link: an entry it made or replaced is a file,
// and one it removed is gone.
bool DrySystem::linktarget(int at, const std::string& name, std::string& target, int& error) {
  Place place = placeof(at, name, error);
  if (place.directory < 0) return false;
  bool removed = false;
  if (overlaid(place, removed) != nullptr || removed) {
    error = removed ? ENOENT : EINVAL;
    return false;
  }
  return real_.linktarget(place.directory, place.last, target, error);
}

// The path of a file the run made, or replaced, is its directory's real
// path and its name; any other is the real one.
std::string DrySystem::realpath(const std::string& path, int& error) {
  Place place = followed(placeof(kAtWorkingDirectory, path, error), error);
  if (place.directory < 0) return "";
  bool removed = false;
  std::shared_ptr<Node> node = overlaid(place, removed);
  if (removed) {
    error = ENOENT;
    return "";
  }
  if (node == nullptr) return real_.realpath(path, error);
  std::string directory = real_.realpath(directorypath(place), error);
  return directory.empty() ? "" : joined(directory, place.last);
}

// A read-only descriptor of the real file whose content a node lays its
// writes over, when it is still that file; -1 otherwise.
int DrySystem::opensource(const Node& node) {
  if (node.source.empty()) return -1;
  int ignored = 0;
  int fd = real_.openfile(kAtWorkingDirectory, node.source, {}, ignored);
  if (fd < 0) return -1;
  FileInfo info;
  if (real_.stat(fd, "", info, ignored) && keyof(info) == keyof(node.info)) return fd;
  real_.close(fd, ignored);
  return -1;
}

// A dry handle holds a number of its own, so that no other open takes it: a
// real read-only descriptor of the file's content as it was, which its reads
// use, or of /dev/null. So the check holds a descriptor for each open of the
// run, as the run does, and none for a file it has closed.
int DrySystem::makehandle(std::shared_ptr<Node> node, const OpenMode& mode, int& error) {
  int fd = opensource(*node);
  bool onsource = fd >= 0;
  if (!onsource) fd = real_.openfile(kAtWorkingDirectory, "/dev/null", {}, error);
  if (fd < 0) return -1;
  size_t index = static_cast<size_t>(fd);
  if (handles_.size() <= index) handles_.resize(index + 1);
  if (placeholders_.size() <= index) placeholders_.resize(index + 1);
  handles_[index] = std::make_unique<Handle>(Handle{std::move(node), mode.access, 0, onsource});
  placeholders_[index] = true;
  return fd;
}

std::shared_ptr<DrySystem::Node> DrySystem::changednode(const Place& place, const FileInfo& info,
                                                        int& error) {
  auto it = changed_.find(keyof(info));
  if (it != changed_.end()) return it->second;
  auto node = std::make_shared<Node>();
  node->info = info;
  node->basesize = info.size;
  std::string directory = directorypath(place);
  int ignored = 0;
  node->path = real_.realpath(joined(directory, place.last), ignored);
  if (node->path.empty()) node->path = joined(directory, place.last);
  node->source = node->path;
  real_.ownership(place.directory, place.last, node->ownership, error);
  changed_[keyof(info)] = node;
  return node;
}

bool DrySystem::listdirectory(int directory, std::vector<std::string>& names, int& error) {
  if (!real_.listdirectory(directory, names, error)) return false;
  FileInfo info;
  if (entries_.empty() || !real_.stat(directory, "", info, error)) return true;
  Key key = keyof(info);
  for (const auto& [entry, node] : entries_) {
    if (entry.first != key) continue;
    auto at = std::find(names.begin(), names.end(), entry.second);
    if (node == nullptr && at != names.end()) names.erase(at);
    if (node != nullptr && at == names.end()) names.push_back(entry.second);
  }
  return true;
}

int DrySystem::openfile(int at, const std::string& name, const OpenMode& mode, int& error) {
  if (name.empty()) {
    error = ENOENT;
    return -1;
  }
  Place place = placeof(at, name, error);
  // An open that creates, or that refuses a link, does not follow one.
  if (!mode.create && !mode.nofollow) place = followed(std::move(place), error);
  if (place.directory < 0) return -1;
  bool removed = false;
  if (std::shared_ptr<Node> node = overlaid(place, removed)) {
    if (mode.create) {
      error = EEXIST;
      return -1;
    }
    return makehandle(node, mode, error);
  }
  if (removed) {
    if (mode.create) return opencreated(place, mode, error);
    error = ENOENT;
    return -1;
  }
  host::foresight::EntryKind entry;
  error = host::foresight::entrykind(place.directory, place.last, false, entry);
  if (error != 0) {
    if (error == ENOENT && mode.create) return opencreated(place, mode, error);
    return -1;
  }
  if (mode.create) {
    error = EEXIST;
    return -1;
  }
  if (mode.nofollow && entry.link) {
    error = ELOOP;
    return -1;
  }
  FileInfo info;
  if (!real_.stat(place.directory, place.last, info, error)) return -1;
  return openexisting(place, info, mode, error);
}

int DrySystem::openexisting(const Place& place, const FileInfo& info, const OpenMode& mode,
                            int& error) {
  if (info.regular) {
    auto it = changed_.find(keyof(info));
    if (it != changed_.end()) return makehandle(it->second, mode, error);
  }
  if (info.directory) {
    if (mode.access == Access::read)
      return real_.openfile(place.directory, place.last, mode, error);
    error = EISDIR;
    return -1;
  }
  if (!info.regular) return openspecial(place, info, mode, error);
  if (mode.access == Access::read) return real_.openfile(place.directory, place.last, mode, error);
  error =
      host::foresight::writeerror(place.directory, place.last, mode.access == Access::readwrite);
  if (error != 0) return -1;
  std::shared_ptr<Node> node = changednode(place, info, error);
  return makehandle(node, mode, error);
}

// A new file in the overlay, where the directory would let the run create it.
int DrySystem::opencreated(const Place& place, const OpenMode& mode, int& error) {
  error = host::foresight::createerror(place.directory);
  if (error != 0) return -1;
  auto node = std::make_shared<Node>();
  node->info.regular = true;
  node->info.device = place.key.first;
  node->info.inode = kFirstNewInode + newinodes_++;
  node->info.links = 1;
  node->ownership = {host::foresight::creationmode(mode.created), host::foresight::effectiveuser(),
                     host::foresight::effectivegroup()};
  node->info.ownerwritable = (node->ownership.mode & 0200) != 0;
  std::string directory = directorypath(place);
  node->path = joined(directory, place.last);
  entries_[{place.key, place.last}] = node;
  return makehandle(node, mode, error);
}

// Devices, FIFOs and sockets: the open's answer as the real system would
// give it, and what the run then meets, without opening them.
int DrySystem::openspecial(const Place& place, const FileInfo& info, const OpenMode& mode,
                           int& error) {
  host::foresight::EntryKind entry;
  error = host::foresight::entrykind(place.directory, place.last, true, entry);
  if (error != 0) return -1;
  auto node = std::make_shared<Node>();
  node->info = info;
  std::string directory = directorypath(place);
  node->path = joined(directory, place.last);
  if (entry.socket) {
    error = ENXIO;
    return -1;
  }
  error = mode.access == Access::read
              ? host::foresight::readerror(place.directory, place.last)
              : host::foresight::writeerror(place.directory, place.last,
                                            mode.access == Access::readwrite);
  if (error != 0) return -1;
  if (entry.fifo) {
    if (mode.access == Access::write && !host::foresight::fifohasreader(info.device, info.inode)) {
      error = ENXIO;
      return -1;
    }
    node->kind = mode.access == Access::readwrite ? Node::Kind::norecords : Node::Kind::unforeseen;
    node->shown = node->path + ", a FIFO";
    return makehandle(node, mode, error);
  }
  switch (host::foresight::deviceof(place.directory, place.last)) {
    case host::foresight::Device::null: node->kind = Node::Kind::nulldevice; break;
    case host::foresight::Device::zero: node->kind = Node::Kind::zerodevice; break;
    case host::foresight::Device::full: node->kind = Node::Kind::fulldevice; break;
    case host::foresight::Device::random:
      node->kind = Node::Kind::randomdevice;
      node->shown = node->path + ", endless random bytes";
      break;
    case host::foresight::Device::tty:
      if (!host::foresight::hascontrollingterminal()) {
        error = ENXIO;
        return -1;
      }
      [[fallthrough]];
    default: node->kind = Node::Kind::unforeseen; node->shown = node->path + ", a device";
  }
  return makehandle(node, mode, error);
}

int DrySystem::duplicate(int fd, int& error) {
  if (fd != 0 && fd != 1) return real_.duplicate(fd, error);
  auto node = std::make_shared<Node>();
  node->info.chardevice = true;
  node->kind = Node::Kind::unforeseen;
  node->shown = fd == 0 ? "standard input" : "";
  if (fd == 1) node->kind = Node::Kind::nulldevice;  // the console, not written
  return makehandle(node, {.access = fd == 0 ? Access::read : Access::write}, error);
}

bool DrySystem::stat(int at, const std::string& name, FileInfo& info, int& error) {
  if (name.empty()) {
    Handle* handle = handleof(at);
    if (handle == nullptr) return real_.stat(at, name, info, error);
    info = handle->node->info;
    return true;
  }
  Place place = followed(placeof(at, name, error), error);
  if (place.directory < 0) return false;
  bool removed = false;
  if (std::shared_ptr<Node> node = overlaid(place, removed)) {
    info = node->info;
    return true;
  }
  if (removed) {
    error = ENOENT;
    return false;
  }
  if (!real_.stat(place.directory, place.last, info, error)) return false;
  if (info.regular)
    if (auto it = changed_.find(keyof(info)); it != changed_.end()) info = it->second->info;
  return true;
}

long DrySystem::read(int fd, void* buffer, size_t size, uint64_t offset, int& error) {
  Handle* handle = handleof(fd);
  if (handle == nullptr) return real_.read(fd, buffer, size, offset, error);
  // A record of a file that the run reads and has not changed: straight from
  // the real file, as in a run.
  const Node& node = *handle->node;
  if (offset != kAtPosition && node.written.empty() && offset + size <= node.basesize &&
      handle->onsource && handle->access != Access::write) [[likely]]
    return real_.read(fd, buffer, size, offset, error);
  return readnode(fd, *handle, buffer, size, offset, error);
}

// A transfer the handle cannot make: one the open's access bars (EBADF), a
// positioned one on a FIFO (ESPIPE).
bool DrySystem::refused(const Handle& handle, Access barred, uint64_t offset, int& error) const {
  if (handle.access == barred) error = EBADF;
  else if (handle.node->kind == Node::Kind::norecords && offset != kAtPosition) error = ESPIPE;
  else return false;
  return true;
}

long DrySystem::readnode(int fd, Handle& handle, void* buffer, size_t size, uint64_t offset,
                         int& error) {
  if (refused(handle, Access::write, offset, error)) return -1;
  Node& node = *handle.node;
  switch (node.kind) {
    case Node::Kind::file: {
      uint64_t at = offset == kAtPosition ? handle.position : offset;
      long n = node.readat(real_, handle.onsource ? fd : -1, buffer, size, at, error);
      if (n > 0 && offset == kAtPosition) handle.position += static_cast<uint64_t>(n);
      return n;
    }
    case Node::Kind::norecords:
    case Node::Kind::unforeseen:
      tell(node.shown + ": what it gives cannot be foretold; the check reads it as empty", true);
      return 0;
    case Node::Kind::nulldevice: return 0;
    case Node::Kind::zerodevice:
    case Node::Kind::fulldevice: std::memset(buffer, 0, size); return static_cast<long>(size);
    case Node::Kind::randomdevice: {
      tell(node.shown + ": the check reads random bytes of its own in their place", false);
      auto* bytes = static_cast<unsigned char*>(buffer);
      for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>(random_() >> 16);
      return static_cast<long>(size);
    }
  }
  return 0;
}

long DrySystem::write(int fd, const void* buffer, size_t size, uint64_t offset, int& error) {
  Handle* handle = handleof(fd);
  if (handle == nullptr) return real_.write(fd, buffer, size, offset, error);
  if (refused(*handle, Access::read, offset, error)) return -1;
  Node& node = *handle->node;
  switch (node.kind) {
    case Node::Kind::file: {
      uint64_t at = offset == kAtPosition ? handle->position : offset;
      // The file-size limit, as the kernel applies it: a write that would
      // pass it is cut short, one that starts there fails.
      uint64_t limit = filesizelimit_;
      if (at >= limit) {
        error = EFBIG;
        return -1;
      }
      size_t count = static_cast<size_t>(std::min<uint64_t>(size, limit - at));
      node.writeat(std::string_view(static_cast<const char*>(buffer), count), at);
      written_ += count;
      if (offset == kAtPosition) handle->position += count;
      return static_cast<long>(count);
    }
    case Node::Kind::norecords:
    case Node::Kind::unforeseen:
      if (!node.shown.empty())
        tell(node.shown + ": what it does with the bytes written cannot be foretold", true);
      return static_cast<long>(size);
    case Node::Kind::nulldevice:
    case Node::Kind::zerodevice:
    case Node::Kind::randomdevice: return static_cast<long>(size);
    case Node::Kind::fulldevice: error = ENOSPC; return -1;
  }
  return -1;
}

bool DrySystem::truncatetozero(int fd, int& error) {
  Handle* handle = handleof(fd);
  if (handle == nullptr) return real_.truncatetozero(fd, error);
  if (handle->node->kind == Node::Kind::file) handle->node->truncate();
  handle->position = 0;
  return true;
}

// The real file behind a dry handle is read as the run would read it.
void DrySystem::leaveaccesstime(int fd) {
  Handle* handle = handleof(fd);
  if (handle == nullptr) real_.leaveaccesstime(fd);
  else if (handle->onsource) real_.leaveaccesstime(fd);
}

bool DrySystem::close(int fd, int& error) {
  if (handleof(fd) != nullptr) {
    handles_[static_cast<size_t>(fd)].reset();
    placeholders_[static_cast<size_t>(fd)] = false;
  }
  return real_.close(fd, error);
}

bool DrySystem::unlink(int at, const std::string& name, int& error) {
  Place place = placeof(at, name, error);
  if (place.directory < 0) return false;
  FileInfo info;
  if (!this->stat(place.directory, place.last, info, error)) return false;
  if (info.directory) {
    error = EISDIR;
    return false;
  }
  error = host::foresight::removeerror(place.directory, ownerof(place));
  if (error != 0) return false;
  entries_[{place.key, place.last}] = nullptr;
  return true;
}

// The user who owns the file an entry names, as the dry run has it: the
// one of a file it made or changed, or the real file's.
uint64_t DrySystem::ownerof(const Place& place) {
  bool removed = false;
  if (std::shared_ptr<Node> node = overlaid(place, removed)) return node->ownership.user;
  FileInfo info;
  int error = 0;
  if (real_.stat(place.directory, place.last, info, error) && info.regular)
    if (auto it = changed_.find(keyof(info)); it != changed_.end())
      return it->second->ownership.user;
  Ownership ownership;
  if (real_.ownership(place.directory, place.last, ownership, error)) return ownership.user;
  return host::foresight::effectiveuser();
}

// By handle or by name, as the run left the file: one it made or changed
// has the owner and mode the run gave it; links are followed.
bool DrySystem::ownership(int at, const std::string& name, Ownership& ownership, int& error) {
  if (name.empty()) {
    Handle* handle = handleof(at);
    if (handle == nullptr) return real_.ownership(at, name, ownership, error);
    ownership = handle->node->ownership;
    return true;
  }
  Place place = followed(placeof(at, name, error), error);
  if (place.directory < 0) return false;
  bool removed = false;
  std::shared_ptr<Node> node = overlaid(place, removed);
  FileInfo info;
  if (node == nullptr && !removed && real_.stat(place.directory, place.last, info, error) &&
      info.regular)
    if (auto it = changed_.find(keyof(info)); it != changed_.end()) node = it->second;
  if (node != nullptr) {
    ownership = node->ownership;
    return true;
  }
  if (removed) {
    error = ENOENT;
    return false;
  }
  return real_.ownership(place.directory, place.last, ownership, error);
}

bool DrySystem::takeownership(int fd, const Ownership& ownership, int& error) {
  Handle* handle = handleof(fd);
  if (handle == nullptr) {
    error = EPERM;
    return false;
  }
  handle->node->ownership = ownership;
  handle->node->info.ownerwritable = (ownership.mode & 0200) != 0;
  return true;
}

// The file an entry names, taken into the overlay: the one the run made or
// changed, or the real one as it is; nullptr with ENOENT for none.
std::shared_ptr<DrySystem::Node> DrySystem::nodeat(const Place& place, int& error) {
  bool removed = false;
  std::shared_ptr<Node> node = overlaid(place, removed);
  if (node != nullptr) return node;
  FileInfo info;
  if (removed || !real_.stat(place.directory, place.last, info, error)) {
    if (removed) error = ENOENT;
    return nullptr;
  }
  return changednode(place, info, error);
}

bool DrySystem::rename(int at, const std::string& from, const std::string& to, int& error) {
  Place source = placeof(at, from, error), target = placeof(at, to, error);
  if (source.directory < 0 || target.directory < 0) return false;
  error = host::foresight::removeerror(source.directory, ownerof(source));
  if (error != 0) return false;
  std::shared_ptr<Node> node = nodeat(source, error);
  if (node == nullptr) return false;
  // The target's directory gains the name, or its entry there is replaced.
  FileInfo existing;
  int ignored = 0;
  bool replaced = this->stat(target.directory, target.last, existing, ignored);
  error = replaced ? host::foresight::removeerror(target.directory, ownerof(target))
                   : host::foresight::createerror(target.directory);
  if (error != 0) return false;
  entries_[{target.key, target.last}] = node;
  entries_[{source.key, source.last}] = nullptr;
  return true;
}

// A second name: a new entry of the directory, as a creation would make one.
bool DrySystem::link(int at, const std::string& from, const std::string& to, int& error) {
  Place source = placeof(at, from, error), target = placeof(at, to, error);
  if (source.directory < 0 || target.directory < 0) return false;
  FileInfo existing;
  int ignored = 0;
  if (this->stat(target.directory, target.last, existing, ignored)) {
    error = EEXIST;
    return false;
  }
  error = host::foresight::createerror(target.directory);
  if (error != 0) return false;
  std::shared_ptr<Node> node = nodeat(source, error);
  if (node == nullptr) return false;
  ++node->info.links;
  entries_[{target.key, target.last}] = node;
  return true;
}

// The directory's flags are the real ones; the sticky bit's rule is asked of
// the entry's owner as the run left it.
bool DrySystem::removable(int directory, const std::string& name) {
  if (!real_.removable(directory, "")) return false;
  if (name.empty()) return true;
  int error = 0;
  Place place = placeof(directory, name, error);
  return place.directory < 0 ||
         host::foresight::removeerror(place.directory, ownerof(place)) != EPERM;
}

// Nothing of the dry run is on disk to force there.
bool DrySystem::sync(int, int&) { return true; }
bool DrySystem::syncdirectory(int, int&) { return true; }

std::string DrySystem::pathof(int fd) {
  Handle* handle = handleof(fd);
  return handle == nullptr ? real_.pathof(fd) : handle->node->path;
}

// The dry run leaves no file behind: there is nothing to remove at a signal.
int DrySystem::noteleftover(int, const std::string&) { return -1; }
void DrySystem::forgetleftover(int) {}

// What the run would lock: a file it made is opened as the dry run's own
// (no other process can hold a lock on it), a real one as the run opens it.
int DrySystem::openlock(int at, const std::string& name, int& error) {
  Place place = followed(placeof(at, name, error), error);
  if (place.directory < 0) return -1;
  bool removed = false;
  std::shared_ptr<Node> node = overlaid(place, removed);
  if (removed) {
    error = ENOENT;
    return -1;
  }
  if (node == nullptr) return real_.openlock(place.directory, place.last, error);
  return makehandle(node, {}, error);
}

// The lock is looked at, not taken.
LockResult DrySystem::lock(int fd, int waitseconds, int& error) {
  FileInfo info;
  if (!this->stat(fd, "", info, error)) return LockResult::failed;
  if (!host::foresight::flockheld(info.device, info.inode)) return LockResult::taken;
  if (waitseconds == 0) return LockResult::busy;
  std::string wait = "a run would wait for it to end";
  if (waitseconds != kWaitForever)
    wait = "a run would wait at most " + std::to_string(waitseconds) +
           (waitseconds == 1 ? " second" : " seconds") +
           " for it to end, and then stop without writing anything";
  tell("another run holds " + pathof(fd) + " now: " + wait, false);
  return LockResult::taken;
}

int DrySystem::openstream(const std::string& path, Stream stream, int& error) {
  if (stream == Stream::read) return real_.openstream(path, stream, error);
  error = EROFS;
  return -1;
}

void DrySystem::writeconsole(std::string_view) {}
void DrySystem::writestandarderror(std::string_view) {}
void DrySystem::setcolourinforce(bool inforce) { colour_ = inforce; }
bool DrySystem::colourinforce() { return colour_; }
void DrySystem::pause(int) {}
void DrySystem::readkey() {}

}  // namespace corvane::dryrun
