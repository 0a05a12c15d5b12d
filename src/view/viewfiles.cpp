// The viewer's files over the host layer's descriptors and transfers.
#include "view/viewfiles.h"

#include <cstring>

#include "cli/quoting.h"
#include "host/descriptor.h"
#include "host/system.h"
#include "host/wholefile.h"
#include "view/filefailure.h"

namespace corvane::view {

namespace {

// Moves the viewer's bytes through descriptors in pieces of at most 64 KiB. InputFile and Spool
// both read through readpiece(), which fills the reader's own buffer and returns a view of it, so
// a piece is good only until that reader's next call. OutputFile works the other way: text gathers
// in memory, flush() writes it once a full piece is pending, and close() must be called to write
// the rest. A failed read or write ends in failwith() with the name to show.
constexpr size_t kPiece = 64 * 1024;
constexpr int kStandardInput = 0;
constexpr int kStandardOutput = 1;

bool isstandard(const std::string& name) { return name.empty() || name == "-"; }

// Reads the next piece of `fd` into `buffer`: at `offset`, which moves past
// it, or where the descriptor stands when there is none.
std::string_view readpiece(int fd, std::string& buffer, const std::string& shownname,
                           uint64_t* offset = nullptr) {
  // The buffer stays at full size and the count sets the view's length: a read of 100 bytes gives
  // a 100-byte view, a read of 0 the empty view that means the end.
  buffer.resize(kPiece);
  int error = 0;
  long count = host::system().read(fd, buffer.data(), kPiece,
                                   offset != nullptr ? *offset : host::kAtPosition, error);
  if (count < 0) failwith(shownname, error);
  if (offset != nullptr) *offset += static_cast<uint64_t>(count);
  return std::string_view(buffer.data(), static_cast<size_t>(count));
}

}  // namespace

InputFile::InputFile(const std::string& name) : fd_(kStandardInput), shownname_(shown(name)) {
  // For standard input owned_ stays invalid, which is how rereadable() and modified() know it.
  if (name == "-") {
    shownname_ = "standard input";
    return;
  }
  int error = 0;
  owned_ = host::Descriptor(host::system().openstream(name, host::Stream::read, error));
  if (!owned_.valid()) failwith(shownname_, error);
  fd_ = owned_.get();
}

std::string_view InputFile::next() {
  // Before restart() the descriptor's own position is used, as a pipe needs; afterwards offset_
  // is.
  return readpiece(fd_, buffer_, shownname_, positional_ ? &offset_ : nullptr);
}

bool InputFile::rereadable() const {
  host::FileInfo info;
  int error = 0;
  return owned_.valid() && host::system().stat(fd_, "", info, error) && info.regular;
}

std::optional<int64_t> InputFile::modified() const {
  host::FileInfo info;
  int error = 0;
  if (!owned_.valid() || !host::system().stat(fd_, "", info, error)) return std::nullopt;
  return info.modified;
}

Spool::Spool(const std::string& inputname) : inputname_(inputname) {
  int error = 0;
  file_ = host::Descriptor(host::system().openstream("", host::Stream::temporary, error));
  if (!file_.valid()) failwith("temporary file", error);
}

void Spool::keep(std::string_view piece) {
  // Counted before the write, so the piece that crosses the limit is never stored; exactly
  // kSpoolLimit bytes still pass.
  kept_ += piece.size();
  if (kept_ > kSpoolLimit)
    throw failure(inputname_ + ": more than " + std::to_string(kSpoolLimit) +
                  " bytes; too long for a web page unless it is a file");
  int error = 0;
  if (!host::writewholefd(file_.get(), piece, error)) failwith("temporary file", error);
}

std::string_view Spool::next() {
  return readpiece(file_.get(), buffer_, "temporary file", &readoffset_);
}

OutputFile::OutputFile(const std::string& name, Placement placement)
    : fd_(kStandardOutput), shownname_(shown(name)) {
  if (isstandard(name)) {
    shownname_ = "standard output";
    return;
  }
  if (placement == Placement::replaced) {
    replaced_ = std::make_unique<ReplacedFile>(name);
    // Borrowed from replaced_; owned_ stays invalid, so close() commits instead of closing.
    fd_ = replaced_->fd();
    return;
  }
  int error = 0;
  owned_ = host::Descriptor(host::system().openstream(name, host::Stream::write, error));
  if (!owned_.valid()) failwith(shownname_, error);
  fd_ = owned_.get();
}

OutputFile::~OutputFile() = default;

void OutputFile::flush() {
  if (pending_.size() >= kPiece) writepending();
}

void OutputFile::writepending() {
  int error = 0;
  if (!host::writewholefd(fd_, pending_, error)) failwith(shownname_, error);
  // Moves the count from pending to written, so size() gives the same sum before and after.
  written_ += pending_.size();
  pending_.clear();
}

void OutputFile::close() {
  // Comes before the commit: if this write throws, the replacement is not put in place.
  writepending();
  int error = 0;
  if (replaced_) replaced_->commit();
  else if (owned_.valid() && !owned_.close(error)) failwith(shownname_, error);
}

std::string readsmallfile(const std::string& name, size_t limit, std::string_view what) {
  InputFile input(name);
  std::string bytes;
  for (std::string_view piece = input.next(); !piece.empty(); piece = input.next()) {
    if (bytes.size() + piece.size() > limit)
      throw failure(shown(name) + ": longer than " + std::to_string(limit) + " bytes; not " +
                    std::string(what));
    bytes += piece;
  }
  return bytes;
}

bool samefile(const std::string& first, const std::string& second) {
  host::FileInfo one, other;
  host::EntryInfo entry;
  int error = 0;
  // Inode numbers are unique only within a device, so both must match; a name that cannot be
  // looked up gives false.
  return host::system().statpath(first, one, entry, error) &&
         host::system().statpath(second, other, entry, error) && one.device == other.device &&
         one.inode == other.inode;
}

}  // namespace corvane::view
