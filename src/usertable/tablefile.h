// The files of corvane-users over the host layer, each streamed: a users
// table read a line at a time, so that memory stays bounded by the longest
// line a table can have; a user file read a record at a time; and output
// gathered into pieces of a fixed size before it is written.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "cli/failure.h"
#include "host/file.h"
#include "host/filesystem.h"
#include "usertable.h"

namespace corvane::usertable {

// No table line is longer: a row's widest cells, every byte escaped, fill a
// few hundred bytes, so a longer line means the file is no table.
constexpr size_t kLongestTableLine = 64 * 1024;

// The bytes of a read or a write at a time.
constexpr size_t kPiece = 64 * 1024;

// "NAME: the system's error", the name escaped as every name on standard
// error is.
Failure filefailure(const std::string& name, int error);

// The table opened for reading; throws Failure.
host::OwnedFile opentable(host::FileSystem& files, const std::string& path);

// Hands every line of the open table to the reader. Throws Failure, and
// TableError for a line longer than kLongestTableLine.
void readtable(host::File& table, const std::string& path, TableReader& reader);

// Bytes written to an open file in pieces of kPiece; a failed write throws
// the Failure that the writer makes of the system's error number.
class OutputBuffer {
 public:
  using FailureOf = std::function<Failure(int error)>;
  OutputBuffer(host::File& file, FailureOf failureof)
      : file_(&file), failureof_(std::move(failureof)) {}
  void add(std::string_view bytes);
  // Writes what is still held.
  void flush();

 private:
  host::File* file_;
  FailureOf failureof_;
  std::string held_;
};

// A user file, a regular file of whole records (VBBS's, or a board family's
// of `recordlength` bytes) and perhaps a part-record after them, read a
// record at a time from the first, as often as asked. Its size is taken
// once, at the opening: records appended later are not read, and a file
// that has become shorter is a failure.
class UserFileReader {
 public:
  // Opens `path` of `files`; throws Failure.
  UserFileReader(host::FileSystem& files, const std::string& path,
                 int recordlength = kUserRecordLength);
  uint64_t records() const { return records_; }
  // The bytes after the last whole record.
  uint64_t rest() const { return rest_; }
  // False after the last record; throws Failure.
  bool next(UserRecord& record);
  // The next record's bytes, `recordlength` of them; false after the last.
  bool next(std::string& bytes);
  // The next record is the first again.
  void restart();
  // The bytes after the last whole record; throws Failure.
  std::string restbytes();

 private:
  void readat(uint64_t offset, std::string& bytes);

  std::string path_;
  uint64_t length_;  // of a record
  host::OwnedFile file_;
  uint64_t records_ = 0;
  uint64_t rest_ = 0;
  uint64_t nextrecord_ = 0;
  std::string piece_;  // records from firstheld_ on
  uint64_t firstheld_ = 0;
  uint64_t heldcount_ = 0;
  std::string scratch_;  // a record on its way into a UserRecord
};

}  // namespace corvane::usertable
