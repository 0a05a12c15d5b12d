// An open file of the dry host. Each holds one real file, so that the check
// holds a descriptor for each open of the run, as the run does, and none
// for a file it has closed: for a file of the overlay a read-only open of
// its content as it was, which its reads use, or of /dev/null; for a real
// file or directory that the run only reads, that real open itself. Every
// call is decided here: none changes anything on disk.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dryrun/overlay.h"

namespace corvane::dryrun {

class DryFile final : public host::File {
 public:
  // A real file or directory that the run reads, open only for reading: its
  // reads, listing and information are the real ones (the listing through
  // the overlay).
  DryFile(Overlay& overlay, OwnedFile real);
  // An open of the node, for that access, its number held by a real
  // placeholder (of the node's content, or /dev/null). nullptr with the
  // system's error when no placeholder can be opened (EMFILE).
  static OwnedFile open(Overlay& overlay, std::shared_ptr<Node> node, Access access, int& error);
  // The real host's file behind a file of the dry host given as the
  // directory of a call; kAtWorkingDirectory stays as it is.
  static host::File* realof(host::File* at);

  long read(void* buffer, size_t size, uint64_t offset, int& error) override;
  long write(const void* buffer, size_t size, uint64_t offset, int& error) override;
  bool truncatetozero(int& error) override;
  void leaveaccesstime() override;
  bool stat(FileInfo& info, int& error) override;
  bool ownership(Ownership& ownership, int& error) override;
  bool takeownership(const Ownership& ownership, int& error) override;
  std::string path() override;
  bool sync(int& error) override;
  OwnedFile duplicate(int& error) override;
  bool isterminal() override;
  bool list(std::vector<std::string>& names, int& error) override;
  bool syncdirectory(int& error) override;
  LockResult lock(int waitseconds, int& error) override;
  bool close(int& error) override;

 private:
  // What the opens of a node share, a file and its duplicates: the node,
  // the access, where reads and writes go on.
  struct Opening {
    std::shared_ptr<Node> node;
    Access access = Access::read;
    uint64_t position = 0;
    bool onsource = false;  // the placeholder is a real open of the node's content
  };
  DryFile(Overlay& overlay, OwnedFile placeholder, std::shared_ptr<Opening> opening);

  // A transfer the open cannot make: one its access bars (EBADF), a
  // positioned one on a FIFO (ESPIPE).
  bool refused(Access barred, uint64_t offset, int& error) const;
  // Out of the way of the reads of records.
  [[gnu::noinline]] long readnode(void* buffer, size_t size, uint64_t offset, int& error);

  Overlay& overlay_;
  OwnedFile real_;                    // the real file, or the node's placeholder
  std::shared_ptr<Opening> opening_;  // nullptr for a real file
};

}  // namespace corvane::dryrun
