// The dry host's calls by name: what an entry is, where it leads, and the
// removals, renamings and links of the run, all through the overlay.
#include "dryrun/dryfilesystem.h"

#include <cerrno>
#include <utility>

#include "dryrun/dryfile.h"
#include "dryrun/drynode.h"
#include "host/foresight.h"

namespace corvane::dryrun {

// The directories are the real ones: a run makes, renames and removes none.
OwnedFile DryFileSystem::opendirectory(host::File* at, const std::string& name, int& error) {
  return readthrough(overlay_.real().files.opendirectory(DryFile::realof(at), name, error));
}

OwnedFile DryFileSystem::readthrough(OwnedFile real) {
  if (!real) return nullptr;
  return std::make_unique<DryFile>(overlay_, std::move(real));
}

// The companions' files are read; none is written.
OwnedFile DryFileSystem::openstream(const std::string& path, host::Stream stream, int& error) {
  if (stream == host::Stream::read)
    return readthrough(overlay_.real().files.openstream(path, stream, error));
  error = EROFS;
  return nullptr;
}

// Standard input cannot be foretold; standard output is the console, not
// written. There is no other standard stream to open.
OwnedFile DryFileSystem::openstandard(int stream, int& error) {
  if (stream != 0 && stream != 1) {
    error = EBADF;
    return nullptr;
  }
  auto node = std::make_shared<Node>();
  node->info.chardevice = true;
  node->kind = stream == 0 ? Node::Kind::unforeseen : Node::Kind::nulldevice;
  node->shown = stream == 0 ? "standard input" : "";
  return DryFile::open(overlay_, std::move(node), stream == 0 ? Access::read : Access::write,
                       error);
}

bool DryFileSystem::stat(host::File* at, const std::string& name, FileInfo& info, int& error) {
  if (name.empty() && at != nullptr) return at->stat(info, error);
  return statin(DryFile::realof(at), name, info, error);
}

bool DryFileSystem::statin(host::File* in, const std::string& name, FileInfo& info, int& error) {
  host::FileSystem& real = overlay_.real().files;
  if (name.empty()) return real.stat(in, name, info, error);
  Place place = overlay_.followed(overlay_.placeof(in, name, error), error);
  if (!place.found) return false;
  bool removed = false;
  if (std::shared_ptr<Node> node = overlay_.overlaid(place, removed)) {
    info = node->info;
    return true;
  }
  if (removed) {
    error = ENOENT;
    return false;
  }
  if (!real.stat(place.directory, place.last, info, error)) return false;
  if (info.regular)
    if (std::shared_ptr<Node> node = overlay_.changed(info)) info = node->info;
  return true;
}

// A host path through the overlay: the entry it names as the run left it,
// a link as a link, and the file it leads to found through the overlay too.
bool DryFileSystem::statpath(const std::string& path, FileInfo& info, EntryInfo& entry,
                             int& error) {
  Place place = overlay_.placeof(kAtWorkingDirectory, path, error);
  if (!place.found) return false;
  std::string target;
  int ignored = 0;
  entry.symlink = linktargetin(place.directory, place.last, target, ignored);
  if (!statin(place.directory, place.last, info, error)) return false;
  entry.links = entry.symlink ? 1 : info.links;
  return true;
}

bool DryFileSystem::linktarget(host::File* at, const std::string& name, std::string& target,
                               int& error) {
  return linktargetin(DryFile::realof(at), name, target, error);
}

// The run makes no symbolic link: an entry it made or replaced is a file,
// and one it removed is gone.
bool DryFileSystem::linktargetin(host::File* in, const std::string& name, std::string& target,
                                 int& error) {
  Place place = overlay_.placeof(in, name, error);
  if (!place.found) return false;
  bool removed = false;
  if (overlay_.overlaid(place, removed) != nullptr || removed) {
    error = removed ? ENOENT : EINVAL;
    return false;
  }
  return overlay_.real().files.linktarget(place.directory, place.last, target, error);
}

// As the run left the file: one it made or changed has the owner and mode
// the run gave it; links are followed.
bool DryFileSystem::ownership(host::File* at, const std::string& name, Ownership& ownership,
                              int& error) {
  host::FileSystem& real = overlay_.real().files;
  if (name.empty()) {
    if (at != nullptr) return at->ownership(ownership, error);
    return real.ownership(at, name, ownership, error);
  }
  Place place = overlay_.followed(overlay_.placeof(DryFile::realof(at), name, error), error);
  if (!place.found) return false;
  bool removed = false;
  std::shared_ptr<Node> node = overlay_.overlaid(place, removed);
  FileInfo info;
  if (node == nullptr && !removed && real.stat(place.directory, place.last, info, error) &&
      info.regular)
    node = overlay_.changed(info);
  if (node != nullptr) {
    ownership = node->ownership;
    return true;
  }
  if (removed) {
    error = ENOENT;
    return false;
  }
  return real.ownership(place.directory, place.last, ownership, error);
}

// The path of a file the run made, or replaced, is its directory's real
// path and its name; any other is the real one.
std::string DryFileSystem::realpath(const std::string& path, int& error) {
  host::FileSystem& real = overlay_.real().files;
  Place place = overlay_.followed(overlay_.placeof(kAtWorkingDirectory, path, error), error);
  if (!place.found) return "";
  bool removed = false;
  std::shared_ptr<Node> node = overlay_.overlaid(place, removed);
  if (removed) {
    error = ENOENT;
    return "";
  }
  if (node == nullptr) return real.realpath(path, error);
  std::string directory = real.realpath(overlay_.directorypath(place), error);
  return directory.empty() ? "" : host::joinedhostpath(directory, place.last);
}

bool DryFileSystem::unlink(host::File* at, const std::string& name, int& error) {
  Place place = overlay_.placeof(DryFile::realof(at), name, error);
  if (!place.found) return false;
  FileInfo info;
  if (!statin(place.directory, place.last, info, error)) return false;
  if (info.directory) {
    error = EISDIR;
    return false;
  }
  error = host::foresight::removeerror(place.directory, overlay_.ownerof(place));
  if (error != 0) return false;
  overlay_.setentry(place, nullptr);
  return true;
}

bool DryFileSystem::rename(host::File* at, const std::string& from, const std::string& to,
                           int& error) {
  host::File* in = DryFile::realof(at);
  Place source = overlay_.placeof(in, from, error), target = overlay_.placeof(in, to, error);
  if (!source.found || !target.found) return false;
  error = host::foresight::removeerror(source.directory, overlay_.ownerof(source));
  if (error != 0) return false;
  std::shared_ptr<Node> node = overlay_.nodeat(source, error);
  if (node == nullptr) return false;
  // The target's directory gains the name, or its entry there is replaced.
  FileInfo existing;
  int ignored = 0;
  bool replaced = statin(target.directory, target.last, existing, ignored);
  error = replaced ? host::foresight::removeerror(target.directory, overlay_.ownerof(target))
                   : host::foresight::createerror(target.directory);
  if (error != 0) return false;
  overlay_.setentry(target, node);
  overlay_.setentry(source, nullptr);
  return true;
}

// A second name: a new entry of the directory, as a creation would make one.
bool DryFileSystem::link(host::File* at, const std::string& from, const std::string& to,
                         int& error) {
  host::File* in = DryFile::realof(at);
  Place source = overlay_.placeof(in, from, error), target = overlay_.placeof(in, to, error);
  if (!source.found || !target.found) return false;
  FileInfo existing;
  int ignored = 0;
  if (statin(target.directory, target.last, existing, ignored)) {
    error = EEXIST;
    return false;
  }
  error = host::foresight::createerror(target.directory);
  if (error != 0) return false;
  std::shared_ptr<Node> node = overlay_.nodeat(source, error);
  if (node == nullptr) return false;
  ++node->info.links;
  overlay_.setentry(target, node);
  return true;
}

// The directory's flags are the real ones; the sticky bit's rule is asked of
// the entry's owner as the run left it.
bool DryFileSystem::removable(host::File* directory, const std::string& name) {
  host::File* in = DryFile::realof(directory);
  if (!overlay_.real().files.removable(in, "")) return false;
  if (name.empty()) return true;
  int error = 0;
  Place place = overlay_.placeof(in, name, error);
  return !place.found ||
         host::foresight::removeerror(place.directory, overlay_.ownerof(place)) != EPERM;
}

// The dry run leaves no file behind: there is nothing to remove at a signal.
int DryFileSystem::noteleftover(host::File*, const std::string&) { return -1; }
void DryFileSystem::forgetleftover(int) {}

}  // namespace corvane::dryrun
