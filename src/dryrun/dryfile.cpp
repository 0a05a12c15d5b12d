// The dry host's open files: the reads and writes of the overlay's files and
// devices, and the real files that the run only reads.
#include "dryrun/dryfile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

#include "dryrun/drynode.h"
#include "host/foresight.h"

namespace corvane::dryrun {

namespace {

// A read-only open of the real file whose content a node lays its writes
// over, when it is still that file; nullptr otherwise.
OwnedFile opensource(host::FileSystem& real, const Node& node) {
  if (node.source.empty()) return nullptr;
  int ignored = 0;
  OwnedFile file = real.openfile(kAtWorkingDirectory, node.source, {}, ignored);
  FileInfo info;
  if (file && file->stat(info, ignored) && keyof(info) == keyof(node.info)) return file;
  return nullptr;
}

}  // namespace

DryFile::DryFile(Overlay& overlay, OwnedFile real) : overlay_(overlay), real_(std::move(real)) {}

DryFile::DryFile(Overlay& overlay, OwnedFile placeholder, std::shared_ptr<Opening> opening)
    : overlay_(overlay), real_(std::move(placeholder)), opening_(std::move(opening)) {}

OwnedFile DryFile::open(Overlay& overlay, std::shared_ptr<Node> node, Access access, int& error) {
  host::FileSystem& real = overlay.real().files;
  OwnedFile placeholder = opensource(real, *node);
  bool onsource = placeholder != nullptr;
  if (!onsource) placeholder = real.openfile(kAtWorkingDirectory, "/dev/null", {}, error);
  if (!placeholder) return nullptr;
  auto opening = std::make_shared<Opening>(Opening{std::move(node), access, 0, onsource});
  return OwnedFile(new DryFile(overlay, std::move(placeholder), std::move(opening)));
}

host::File* DryFile::realof(host::File* at) {
  auto* file = dynamic_cast<DryFile*>(at);
  return file == nullptr ? at : file->real_.get();
}

long DryFile::read(void* buffer, size_t size, uint64_t offset, int& error) {
  if (opening_ == nullptr) return real_->read(buffer, size, offset, error);
  // A record of a file that the run reads and has not changed: straight from
  // the real file, as in a run.
  const Opening& opening = *opening_;
  const Node& node = *opening.node;
  if (offset != kAtPosition && node.written.empty() && offset + size <= node.basesize &&
      opening.onsource && opening.access != Access::write) [[likely]]
    return real_->read(buffer, size, offset, error);
  return readnode(buffer, size, offset, error);
}

bool DryFile::refused(Access barred, uint64_t offset, int& error) const {
  if (opening_->access == barred) error = EBADF;
  else if (opening_->node->kind == Node::Kind::norecords && offset != kAtPosition) error = ESPIPE;
  else return false;
  return true;
}

long DryFile::readnode(void* buffer, size_t size, uint64_t offset, int& error) {
  if (refused(Access::write, offset, error)) return -1;
  Opening& opening = *opening_;
  Node& node = *opening.node;
  switch (node.kind) {
    case Node::Kind::file: {
      uint64_t at = offset == kAtPosition ? opening.position : offset;
      long n = node.readat(opening.onsource ? real_.get() : nullptr, buffer, size, at, error);
      if (n > 0 && offset == kAtPosition) opening.position += static_cast<uint64_t>(n);
      return n;
    }
    case Node::Kind::norecords:
    case Node::Kind::unforeseen:
      overlay_.noteunforeseeable(
          node.shown + ": what it gives cannot be foretold; the check reads it as empty", true);
      return 0;
    case Node::Kind::nulldevice: return 0;
    case Node::Kind::zerodevice:
    case Node::Kind::fulldevice: std::memset(buffer, 0, size); return static_cast<long>(size);
    case Node::Kind::randomdevice: {
      overlay_.noteunforeseeable(
          node.shown + ": the check reads random bytes of its own in their place", false);
      auto* bytes = static_cast<unsigned char*>(buffer);
      for (size_t i = 0; i < size; ++i) bytes[i] = overlay_.randombyte();
      return static_cast<long>(size);
    }
  }
  return 0;
}

long DryFile::write(const void* buffer, size_t size, uint64_t offset, int& error) {
  if (opening_ == nullptr) return real_->write(buffer, size, offset, error);  // read-only: refused
  if (refused(Access::read, offset, error)) return -1;
  Opening& opening = *opening_;
  Node& node = *opening.node;
  switch (node.kind) {
    case Node::Kind::file: {
      uint64_t at = offset == kAtPosition ? opening.position : offset;
      // The file-size limit, as the kernel applies it: a write that would
      // pass it is cut short, one that starts there fails.
      uint64_t limit = overlay_.filesizelimit();
      if (at >= limit) {
        error = EFBIG;
        return -1;
      }
      size_t count = static_cast<size_t>(std::min<uint64_t>(size, limit - at));
      node.writeat(std::string_view(static_cast<const char*>(buffer), count), at);
      overlay_.countwritten(count);
      if (offset == kAtPosition) opening.position += count;
      return static_cast<long>(count);
    }
    case Node::Kind::norecords:
    case Node::Kind::unforeseen:
      if (!node.shown.empty())
        overlay_.noteunforeseeable(
            node.shown + ": what it does with the bytes written cannot be foretold", true);
      return static_cast<long>(size);
    case Node::Kind::nulldevice:
    case Node::Kind::zerodevice:
    case Node::Kind::randomdevice: return static_cast<long>(size);
    case Node::Kind::fulldevice: error = ENOSPC; return -1;
  }
  return -1;
}

// A real file is open only for reading: the system refuses.
bool DryFile::truncatetozero(int& error) {
  if (opening_ == nullptr) return real_->truncatetozero(error);
  if (opening_->node->kind == Node::Kind::file) opening_->node->truncate();
  opening_->position = 0;
  return true;
}

// The real file behind the open is read as the run would read it.
void DryFile::leaveaccesstime() {
  if (opening_ == nullptr || opening_->onsource) real_->leaveaccesstime();
}

bool DryFile::stat(FileInfo& info, int& error) {
  if (opening_ == nullptr) return real_->stat(info, error);
  info = opening_->node->info;
  return true;
}

// One the run made or changed has the owner and mode the run gave it.
bool DryFile::ownership(Ownership& ownership, int& error) {
  if (opening_ == nullptr) return real_->ownership(ownership, error);
  ownership = opening_->node->ownership;
  return true;
}

// A real file keeps its owner and mode.
bool DryFile::takeownership(const Ownership& ownership, int& error) {
  if (opening_ == nullptr) {
    error = EPERM;
    return false;
  }
  opening_->node->ownership = ownership;
  opening_->node->info.ownerwritable = (ownership.mode & 0200) != 0;
  return true;
}

std::string DryFile::path() { return opening_ == nullptr ? real_->path() : opening_->node->path; }

// Nothing of the dry run is on disk to force there.
bool DryFile::sync(int&) { return true; }
bool DryFile::syncdirectory(int&) { return true; }

// The copy holds a real descriptor of its own, as the run's would.
OwnedFile DryFile::duplicate(int& error) {
  OwnedFile copy = real_->duplicate(error);
  if (!copy) return nullptr;
  return OwnedFile(new DryFile(overlay_, std::move(copy), opening_));
}

// As the real file, or the placeholder, is: a dry file is no terminal.
bool DryFile::isterminal() { return real_->isterminal(); }

bool DryFile::list(std::vector<std::string>& names, int& error) {
  if (!real_->list(names, error)) return false;
  overlay_.listed(*real_, names, error);
  return true;
}

// The lock is looked at, not taken.
LockResult DryFile::lock(int waitseconds, int& error) {
  FileInfo info;
  if (!this->stat(info, error)) return LockResult::failed;
  if (!host::foresight::flockheld(info.device, info.inode)) return LockResult::taken;
  if (waitseconds == 0) return LockResult::busy;
  std::string wait = "a run would wait for it to end";
  if (waitseconds != kWaitForever)
    wait = "a run would wait at most " + std::to_string(waitseconds) +
           (waitseconds == 1 ? " second" : " seconds") +
           " for it to end, and then stop without writing anything";
  overlay_.noteunforeseeable("another run holds " + path() + " now: " + wait, false);
  return LockResult::taken;
}

bool DryFile::close(int& error) {
  opening_.reset();
  return host::closefile(real_, error);
}

}  // namespace corvane::dryrun
