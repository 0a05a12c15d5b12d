// A file as the dry run has it: the real file's content as it was (read
// through a read-only descriptor of each open, never copied), with the bytes
// the run wrote laid over it, or a device whose answer is known.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "dryrun/overlay.h"

namespace corvane::dryrun {

struct Node {
  // What reads and writes of it do.
  enum class Kind {
    file,          // content: the base and the bytes written
    nulldevice,    // reads end at once, writes are taken
    zerodevice,    // reads give NUL bytes without end, writes are taken
    fulldevice,    // reads give NUL bytes without end, writes fail with ENOSPC
    randomdevice,  // reads give random bytes without end, writes are taken
    unforeseen,    // a device, FIFO or standard input: reads end at once, writes are taken
    norecords,     // a FIFO opened to be read and written: no positioned transfer
  };
  Kind kind = Kind::file;
  FileInfo info;  // as stat shows it, its size kept up to date
  Ownership ownership;
  std::string path;       // the host path it is known by, for File::path
  std::string shown;      // what the operator is told it is when its answer cannot be foretold
  std::string source;     // the real file of the content as it was, "" for none
  uint64_t basesize = 0;  // the bytes of that content still in the file
  std::map<uint64_t, std::string> written;  // the bytes written, by offset, not overlapping

  // Copies what lies at the offset into the buffer, the content as it was
  // read from `base`, a real file of the source (nullptr for none: EBADF);
  // the count, or -1 with the system's error number from the base.
  long readat(host::File* base, void* buffer, size_t size, uint64_t offset, int& error) const;
  // Lays the bytes over the content at the offset.
  void writeat(std::string_view bytes, uint64_t offset);
  void truncate();
};

}  // namespace corvane::dryrun
