// An open file of a channel: its host file, what names it, and the state of its
// kind (the block of a text file, the length of a record file), with the
// flush, give-up and close that every kind of file shares.
#pragma once

#include <cstdint>
#include <string>

#include "host/filesystem.h"
#include "io/fatal.h"

namespace corvane {

constexpr int kBlockSize = 512;

enum class FileKind { textinput, textoutput, record };

// What makes two open files the same file: the same full path (upper-cased
// DOS text, or the device name), or for regular files the same host file
// under two names.
struct FileIdentity {
  std::string path;
  bool regular = false;
  uint64_t device = 0;
  uint64_t inode = 0;

  bool sameas(const FileIdentity& other) const;
};

// The block of a text file: what was read and not yet taken, or what was
// written and not yet written out.
struct TextBlock {
  unsigned char bytes[kBlockSize];
  int count = 0;                // bytes held (reading) or collected (writing)
  int position = 0;             // next byte to take (reading)
  bool moredata = true;         // reading: cleared for good at the end or a Ctrl-Z
  int givenback = -1;           // reading: the byte given back, or -1
  bool replacepending = false;  // writing: the old content is still to be cut
  uint64_t streamed = 0;        // reading a file that is not regular: the bytes read so far
};

class OpenFile {
 public:
  FileKind kind = FileKind::textinput;
  host::OwnedFile file;
  FileIdentity identity;
  bool chardevice = false;  // unbuffered, no Ctrl-Z end, failures are device errors
  TextBlock text;           // text files
  int recordlength = 0;     // record files
  bool created = false;     // the opening created the file
  bool readonly = false;    // a record file opened for reading only
  std::string hostpath;     // the host path it was opened by, for the explanation of a failure
  long linesread = 0;       // text files being read: the lines read so far

  // Text files being read: a line read so far held an LF byte (the file's
  // lines end in LF alone).
  bool linefeedsread = false;

  // Writes out the collected block of a text file being written, cutting the
  // old content first if that is still pending. A block written short gives
  // the file up before the failure.
  void flush(Where where);

  // Gives the file up: its host file closed without writing anything more, its
  // pending bytes dropped. A file given up no longer holds its channel.
  void release();
  bool released() const { return file == nullptr; }

  // Writes out what a text file being written still holds, then closes the
  // host file. A failure gives the file up before it is reported.
  void close(Where where);
};

// Ends the run with the error number on a failed transfer or close of the
// file; the explanation of the stop names the file by its DOS path and the
// host path it was opened by, not by a lookup of its name made again.
[[noreturn]] void failon(const OpenFile& file, int number, Where where);

}  // namespace corvane
