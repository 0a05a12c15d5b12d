// The viewer's files over the host's open files and their transfers.
#include "view/viewfiles.h"

#include <cstring>

#include "cli/quoting.h"
#include "host/wholefile.h"
#include "view/filefailure.h"

namespace corvane::view {

namespace {

constexpr size_t kPiece = 64 * 1024;
constexpr int kStandardInput = 0;
constexpr int kStandardOutput = 1;

bool isstandard(const std::string& name) { return name.empty() || name == "-"; }

// Reads the next piece of `file` into `buffer`: at `offset`, which moves
// past it, or where the file stands when there is none.
std::string_view readpiece(host::File& file, std::string& buffer, const std::string& shownname,
                           uint64_t* offset = nullptr) {
  // The view returned points into `buffer`, so it holds only until the next read into the same
  // buffer; an empty one means the end of the file.
  buffer.resize(kPiece);
  int error = 0;
  long count =
      file.read(buffer.data(), kPiece, offset != nullptr ? *offset : host::kAtPosition, error);
  if (count < 0) failwith(shownname, error);
  if (offset != nullptr) *offset += static_cast<uint64_t>(count);
  return std::string_view(buffer.data(), static_cast<size_t>(count));
}

}  // namespace

InputFile::InputFile(host::FileSystem& files, const std::string& name)
    : named_(name != "-"), shownname_(named_ ? shown(name) : "standard input") {
  int error = 0;
  file_ = named_ ? files.openstream(name, host::Stream::read, error)
                 : files.openstandard(kStandardInput, error);
  if (!file_) failwith(shownname_, error);
}

std::string_view InputFile::next() {
  return readpiece(*file_, buffer_, shownname_, positional_ ? &offset_ : nullptr);
}

// Only a named regular file counts: a FIFO given by name, or a file whose stat fails, is taken as
// readable once, and writehtml() then makes a Spool of it.
bool InputFile::rereadable() const {
  host::FileInfo info;
  int error = 0;
  return named_ && file_->stat(info, error) && info.regular;
}

std::optional<int64_t> InputFile::modified() const {
  host::FileInfo info;
  int error = 0;
  if (!named_ || !file_->stat(info, error)) return std::nullopt;
  return info.modified;
}

Spool::Spool(host::FileSystem& files, const std::string& inputname) : inputname_(inputname) {
  int error = 0;
  file_ = files.openstream("", host::Stream::temporary, error);
  if (!file_) failwith("temporary file", error);
}

void Spool::keep(std::string_view piece) {
  kept_ += piece.size();
  // The piece is counted before it is written, so one that would pass the limit is refused and the
  // copy never grows beyond kSpoolLimit.
  if (kept_ > kSpoolLimit)
    throw failure(inputname_ + ": more than " + std::to_string(kSpoolLimit) +
                  " bytes; too long for a web page unless it is a file");
  int error = 0;
  if (!host::writewholefile(*file_, piece, error)) failwith("temporary file", error);
}

std::string_view Spool::next() {
  // Reads at its own offset, not where keep() left the file after its last write, so the second
  // pass needs no rewind.
  return readpiece(*file_, buffer_, "temporary file", &readoffset_);
}

OutputFile::OutputFile(host::Host& host, const std::string& name, Placement placement)
    : standard_(isstandard(name)), shownname_(standard_ ? "standard output" : shown(name)) {
  if (!standard_ && placement == Placement::replaced) {
    replaced_ = std::make_unique<ReplacedFile>(host, name);
    // file_ only borrows: replaced_ or owned_ holds the open file.
    file_ = &replaced_->file();
    return;
  }
  int error = 0;
  owned_ = standard_ ? host.files.openstandard(kStandardOutput, error)
                     : host.files.openstream(name, host::Stream::write, error);
  if (!owned_) failwith(shownname_, error);
  file_ = owned_.get();
}

// Bytes still in pending_ are not written here. Without a close(), as when an exception passes, a
// ReplacedFile removes any temporary file it made.
OutputFile::~OutputFile() = default;

void OutputFile::flush() {
  // Less than a piece stays in memory: 40 KiB wait, and 30 more send all 70 out together.
  if (pending_.size() >= kPiece) writepending();
}

void OutputFile::writepending() {
  int error = 0;
  if (!host::writewholefile(*file_, pending_, error)) failwith(shownname_, error);
  written_ += pending_.size();
  pending_.clear();
}

void OutputFile::close() {
  // What flush() held back must go out before commit() closes the file and renames it; output
  // shorter than kPiece is first written here.
  writepending();
  int error = 0;
  // Standard output stays open for the program: its second open goes
  // quietly with the object.
  if (replaced_) replaced_->commit();
  else if (!standard_ && !host::closefile(owned_, error)) failwith(shownname_, error);
}

std::string readsmallfile(host::FileSystem& files, const std::string& name, size_t limit,
                          std::string_view what) {
  InputFile input(files, name);
  std::string bytes;
  for (std::string_view piece = input.next(); !piece.empty(); piece = input.next()) {
    if (bytes.size() + piece.size() > limit)
      throw failure(shown(name) + ": longer than " + std::to_string(limit) + " bytes; not " +
                    std::string(what));
    bytes += piece;
  }
  return bytes;
}

// Device and inode are compared, not names, so two hard links to one file match. A path that
// cannot be examined, such as an output not made yet, gives false.
bool samefile(host::FileSystem& files, const std::string& first, const std::string& second) {
  host::FileInfo one, other;
  host::EntryInfo entry;
  int error = 0;
  return files.statpath(first, one, entry, error) && files.statpath(second, other, entry, error) &&
         one.device == other.device && one.inode == other.inode;
}

}  // namespace corvane::view
