// The files of corvane-view, read and written piece by piece through the
// host layer, with failures (Failure) as one-line messages in the manner of the
// system's own tools ("NAME: No such file or directory").
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "cli/failure.h"
#include "host/file.h"
#include "host/filesystem.h"
#include "host/host.h"
#include "view/replacedfile.h"

namespace corvane::view {

// Where the bytes of a bulletin come from, a piece at a time.
class PieceSource {
 public:
  virtual ~PieceSource() = default;
  // The next piece; empty at the end. Throws Failure.
  virtual std::string_view next() = 0;
};

// A named file of `files`, or standard input for "-".
class InputFile : public PieceSource {
 public:
  InputFile(host::FileSystem& files, const std::string& name);  // throws Failure
  std::string_view next() override;
  const std::string& shownname() const { return shownname_; }
  // True for a named regular file, which can be read again from its start.
  bool rereadable() const;
  // A named file's last modification, in seconds since 1970; nothing for
  // standard input, or when the system cannot tell.
  std::optional<int64_t> modified() const;
  // Reads it again from its start.
  void restart() {
    positional_ = true;
    offset_ = 0;
  }

 private:
  host::OwnedFile file_;
  bool named_ = false;  // a named file, not standard input
  std::string shownname_;
  std::string buffer_;
  bool positional_ = false;
  uint64_t offset_ = 0;
};

// An anonymous temporary file that keeps a copy of the input that cannot be
// read again, to be read from its start; it holds at most kSpoolLimit bytes.
constexpr uint64_t kSpoolLimit = uint64_t{1} << 30;

class Spool : public PieceSource {
 public:
  Spool(host::FileSystem& files, const std::string& inputname);  // throws Failure
  void keep(std::string_view piece);
  std::string_view next() override;

 private:
  host::OwnedFile file_;
  std::string inputname_;
  uint64_t kept_ = 0;
  uint64_t readoffset_ = 0;
  std::string buffer_;
};

// A named file, or standard output for "" or "-", of the host. In place, the
// file is created or emptied and written as the text comes; replaced, it is
// written beside and put in place by close() (see ReplacedFile). The caller appends
// to text() and calls flush() now and then; close() writes the rest. Throws
// Failure.
enum class Placement { inplace, replaced };

class OutputFile {
 public:
  OutputFile(host::Host& host, const std::string& name, Placement placement = Placement::inplace);
  ~OutputFile();
  std::string& text() { return pending_; }
  void flush();  // writes the pending text once there is enough of it
  void close();
  // The bytes given so far, written or pending.
  uint64_t size() const { return written_ + pending_.size(); }

 private:
  void writepending();

  host::OwnedFile owned_;  // a named file written in place, or standard output
  bool standard_ = false;
  std::unique_ptr<ReplacedFile> replaced_;
  host::File* file_ = nullptr;  // the file written
  std::string shownname_;
  std::string pending_;
  uint64_t written_ = 0;
};

// The whole of a small file of `files`, which must not be longer than
// `limit` bytes; `what` names its kind in the message when it is.
std::string readsmallfile(host::FileSystem& files, const std::string& name, size_t limit,
                          std::string_view what);

// True when both names lead to one existing file of `files` (links
// included).
bool samefile(host::FileSystem& files, const std::string& first, const std::string& second);

}  // namespace corvane::view
