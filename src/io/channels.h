// The channel table: what each channel from 1 to 255 holds while a file is
// open on it. Shared by the text-file and record-file layers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "io/fatal.h"

namespace corvane {

constexpr int kBlockSize = 512;

enum class FileKind { textinput, textoutput, record };

struct OpenFile {
  FileKind kind = FileKind::textinput;
  int handle = -1;
  std::string path;        // the full path's identity (upper-cased DOS text)
  uint64_t device = 0;     // the host file, for regular files: two names of
  uint64_t inode = 0;      // one file are the same file
  bool regular = false;
  bool chardevice = false;  // unbuffered, no Ctrl-Z end, failures are device errors

  // Text files.
  unsigned char block[kBlockSize];
  int blockcount = 0;      // bytes held (reading) or collected (writing)
  int blockposition = 0;   // next byte to take (reading)
  bool moredata = true;    // reading: cleared for good at the end or a Ctrl-Z
  int givenback = -1;      // reading: the byte given back, or -1
  bool replacepending = false;  // writing: the old content is still to be cut

  // Record files.
  int recordlength = 0;
};

bool validchannel(int channel);

// The file open on the channel, or nullptr. The channel must be valid.
OpenFile* channelfile(int channel);

// Checks a channel for opening: "Bad file name or number" outside 1-255,
// "File already open" when in use.
void checkfreechannel(int channel, Where where);

// The open file of a channel: "Bad file name or number" when it is outside
// 1-255 or not open.
OpenFile& openchannel(int channel, Where where);

// Puts a new file on a free channel.
OpenFile& attach(int channel, std::unique_ptr<OpenFile> file);

// Frees the channel without writing anything (the file's handle must already
// be released).
void detach(int channel);

// True when a file with this identity, or this host file, is open on any
// channel (with textwritersonly, on a channel that writes it as text).
bool isopenanywhere(const std::string& path, bool regular, uint64_t device, uint64_t inode,
                    bool textwritersonly = false);

}  // namespace corvane
