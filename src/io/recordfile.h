// Record files: fixed-length records read and written by record number,
// straight between the file and the caller's buffer, nothing cached.
#pragma once

#include <cstdint>
#include <string_view>

#include "host/host.h"
#include "io/fatal.h"

namespace corvane {

class OpenFile;

// Record numbers are signed 32-bit values, from 1, and a record's byte
// offset, (n - 1) times the record length, must fit in 32 bits unsigned, as
// on DOS: a record that starts beyond the first 4 GiB of a file is "Bad
// record number", however large the file is on Linux.
constexpr int64_t kLargestRecordNumber = INT32_MAX;
constexpr uint64_t kLargestRecordOffset = UINT32_MAX;
constexpr bool validrecordnumber(int64_t n) { return n >= 1 && n <= kLargestRecordNumber; }

// How many record numbers, from 1, are valid for the record length: those
// whose number and offset both fit.
constexpr uint64_t validrecords(uint64_t recordlength) {
  uint64_t byoffset = kLargestRecordOffset / recordlength + 1;
  return byoffset < static_cast<uint64_t>(kLargestRecordNumber)
             ? byoffset
             : static_cast<uint64_t>(kLargestRecordNumber);
}

// Opens the named file for reading and writing with records of the given
// length; a missing file in an existing directory is created empty.
void openrecordfile(host::Host& host, int channel, std::string_view name, int recordlength,
                    Where where = Where::current());

// As openrecordfile, for reading only: a missing file is "File not found",
// and a write to it fails as the system refuses it.
void openrecordfileforreading(host::Host& host, int channel, std::string_view name,
                              int recordlength, Where where = Where::current());

// As openrecordfileforreading, for a file that may be missing: a missing
// last component opens nothing and gives false.
bool openrecordfileifpresent(host::Host& host, int channel, std::string_view name, int recordlength,
                             Where where = Where::current());

// As openrecordfile, for a scratch file of the run, which must be only itself:
// a name that is a symbolic link, a file with other hard links, or the same
// file as one open on a channel is refused before a byte is written.
void openscratchfile(host::Host& host, int channel, std::string_view name, int recordlength,
                     Where where = Where::current());

// The file's length in bytes, as the system knows it now.
uint64_t filelength(int channel, Where where = Where::current());

// Fills size bytes of the buffer from the start of record n (from 1); what
// lies beyond the end of the file reads as zero bytes.
void readrecord(int channel, int64_t n, void* buffer, int size, Where where = Where::current());

// The reads of readrecord on one channel, record after record, as a walk
// makes them: the channel is looked up and checked once, when the reader is
// made, and each read is then the same one positioned transfer, inline in the
// walk. Nothing else may close or reopen the channel while the reader lives.
class RecordReader {
 public:
  RecordReader(int channel, int size, Where where);

  // One comparison checks both bounds: below 1, n - 1 wraps to a number
  // beyond every valid one.
  void read(int64_t n, void* buffer) const {
    if (static_cast<uint64_t>(n - 1) >= validrecords_) [[unlikely]]
      fatal(kBadRecordNumber, where_);
    readvalid(n, buffer);
  }

  // The last record number that read() takes, and read() of a number known
  // to lie from 1 to it, for a walk that checks its range once.
  int64_t lastvalid() const { return static_cast<int64_t>(validrecords_); }
  void readvalid(int64_t n, void* buffer) const {
    uint64_t offset = static_cast<uint64_t>(n - 1) * recordlength_;
    int error = 0;
    long count = fd_->read(buffer, size_, offset, error);
    if (count != static_cast<long>(size_)) [[unlikely]]
      finish(count, error, buffer);
  }

 private:
  // A read short of the record or failed: as readrecord finishes it.
  void finish(long count, int error, void* buffer) const;

  const OpenFile* file_ = nullptr;
  host::File* fd_ = nullptr;  // the open file of the record file, held by file_
  size_t size_ = 0;
  uint64_t recordlength_ = 0;
  uint64_t validrecords_ = 0;
  Where where_;
};

// Writes size bytes of the buffer to the start of record n (from 1).
void writerecord(int channel, int64_t n, const void* buffer, int size,
                 Where where = Where::current());

}  // namespace corvane
