// The dry host's opens of files by name: a file of the overlay, a real one
// read as it is or taken into the overlay at its first open for writing, a
// new one where the directory would let the run create it, and the special
// files with the answer a real open would give.
#include <cerrno>
#include <utility>

#include "dryrun/dryfile.h"
#include "dryrun/dryfilesystem.h"
#include "dryrun/drynode.h"
#include "host/foresight.h"

namespace corvane::dryrun {

OwnedFile DryFileSystem::openfile(host::File* at, const std::string& name, const OpenMode& mode,
                                  int& error) {
  if (name.empty()) {
    error = ENOENT;
    return nullptr;
  }
  Place place = overlay_.placeof(DryFile::realof(at), name, error);
  // An open that creates, or that refuses a link, does not follow one.
  if (!mode.create && !mode.nofollow) place = overlay_.followed(std::move(place), error);
  if (!place.found) return nullptr;
  bool removed = false;
  if (std::shared_ptr<Node> node = overlay_.overlaid(place, removed)) {
    if (mode.create) {
      error = EEXIST;
      return nullptr;
    }
    return DryFile::open(overlay_, std::move(node), mode.access, error);
  }
  if (removed) {
    if (mode.create) return opencreated(place, mode, error);
    error = ENOENT;
    return nullptr;
  }
  host::foresight::EntryKind entry;
  error = host::foresight::entrykind(place.directory, place.last, false, entry);
  if (error != 0) {
    if (error == ENOENT && mode.create) return opencreated(place, mode, error);
    return nullptr;
  }
  if (mode.create) {
    error = EEXIST;
    return nullptr;
  }
  if (mode.nofollow && entry.link) {
    error = ELOOP;
    return nullptr;
  }
  FileInfo info;
  if (!overlay_.real().files.stat(place.directory, place.last, info, error)) return nullptr;
  return openexisting(place, info, mode, error);
}

OwnedFile DryFileSystem::openexisting(const Place& place, const FileInfo& info,
                                      const OpenMode& mode, int& error) {
  host::FileSystem& real = overlay_.real().files;
  if (info.regular)
    if (std::shared_ptr<Node> node = overlay_.changed(info))
      return DryFile::open(overlay_, std::move(node), mode.access, error);
  if (info.directory) {
    if (mode.access == Access::read)
      return readthrough(real.openfile(place.directory, place.last, mode, error));
    error = EISDIR;
    return nullptr;
  }
  if (!info.regular) return openspecial(place, info, mode, error);
  if (mode.access == Access::read)
    return readthrough(real.openfile(place.directory, place.last, mode, error));
  error =
      host::foresight::writeerror(place.directory, place.last, mode.access == Access::readwrite);
  if (error != 0) return nullptr;
  std::shared_ptr<Node> node = overlay_.changednode(place, info, error);
  return DryFile::open(overlay_, std::move(node), mode.access, error);
}

OwnedFile DryFileSystem::opencreated(const Place& place, const OpenMode& mode, int& error) {
  error = host::foresight::createerror(place.directory);
  if (error != 0) return nullptr;
  auto node = std::make_shared<Node>();
  node->info.regular = true;
  node->info.device = place.key.first;
  node->info.inode = overlay_.newinode();
  node->info.links = 1;
  node->ownership = {host::foresight::creationmode(mode.created), host::foresight::effectiveuser(),
                     host::foresight::effectivegroup()};
  node->info.ownerwritable = (node->ownership.mode & 0200) != 0;
  node->path = host::joinedhostpath(overlay_.directorypath(place), place.last);
  // As in the kernel, an open that finds no descriptor left creates nothing.
  OwnedFile file = DryFile::open(overlay_, node, mode.access, error);
  if (file) overlay_.setentry(place, std::move(node));
  return file;
}

// Devices, FIFOs and sockets: the open's answer as the real system would
// give it, and what the run then meets, without opening them.
OwnedFile DryFileSystem::openspecial(const Place& place, const FileInfo& info, const OpenMode& mode,
                                     int& error) {
  host::foresight::EntryKind entry;
  error = host::foresight::entrykind(place.directory, place.last, true, entry);
  if (error != 0) return nullptr;
  auto node = std::make_shared<Node>();
  node->info = info;
  node->path = host::joinedhostpath(overlay_.directorypath(place), place.last);
  if (entry.socket) {
    error = ENXIO;
    return nullptr;
  }
  error = mode.access == Access::read
              ? host::foresight::readerror(place.directory, place.last)
              : host::foresight::writeerror(place.directory, place.last,
                                            mode.access == Access::readwrite);
  if (error != 0) return nullptr;
  if (entry.fifo) {
    if (mode.access == Access::write && !host::foresight::fifohasreader(info.device, info.inode)) {
      error = ENXIO;
      return nullptr;
    }
    node->kind = mode.access == Access::readwrite ? Node::Kind::norecords : Node::Kind::unforeseen;
    node->shown = node->path + ", a FIFO";
    return DryFile::open(overlay_, std::move(node), mode.access, error);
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
        return nullptr;
      }
      [[fallthrough]];
    default: node->kind = Node::Kind::unforeseen; node->shown = node->path + ", a device";
  }
  return DryFile::open(overlay_, std::move(node), mode.access, error);
}

}  // namespace corvane::dryrun
