// Reading and writing the files of corvane-users over the host layer.
#include "tablefile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "cli/quoting.h"
#include "host/wholefile.h"

namespace corvane::usertable {

namespace {

// Gathers the bytes of one line across the pieces that hold it.
class LineGatherer {
 public:
  // The reader is held by reference and must outlive the gatherer.
  explicit LineGatherer(TableReader& reader) : reader_(reader) {}

  // A line may begin in one piece and end in a later one: the pieces "ab\ncd" and "e\n" give the
  // lines "ab" and "cde". Whatever follows the last LF stays in line_ until the next piece or
  // finish().
  void take(std::string_view piece) {
    for (size_t end = piece.find('\n'); end != std::string_view::npos; end = piece.find('\n')) {
      append(piece.substr(0, end));
      reader_.readline(line_);
      line_.clear();
      piece.remove_prefix(end + 1);
    }
    append(piece);
  }

  void finish() {
    if (!line_.empty()) reader_.readline(line_);
  }

 private:
  void append(std::string_view bytes) {
    // Tested before the bytes are added, so line_ never grows past the limit even if the input has
    // no LF at all. The reader has not counted this line yet, hence linesread() + 1.
    if (line_.size() + bytes.size() > kLongestTableLine)
      throw TableError(reader_.linesread() + 1, "the line is longer than " +
                                                    std::to_string(kLongestTableLine) +
                                                    " bytes; this is no users table");
    line_ += bytes;
  }

  TableReader& reader_;
  std::string line_;
};

}  // namespace

Failure filefailure(const std::string& name, int error) {
  return failure(shown(name) + ": " + std::strerror(error));
}

host::OwnedFile opentable(host::FileSystem& files, const std::string& path) {
  int error = 0;
  host::OwnedFile file = files.openstream(path, host::Stream::read, error);
  if (!file) throw filefailure(path, error);
  return file;
}

void readtable(host::File& table, const std::string& path, TableReader& reader) {
  LineGatherer gatherer(reader);
  std::string buffer(kPiece, '\0');
  for (;;) {
    int error = 0;
    long count = table.read(buffer.data(), buffer.size(), host::kAtPosition, error);
    if (count < 0) throw filefailure(path, error);
    if (count == 0) break;
    gatherer.take(std::string_view(buffer.data(), static_cast<size_t>(count)));
  }
  gatherer.finish();
}

// Held bytes go out together once they reach kPiece, so one write may be longer than kPiece by
// part of the last addition. What stays below that size is written only by a call to flush(), as
// no destructor does it.
void OutputBuffer::add(std::string_view bytes) {
  held_ += bytes;
  if (held_.size() >= kPiece) flush();
}

void OutputBuffer::flush() {
  int error = 0;
  if (!host::writewholefile(*file_, held_, error)) throw failureof_(error);
  held_.clear();
}

UserFileReader::UserFileReader(host::FileSystem& files, const std::string& path, int recordlength)
    : path_(path), length_(static_cast<uint64_t>(recordlength)) {
  int error = 0;
  file_ = files.openstream(path, host::Stream::read, error);
  host::FileInfo info;
  if (!file_ || !file_->stat(info, error)) throw filefailure(path, error);
  if (info.directory) throw filefailure(path, EISDIR);
  // A device or a FIFO could give records for ever.
  if (!info.regular)
    throw failure(shown(path) + ": not a regular file; a user file is a file of " +
                  std::to_string(length_) + "-byte records");
  records_ = info.size / length_;
  rest_ = info.size % length_;
}

void UserFileReader::readat(uint64_t offset, std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    int error = 0;
    long count = file_->read(bytes.data() + done, bytes.size() - done, offset + done, error);
    if (count < 0) throw filefailure(path_, error);
    if (count == 0) throw failure(shown(path_) + ": the file became shorter while it was read");
    done += static_cast<size_t>(count);
  }
}

bool UserFileReader::next(UserRecord& record) {
  if (!next(scratch_)) return false;
  std::memcpy(record.bytes, scratch_.data(), kUserRecordLength);
  return true;
}

bool UserFileReader::next(std::string& bytes) {
  if (nextrecord_ >= records_) return false;
  if (nextrecord_ >= firstheld_ + heldcount_) {
    // Whole records at a time, about a piece's worth.
    firstheld_ = nextrecord_;
    heldcount_ = std::min(std::max<uint64_t>(kPiece / length_, 1), records_ - nextrecord_);
    piece_.resize(heldcount_ * length_);
    readat(firstheld_ * length_, piece_);
  }
  bytes.assign(piece_, (nextrecord_ - firstheld_) * length_, length_);
  ++nextrecord_;
  return true;
}

std::string UserFileReader::restbytes() {
  std::string bytes(rest_, '\0');
  readat(records_ * length_, bytes);
  return bytes;
}

// With heldcount_ at 0 the next call reads the first piece from the file again, even if it is
// still held. The count of records stays that of the opening.
void UserFileReader::restart() {
  nextrecord_ = 0;
  firstheld_ = 0;
  heldcount_ = 0;
}

}  // namespace corvane::usertable
