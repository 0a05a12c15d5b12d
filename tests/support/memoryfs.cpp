// The in-memory file system's tree, its open files and its calls on files
// and directories: each path walked component by component, as the kernel
// walks it.
#include "support/memoryfs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "host/forwarding.h"
#include "io/closing.h"
#include "io/drives.h"
#include "io/fatal.h"

namespace corvane::testing {

namespace {

// The symbolic links that one walk may pass through, as the kernel allows.
constexpr int kMostLinks = 40;
// Taken out of the mode of a file that openfile creates: 0666 asked for gives 0644. The setting-up
// calls don't apply it and store their mode as given.
constexpr unsigned kUmask = 022;

// The components of a path, last first, for a walk that takes them from the
// back; empty components ("a//b", "/a") are left out.
std::vector<std::string> componentslastfirst(const std::string& path) {
  std::vector<std::string> components;
  size_t start = 0;
  // The bound is <= so that an empty rest still takes one harmless turn: the last component sets
  // slash to path.size(), start becomes one more than that, and the loop ends. "/a//b" yields a
  // and b, then is turned round to b, a.
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    if (slash > start) components.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  std::reverse(components.begin(), components.end());
  return components;
}

std::string joined(const std::string& directory, const std::string& name) {
  // A walk that ends at its own start has the name ".", which adds nothing to the path. The root
  // is told apart below, since "/" + "/" + name would give "//name".
  if (name == ".") return directory;
  return directory == "/" ? "/" + name : directory + "/" + name;
}

// Sets the error and gives the failing value in one expression, so that a check can end in a
// single return; refused and unopened do the same for calls that return a count or a file.
bool fails(int number, int& error) {
  error = number;
  return false;
}

int refused(int number, int& error) {
  error = number;
  return -1;
}

host::OwnedFile unopened(int number, int& error) {
  error = number;
  return nullptr;
}

}  // namespace

// An open file: what it holds, and the file system it is open in, until it
// is closed (or the file system goes); then every call answers EBADF.
class MemoryFileSystem::MemoryFile : public host::File {
 public:
  // Entered in the file system's set of open files, which its destructor goes through to cut off
  // the files that outlive it.
  MemoryFile(MemoryFileSystem& fs, Handle held) : fs_(&fs), held_(std::move(held)) {
    fs.open_.value.insert(this);
  }
  ~MemoryFile() override {
    int ignored = 0;
    // fs_ is null after an explicit close or a cutoff, so a file is recorded as closed at most
    // once and a file system that is gone is not touched.
    if (fs_ != nullptr) close(ignored);
  }

  long read(void* buffer, size_t size, uint64_t offset, int& error) override {
    return fs_ ? fs_->read(held_, buffer, size, offset, error) : refused(EBADF, error);
  }
  long write(const void* buffer, size_t size, uint64_t offset, int& error) override {
    return fs_ ? fs_->write(held_, buffer, size, offset, error) : refused(EBADF, error);
  }
  bool truncatetozero(int& error) override {
    return fs_ ? fs_->truncatetozero(held_, error) : fails(EBADF, error);
  }
  void leaveaccesstime() override {}  // no access times are kept
  bool stat(host::FileInfo& info, int& error) override {
    if (fs_ == nullptr) return fails(EBADF, error);
    // The inode still has its node after the last name is unlinked, because take removes the entry
    // and leaves the node in nodes_.
    info = fs_->infoof(held_.inode);
    return true;
  }
  bool ownership(host::Ownership& ownership, int& error) override {
    if (fs_ == nullptr) return fails(EBADF, error);
    const Node* file = fs_->node(held_.inode);
    ownership = {.mode = file->mode, .user = file->user, .group = file->group};
    return true;
  }
  bool takeownership(const host::Ownership& ownership, int& error) override {
    return fs_ ? fs_->takeownership(held_, ownership, error) : fails(EBADF, error);
  }
  std::string path() override { return fs_ ? fs_->pathof(held_) : ""; }
  bool sync(int& error) override { return fs_ ? fs_->sync(held_, error) : fails(EBADF, error); }
  // A second file of its own, with a position of its own.
  host::OwnedFile duplicate(int& error) override {
    // The handle is copied with the position it has now; from then on the two positions move
    // apart. The copy counts as one more open file and must be closed for itself.
    if (fs_ != nullptr) return fs_->openhandle(held_);
    error = EBADF;
    return nullptr;
  }
  bool isterminal() override { return false; }
  bool list(std::vector<std::string>& names, int& error) override {
    // Cleared here because the file system's list only appends; a failed call therefore leaves no
    // names of an earlier listing behind.
    names.clear();
    return fs_ ? fs_->list(held_, names, error) : fails(EBADF, error);
  }
  bool syncdirectory(int& error) override {
    return fs_ ? fs_->syncdirectory(held_, error) : fails(EBADF, error);
  }
  host::LockResult lock(int, int& error) override {
    if (fs_ != nullptr) return fs_->lock(held_, error);
    error = EBADF;
    return host::LockResult::failed;
  }
  bool close(int& error) override {
    if (fs_ == nullptr) return fails(EBADF, error);
    // The handle is given to the file system while fs_ is still set, then the file leaves the set,
    // and fs_ is cleared last. A second close finds null and answers EBADF.
    fs_->close(held_);
    fs_->open_.value.erase(this);
    fs_ = nullptr;
    return true;
  }

  // What it holds, when it is open in `fs`.
  const Handle* heldin(const MemoryFileSystem& fs) const { return fs_ == &fs ? &held_ : nullptr; }
  // The file system goes first: the file is closed without a word.
  void cutoff() { fs_ = nullptr; }

 private:
  // Null once the file is closed or cut off; each call that needs the file system tests it first.
  MemoryFileSystem* fs_;
  Handle held_;
};

MemoryFileSystem::MemoryFileSystem() {
  Node root;
  root.kind = Kind::directory;
  root.mode = 0755;
  // The first inode number is 2, and what is added later counts up from there. 0 is never given
  // out: in a Place and in a walk it means that the entry is missing.
  root_ = nextinode_++;
  // The root is its own parent, so ".." at the root stays there, as in "/../a", which leads to
  // "/a".
  root.parent = root_;
  nodes_[root_] = root;
}

MemoryFileSystem::~MemoryFileSystem() {
  // cutoff only clears the file's pointer. Calling close here would erase from the set while the
  // loop runs over it.
  for (MemoryFile* file : open_.value) file->cutoff();
}

host::Host& MemoryFileSystem::host() {
  // Made from this object as all four interfaces, once, and the same one is returned afterwards.
  // It sits in an OwnPart so that a copied file system makes its own and does not hand out the
  // host of the first.
  if (!host_.value) host_.value.emplace(host::Host{*this, *this, *this, *this});
  return *host_.value;
}

// Walking paths.

MemoryFileSystem::Node* MemoryFileSystem::node(uint64_t inode) {
  // An unknown inode, 0 among them, gives nullptr. Since nodes_ is a std::map, a pointer returned
  // here stays good when other nodes are added.
  auto it = nodes_.find(inode);
  return it == nodes_.end() ? nullptr : &it->second;
}

const MemoryFileSystem::Node* MemoryFileSystem::node(uint64_t inode) const {
  auto it = nodes_.find(inode);
  return it == nodes_.end() ? nullptr : &it->second;
}

// A file that a file system in front wrapped is taken for the file inside,
// as that one would hand it on: the wrapper of a kept directory may outlive
// the file system that made it.
const MemoryFileSystem::Handle* MemoryFileSystem::handle(host::File* at, int& error) const {
  if (auto* own = dynamic_cast<MemoryFile*>(host::innermost(at))) {
    // A file open in another file system, such as the one this was copied from, is refused even
    // though its inode number may exist here too; so is a file already closed.
    if (const Handle* held = own->heldin(*this)) return held;
  }
  error = EBADF;
  return nullptr;
}

bool MemoryFileSystem::startof(host::File* at, const std::string& path, uint64_t& start,
                               int& error) const {
  // An absolute path starts at the root and `at` is not looked at, not even when it is a closed
  // file.
  if (!path.empty() && path[0] == '/') {
    start = root_;
    return true;
  }
  if (at == host::kAtWorkingDirectory) {
    Place place;
    // The working directory is kept as text and walked anew for each relative path, so one that
    // has since been taken away gives ENOENT. The text must be absolute: this lookup calls startof
    // again, and only a leading "/" ends that recursion.
    if (!lookup(workingdirectory_, true, place)) return fails(ENOENT, error);
    start = place.inode;
    return true;
  }
  const Handle* held = handle(at, error);
  if (held == nullptr) return false;
  if (node(held->inode)->kind != Kind::directory) return fails(ENOTDIR, error);
  start = held->inode;
  return true;
}

// Returns true with place.inode 0 when only the last component is missing, since creating, linking
// and renaming need its directory and name; callers that want an existing file must test the inode
// themselves. A missing component before the last is a failure with ENOENT. For "/d/a" the walk
// finds d in the root, then leaves place as d's inode, "a" and a's inode.
bool MemoryFileSystem::lookup(host::File* at, const std::string& path, bool followlast,
                              Place& place, int& error) const {
  if (path.empty()) return fails(ENOENT, error);
  uint64_t directory = 0;
  if (!startof(at, path, directory, error)) return false;
  // A trailing slash asks for a directory, so a link in the last component is followed even for a
  // caller that wanted the link itself.
  bool trailingslash = path.back() == '/';
  followlast = followlast || trailingslash;
  std::vector<std::string> rest = componentslastfirst(path);
  // "/" has no components; "." makes the walk take one step and end where it started.
  if (rest.empty()) rest.push_back(".");
  int links = 0;
  while (!rest.empty()) {
    std::string name = std::move(rest.back());
    rest.pop_back();
    const Node* holder = node(directory);
    if (holder->kind != Kind::directory) return fails(ENOTDIR, error);
    uint64_t found = 0;
    if (name == ".") {
      found = directory;
    } else if (name == "..") {
      // Only directories have a parent, which is why the holder's kind is checked before its
      // entries or parent are used.
      found = holder->parent;
    } else if (auto it = holder->entries.find(name); it != holder->entries.end()) {
      found = it->second;
    }
    // Taken after the pop and before a link's text is put in, so it tells whether anything of the
    // path is still to come.
    bool last = rest.empty();
    const Node* next = found == 0 ? nullptr : node(found);
    if (next != nullptr && next->kind == Kind::symlink && (!last || followlast)) {
      // The fortieth link still passes and the next one gives ELOOP; a link that leads to itself
      // ends here too.
      if (++links > kMostLinks) return fails(ELOOP, error);
      if (next->bytes.empty()) return fails(ENOENT, error);
      std::vector<std::string> linked = componentslastfirst(next->bytes);
      // Both lists are last first, so appending puts the link's first component next. With /l
      // leading to "x/y", the path "/l/z" has z left after l is popped, then z, y, x, and goes on
      // through x, y and z.
      rest.insert(rest.end(), linked.begin(), linked.end());  // taken before the rest
      // A relative link goes on from the directory that holds it, so `directory` is left as it is;
      // only an absolute one goes back to the root.
      if (next->bytes[0] == '/') directory = root_;
      // A link to "/" at the end of the path adds no component; "." lets the walk end at the root.
      if (rest.empty()) rest.push_back(".");
      continue;
    }
    if (last) {
      // A missing last entry passes even with the slash; it is for the caller to refuse or make
      // it.
      if (trailingslash && next != nullptr && next->kind != Kind::directory)
        return fails(ENOTDIR, error);
      // After a followed link these are the directory and name the link led to, not those of the
      // link: with /l leading to "/d/f", the place is f in /d, and pathat gives "/d/f".
      place = {directory, name, found};
      return true;
    }
    if (next == nullptr) return fails(ENOENT, error);
    if (next->kind != Kind::directory) return fails(ENOTDIR, error);
    directory = found;
  }
  return fails(ENOENT, error);
}

// For callers that want only what exists: unlike the other lookup it is false for a missing last
// entry, and the error number is dropped.
bool MemoryFileSystem::lookup(const std::string& path, bool followlast, Place& place) const {
  int ignored = 0;
  return lookup(host::kAtWorkingDirectory, path, followlast, place, ignored) && place.inode != 0;
}

std::string MemoryFileSystem::directorypath(uint64_t inode) const {
  std::string path;
  // Climbs by each directory's parent and name, putting names in front: b in a in the root gives
  // "/b", then "/a/b". The inode must be a directory's, because other nodes have no parent set and
  // the climb would not reach the root.
  while (inode != root_) {
    const Node* directory = node(inode);
    path = "/" + directory->name + path;
    inode = directory->parent;
  }
  return path.empty() ? "/" : path;
}

std::string MemoryFileSystem::pathat(const Place& place) const {
  // "." and ".." are no entries of the directory, so joining them would give a path that is no
  // plain one; both lead to a directory, whose path the tree knows.
  if (place.name == "." || place.name == "..") return directorypath(place.inode);
  return joined(directorypath(place.directory), place.name);
}

uint64_t MemoryFileSystem::add(uint64_t directory, const std::string& name, Node made) {
  uint64_t inode = nextinode_++;
  // Only a directory keeps its parent and name, as it has just one of each; a file may have
  // several hard links, and its names are found in the entries alone.
  if (made.kind == Kind::directory) {
    made.parent = directory;
    made.name = name;
  }
  made.modified = clockseconds();
  nodes_[inode] = std::move(made);
  // An entry already under this name would be overwritten without its link count going down, so
  // callers make sure first that the name is free. The node's default count of 1 stands for this
  // entry.
  node(directory)->entries[name] = inode;
  return inode;
}

// An entry taken away; its file stays for the handles that hold it.
void MemoryFileSystem::take(uint64_t directory, const std::string& name) {
  Node* holder = node(directory);
  auto it = holder->entries.find(name);
  // The name must exist, for neither the entry nor the node is checked. The count goes down before
  // the erase, which ends the iterator's use.
  --node(it->second)->links;
  holder->entries.erase(it);
}

host::OwnedFile MemoryFileSystem::openhandle(Handle made) {
  return std::make_unique<MemoryFile>(*this, std::move(made));
}

bool MemoryFileSystem::writabledirectory(uint64_t directory, int& error) const {
  // Only the owner's write bit counts. The error is set only when the bit is missing, as || stops
  // at a true left side.
  return (node(directory)->mode & 0200) != 0 || fails(EACCES, error);
}

void MemoryFileSystem::record(std::string_view kind, const std::string& what) {
  // The kind must have no space in it: calls() takes all up to the first space as the kind.
  calls_.push_back(std::string(kind) + " " + what);
}

host::FileInfo MemoryFileSystem::infoof(uint64_t inode) const {
  const Node* file = node(inode);
  host::FileInfo info;
  // A symbolic link is neither regular nor a directory, so both flags stay false for it and its
  // size is the length of its text.
  info.regular = file->kind == Kind::regular;
  info.directory = file->kind == Kind::directory;
  info.ownerwritable = (file->mode & 0200) != 0;
  info.size = file->bytes.size();
  info.device = kDevice;
  info.inode = inode;
  // A directory is reported with 2 links whatever it holds; the count kept in its node is not
  // shown.
  info.links = file->kind == Kind::directory ? 2 : file->links;
  info.modified = file->modified;
  return info;
}

// Setting up and looking.

bool MemoryFileSystem::freeplace(const std::string& path, Place& place) {
  int error = 0;
  // The last link is not followed, so a dangling link counts as an existing entry. When the walk
  // succeeds and yet the place is taken, error is still 0, which the message uses to say that it
  // exists.
  if (lookup(host::kAtWorkingDirectory, path, false, place, error) && place.inode == 0) return true;
  ADD_FAILURE() << "memory file system: cannot make " << path << ": "
                << (error != 0 ? std::strerror(error) : "it exists");
  return false;
}

void MemoryFileSystem::makedirectory(const std::string& path, unsigned mode) {
  Place place;
  // Neither freeplace nor add looks at the parent's write bit, so a test can fill a directory of
  // mode 0555 that openfile would refuse to create in.
  if (!freeplace(path, place)) return;
  Node made;
  made.kind = Kind::directory;
  made.mode = mode;
  add(place.directory, place.name, made);
}

void MemoryFileSystem::makefile(const std::string& path, std::string_view bytes, unsigned mode) {
  Place place;
  if (!freeplace(path, place)) return;
  Node made;
  made.bytes = bytes;
  made.mode = mode;
  add(place.directory, place.name, made);
}

void MemoryFileSystem::makesymlink(const std::string& path, const std::string& target) {
  Place place;
  if (!freeplace(path, place)) return;
  Node made;
  made.kind = Kind::symlink;
  // The target is stored as text and not walked, so a dangling link or a loop of links can be set
  // up.
  made.bytes = target;
  made.mode = 0777;
  add(place.directory, place.name, made);
}

void MemoryFileSystem::makehardlink(const std::string& existing, const std::string& path) {
  size_t recorded = calls_.size();  // the setting up is no call served
  int error = 0;
  // Made through link itself, so its checks hold here as well: a parent directory without the
  // write bit fails the test, unlike in the other setting-up calls.
  if (!link(host::kAtWorkingDirectory, existing, path, error))
    ADD_FAILURE() << "memory file system: cannot link " << path << ": " << std::strerror(error);
  calls_.resize(recorded);
}

void MemoryFileSystem::setenvironment(const std::string& name, const std::string& value) {
  environment_[name] = value;
}

void MemoryFileSystem::setworkingdirectory(const std::string& path) {
  int error = 0;
  if (!changedirectory(path, error)) ADD_FAILURE() << "memory file system: no directory " << path;
}

bool MemoryFileSystem::exists(const std::string& path) const {
  Place place;
  // Links are followed to the end, so a dangling link does not exist by this answer.
  return lookup(path, true, place);
}

std::string MemoryFileSystem::contents(const std::string& path) const {
  Place place;
  if (lookup(path, true, place)) return node(place.inode)->bytes;
  // ADD_FAILURE marks the test as failed but does not leave the function, so a value must still be
  // returned; info, mode and names do likewise.
  ADD_FAILURE() << "memory file system: no file " << path;
  return "";
}

host::FileInfo MemoryFileSystem::info(const std::string& path) const {
  Place place;
  if (lookup(path, true, place)) return infoof(place.inode);
  ADD_FAILURE() << "memory file system: no file " << path;
  return {};
}

unsigned MemoryFileSystem::mode(const std::string& path) const {
  Place place;
  if (lookup(path, true, place)) return node(place.inode)->mode;
  ADD_FAILURE() << "memory file system: no file " << path;
  return 0;
}

std::vector<std::string> MemoryFileSystem::names(const std::string& directory) const {
  std::vector<std::string> found;
  Place place;
  if (!lookup(directory, true, place) || node(place.inode)->kind != Kind::directory) {
    ADD_FAILURE() << "memory file system: no directory " << directory;
    return found;
  }
  for (const auto& [name, inode] : node(place.inode)->entries) found.push_back(name);
  return found;
}

std::vector<std::string> MemoryFileSystem::calls(
    std::initializer_list<std::string_view> kinds) const {
  std::vector<std::string> chosen;
  for (const std::string& call : calls_) {
    // With no space in the call, find gives npos and the whole text is the kind. The comparison is
    // with the whole word, so "sync" does not choose "syncdirectory".
    std::string_view kind = std::string_view(call).substr(0, call.find(' '));
    if (kinds.size() == 0 || std::find(kinds.begin(), kinds.end(), kind) != kinds.end())
      chosen.push_back(call);
  }
  return chosen;
}

// Files and directories.

host::OwnedFile MemoryFileSystem::opendirectory(host::File* at, const std::string& name,
                                                int& error) {
  Place place;
  if (!lookup(at, name, true, place, error)) return nullptr;
  if (place.inode == 0) return unopened(ENOENT, error);
  if (node(place.inode)->kind != Kind::directory) return unopened(ENOTDIR, error);
  // Taken from the tree and not from the name given, so the record shows the directory's real
  // path, without links or "..".
  std::string path = directorypath(place.inode);
  record("opendirectory", path);
  // readable and writable stay false, so read and write answer EBADF. The path flag also makes
  // sync fail and keeps the close out of the record.
  return openhandle({.inode = place.inode, .path = true, .opened = path});
}

// In reverse byte order: the kernel promises no order, and code that takes
// a listing for one in byte order is caught.
bool MemoryFileSystem::list(Handle& held, std::vector<std::string>& names, int& error) {
  const Node* listed = node(held.inode);
  if (listed->kind != Kind::directory) return fails(ENOTDIR, error);
  // The read bit is checked when the names are asked for, not when the directory is opened: one of
  // mode 0300 opens and then fails to list.
  if ((listed->mode & 0400) == 0) return fails(EACCES, error);
  for (auto it = listed->entries.rbegin(); it != listed->entries.rend(); ++it)
    names.push_back(it->first);
  record("list", held.opened);
  return true;
}

host::OwnedFile MemoryFileSystem::openfile(host::File* at, const std::string& name,
                                           const host::OpenMode& mode, int& error) {
  Place place;
  // A file to be created must be new, so a link in the last place counts as the entry that is in
  // the way, even when it is dangling, and gives EEXIST below.
  bool followlast = !mode.create && !mode.nofollow;
  if (!lookup(at, name, followlast, place, error)) return nullptr;
  bool reading = mode.access != host::Access::write;
  bool writing = mode.access != host::Access::read;
  if (mode.create) {
    if (place.inode != 0) return unopened(EEXIST, error);
    if (!writabledirectory(place.directory, error)) return nullptr;
    Node made;
    // With 0666 this gives 0644, with 0600 it stays 0600. The new file's own bits are not checked
    // against the access asked for, so one created as 0400 can still be written through this
    // handle.
    made.mode = mode.created & ~kUmask & 07777;
    place.inode = add(place.directory, place.name, made);
    // The mask above leaves at most four octal digits, so they fit with the closing zero.
    char created[8];
    std::snprintf(created, sizeof created, "%o", made.mode);
    record("create", pathat(place) + " " + created);
  } else {
    if (place.inode == 0) return unopened(ENOENT, error);
    const Node* file = node(place.inode);
    int refusal = 0;
    // A link gets this far only with nofollow, as the walk passes through it otherwise. The kind
    // is tested before the mode, so writing to a directory gives EISDIR whatever its bits are.
    // Opening one for reading succeeds, and the read then fails.
    if (file->kind == Kind::symlink) refusal = ELOOP;
    else if (file->kind == Kind::directory && writing) refusal = EISDIR;
    else if ((writing && (file->mode & 0200) == 0) || (reading && (file->mode & 0400) == 0))
      refusal = EACCES;
    if (refusal != 0) return unopened(refusal, error);
    record("open", pathat(place));
  }
  // The path is fixed at this moment: after a rename, the reads and writes of this handle are
  // still recorded under the old one.
  return openhandle(
      {.inode = place.inode, .readable = reading, .writable = writing, .opened = pathat(place)});
}

host::OwnedFile MemoryFileSystem::openstandard(int, int& error) {
  return unmodelled("openstandard", error);
}

bool MemoryFileSystem::inodeof(host::File* at, const std::string& name, uint64_t& inode,
                               int& error) {
  if (name.empty()) {
    // An empty name with no file given means the working directory itself; lookup would refuse an
    // empty path with ENOENT.
    if (at == host::kAtWorkingDirectory) return startof(at, ".", inode, error);
    // Any open file will do here, while startof accepts only a directory.
    const Handle* held = handle(at, error);
    if (held == nullptr) return false;
    inode = held->inode;
    return true;
  }
  Place place;
  if (!lookup(at, name, true, place, error)) return false;
  if (place.inode == 0) return fails(ENOENT, error);
  inode = place.inode;
  return true;
}

bool MemoryFileSystem::stat(host::File* at, const std::string& name, host::FileInfo& info,
                            int& error) {
  uint64_t inode = 0;
  if (!inodeof(at, name, inode, error)) return false;
  info = infoof(inode);
  return true;
}

bool MemoryFileSystem::statpath(const std::string& path, host::FileInfo& info,
                                host::EntryInfo& entry, int& error) {
  Place own;
  // Two walks: this one stops at a link and describes the entry itself, the one in stat follows it
  // and fills info. For a dangling link the entry is filled in and the call still fails with
  // ENOENT.
  if (!lookup(host::kAtWorkingDirectory, path, false, own, error)) return false;
  if (own.inode == 0) return fails(ENOENT, error);
  entry.symlink = node(own.inode)->kind == Kind::symlink;
  entry.links = infoof(own.inode).links;
  return stat(host::kAtWorkingDirectory, path, info, error);
}

bool MemoryFileSystem::linktarget(host::File* at, const std::string& name, std::string& target,
                                  int& error) {
  Place place;
  if (!lookup(at, name, false, place, error)) return false;
  if (place.inode == 0) return fails(ENOENT, error);
  // The kernel's readlink gives the same number for what is no link. The text below is returned as
  // it was stored, not resolved.
  if (node(place.inode)->kind != Kind::symlink) return fails(EINVAL, error);
  target = node(place.inode)->bytes;
  return true;
}

long MemoryFileSystem::read(Handle& held, void* buffer, size_t size, uint64_t offset, int& error) {
  if (!held.readable) return refused(EBADF, error);
  const std::string& bytes = node(held.inode)->bytes;
  if (node(held.inode)->kind == Kind::directory) return refused(EISDIR, error);
  // Only a read at the position moves it; one with an offset of its own leaves it where it was.
  uint64_t from = offset == host::kAtPosition ? held.position : offset;
  // With 10 bytes held, a read of 4 from 8 gets 2, and one from 10 or beyond gets 0, the end of
  // the file. The comparison comes first because the unsigned subtraction would wrap round when
  // `from` lies past the end.
  size_t count = from >= bytes.size() ? 0 : std::min(size, bytes.size() - from);
  if (count > 0) std::memcpy(buffer, bytes.data() + from, count);
  if (offset == host::kAtPosition) held.position += count;
  record("read", held.opened);
  return static_cast<long>(count);
}

long MemoryFileSystem::write(Handle& held, const void* buffer, size_t size, uint64_t offset,
                             int& error) {
  if (!held.writable) return refused(EBADF, error);
  Node* file = node(held.inode);
  uint64_t from = offset == host::kAtPosition ? held.position : offset;
  // The file grows but never shrinks here, and resize fills a gap with zeros: 3 bytes held and 2
  // written at 5 make 7, with zeros at 3 and 4.
  if (file->bytes.size() < from + size) file->bytes.resize(from + size);
  std::memcpy(file->bytes.data() + from, buffer, size);
  file->modified = clockseconds();
  if (offset == host::kAtPosition) held.position += size;
  record("write", held.opened);
  return static_cast<long>(size);
}

bool MemoryFileSystem::truncatetozero(Handle& held, int& error) {
  if (!held.writable) return fails(EINVAL, error);
  // The handle's position is not moved back: after a truncation at position 5, the next write
  // there puts five zero bytes before its own.
  node(held.inode)->bytes.clear();
  record("truncate", held.opened);
  return true;
}

void MemoryFileSystem::close(Handle& held) {
  if (!held.path) record("close", held.opened);
}

bool MemoryFileSystem::unlink(host::File* at, const std::string& name, int& error) {
  Place place;
  if (!lookup(at, name, false, place, error)) return false;
  if (place.inode == 0) return fails(ENOENT, error);
  // "." and ".." lead to directories and so end here too; take below is given only names that are
  // real entries.
  if (node(place.inode)->kind == Kind::directory) return fails(EISDIR, error);
  if (!writabledirectory(place.directory, error)) return false;
  record("unlink", pathat(place));
  // The node remains, so a handle on the file still reads and writes it, and its other hard links
  // are left as they are.
  take(place.directory, place.name);
  return true;
}

bool MemoryFileSystem::ownership(host::File* at, const std::string& name,
                                 host::Ownership& ownership, int& error) {
  uint64_t inode = 0;
  if (!inodeof(at, name, inode, error)) return false;
  const Node* file = node(inode);
  ownership = {.mode = file->mode, .user = file->user, .group = file->group};
  return true;
}

// The process is not root: the mode is taken over, the owner and group stay.
bool MemoryFileSystem::takeownership(Handle& held, const host::Ownership& ownership, int&) {
  // The umask has no part in this: the mode is set as given, within 07777, for the file and so for
  // all its hard links.
  node(held.inode)->mode = ownership.mode & 07777;
  char mode[8];
  std::snprintf(mode, sizeof mode, "%o", ownership.mode & 07777);
  record("own", held.opened + " " + mode);
  return true;
}

bool MemoryFileSystem::rename(host::File* at, const std::string& from, const std::string& to,
                              int& error) {
  Place source, target;
  // Neither last link is followed: a symbolic link is itself moved or replaced, not the file it
  // leads to.
  if (!lookup(at, from, false, source, error) || !lookup(at, to, false, target, error))
    return false;
  if (source.inode == 0) return fails(ENOENT, error);
  // Both directories change their entries, so both need the write bit, and this is asked even when
  // the two names turn out to be one file.
  if (!writabledirectory(source.directory, error) || !writabledirectory(target.directory, error))
    return false;
  if (source.inode == target.inode) return true;  // one file: nothing is done
  bool movesdirectory = node(source.inode)->kind == Kind::directory;
  if (target.inode != 0) {
    const Node* replaced = node(target.inode);
    bool replacesdirectory = replaced->kind == Kind::directory;
    if (replacesdirectory && !movesdirectory) return fails(EISDIR, error);
    if (!replacesdirectory && movesdirectory) return fails(ENOTDIR, error);
    // Only an empty directory may be replaced, since its entries would go out of reach with it.
    if (replacesdirectory && !replaced->entries.empty()) return fails(ENOTEMPTY, error);
  }
  record("rename", pathat(source) + " " + pathat(target));
  if (target.inode != 0) take(target.directory, target.name);
  // Erased directly and not through take: the file only changes its name, so its link count must
  // stay. The replaced file above does lose a link.
  node(source.directory)->entries.erase(source.name);
  node(target.directory)->entries[target.name] = source.inode;
  if (movesdirectory) {
    // Without the new parent and name, ".." and directorypath would still lead to the old place.
    // What lies inside needs no change, as its paths are worked out by climbing through this node.
    node(source.inode)->parent = target.directory;
    node(source.inode)->name = target.name;
  }
  return true;
}

std::string MemoryFileSystem::pathof(const Handle& held) const {
  if (node(held.inode)->kind == Kind::directory) return directorypath(held.inode);
  Place place;
  // The path it was opened by is preferred while it still leads to the same inode; another file
  // may have taken the name since.
  if (lookup(held.opened, false, place) && place.inode == held.inode) return held.opened;
  // Otherwise the entries of the whole tree are searched for the inode: a file opened as /d/a and
  // renamed to /d/b is found under b. With several hard links the first in inode order is taken,
  // and with none left the path is empty.
  for (const auto& [inode, directory] : nodes_) {
    for (const auto& [name, entry] : directory.entries)
      if (entry == held.inode) return joined(directorypath(inode), name);
  }
  return "";
}

int MemoryFileSystem::noteleftover(host::File* at, const std::string& name) {
  if (at != host::kAtWorkingDirectory) {
    unmodelled("a leftover's note by a directory handle");
    return -1;
  }
  leftovers_[nextleftover_] = name;
  // Notes are numbered from 0 and a number is not used again after it is forgotten, so an old note
  // cannot erase a newer one.
  return nextleftover_++;
}

// An unknown number, such as the -1 of a refused note, erases nothing.
void MemoryFileSystem::forgetleftover(int note) { leftovers_.erase(note); }

bool MemoryFileSystem::sync(Handle& held, int& error) {
  if (held.path) return fails(EBADF, error);
  record("sync", held.opened);
  return true;
}

bool MemoryFileSystem::syncdirectory(Handle& held, int& error) {
  if (node(held.inode)->kind != Kind::directory) return fails(ENOTDIR, error);
  // The directory's path as it is now, which after a rename differs from the one it was opened by.
  record("syncdirectory", directorypath(held.inode));
  return true;
}

bool MemoryFileSystem::link(host::File* at, const std::string& from, const std::string& to,
                            int& error) {
  Place source, target;
  if (!lookup(at, from, false, source, error) || !lookup(at, to, false, target, error))
    return false;
  if (source.inode == 0) return fails(ENOENT, error);
  if (target.inode != 0) return fails(EEXIST, error);
  // A directory keeps just one parent and name in its node, so a second entry for it would break
  // ".." and directorypath.
  if (node(source.inode)->kind == Kind::directory) return fails(EPERM, error);
  if (!writabledirectory(target.directory, error)) return false;
  record("link", pathat(source) + " " + pathat(target));
  // Both names now hold the same inode, so bytes and mode are shared. The count must rise with the
  // entry: 1 becomes 2, and an unlink of either name brings it back to 1.
  node(target.directory)->entries[target.name] = source.inode;
  ++node(source.inode)->links;
  return true;
}

// No directory of it keeps its entries from being taken away.
bool MemoryFileSystem::removable(host::File*, const std::string&) { return true; }

host::OwnedFile MemoryFileSystem::openstream(const std::string&, host::Stream, int& error) {
  return unmodelled("openstream", error);
}

// The calls with no model.

void MemoryFileSystem::unmodelled(const char* call) const {
  ADD_FAILURE() << "memory file system: no model of " << call;
}

host::OwnedFile MemoryFileSystem::unmodelled(const char* call, int& error) const {
  unmodelled(call);
  // The failure above does not stop the test, so the calling code goes on and must get an error it
  // can handle.
  error = ENOSYS;
  return nullptr;
}

// Closing what a test left open on its host.

void closechannels() {
  // A FatalError from closeall ends that round with channels perhaps still open, so it is called
  // again. The bound keeps a closing that fails each time from looping for ever.
  for (int attempt = 0; attempt < 256; ++attempt) {
    try {
      closeall();
      return;
    } catch (const FatalError&) {
      // the file was given up; go on with the others
    }
  }
}

// A handle kept from before would belong to another host, so it is dropped before the test opens
// anything.
ChannelsClosedAtEnd::ChannelsClosedAtEnd() { releaseworkingdirectoryfile(); }

ChannelsClosedAtEnd::~ChannelsClosedAtEnd() {
  // The channels are closed before the working directory's handle is let go. An object declared
  // after the file system in a test is destroyed before it, so the closing still finds its host
  // there.
  closechannels();
  releaseworkingdirectoryfile();
}

}  // namespace corvane::testing
