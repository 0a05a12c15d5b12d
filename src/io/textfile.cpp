// Text files: opening for reading and writing, the byte reader with its one
// byte of look-ahead, the DOS line-end rules, and block-buffered writing.
#include "io/textfile.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "io/ascii.h"
#include "io/channels.h"
#include "io/failurenote.h"
#include "io/filewatch.h"
#include "io/opening.h"

namespace corvane {

namespace {

constexpr int kEnd = -1;
constexpr unsigned char kCarriageReturn = 0x0D;
constexpr unsigned char kLineFeed = 0x0A;
constexpr unsigned char kCtrlZ = 0x1A;
constexpr size_t kLongestLine = 32766;

OpenFile& textchannel(int channel, FileKind kind, Where where) {
  OpenFile& file = openchannel(channel, where);
  if (file.kind != kind) fatal(kBadFileMode, where);
  return file;
}

[[noreturn, gnu::cold]] void overbound(const OpenFile& file, Where where);

// The next byte of the file, or kEnd at the physical end or a Ctrl-Z.
int nextbyte(OpenFile& file, Where where) {
  TextBlock& block = file.text;
  if (block.givenback != kEnd) {
    int byte = block.givenback;
    block.givenback = kEnd;
    return byte;
  }
  if (!block.moredata) return kEnd;
  if (block.position >= block.count) {
    int error = 0;
    size_t wanted = file.chardevice ? 1 : kBlockSize;
    long count = file.file->read(block.bytes, wanted, host::kAtPosition, error);
    if (count < 0) failon(file, hosterror(Operation::read, error, file.chardevice), where);
    if (count == 0) {
      block.moredata = false;
      return kEnd;
    }
    block.count = static_cast<int>(count);
    block.position = 0;
    if (!file.identity.regular) {
      block.streamed += static_cast<uint64_t>(count);
      if (block.streamed > kLongestStreamedText) overbound(file, where);
    }
  }
  unsigned char byte = block.bytes[block.position++];
  if (byte == kCtrlZ && !file.chardevice) {
    block.moredata = false;
    return kEnd;
  }
  return byte;
}

// A file that is not regular gave more than a text may hold.
[[noreturn, gnu::cold]] void overbound(const OpenFile& file, Where where) {
  notestreambound();
  failon(file, kIllegalFunctionCall, where);
}

void giveback(OpenFile& file, int byte) {
  if (byte != kEnd) file.text.givenback = byte;
}

void appendbyte(std::string& line, int byte, Where where) {
  if (line.size() >= kLongestLine) fatal(kIllegalFunctionCall, where);
  try {
    line += static_cast<char>(byte);
  } catch (const std::bad_alloc&) {
    fatal(kOutOfStringSpace, where);
  }
}

// A character device takes its bytes one at a time, without Ctrl-Z.
void writetodevice(OpenFile& file, std::string_view bytes, Where where) {
  for (char byte : bytes) {
    if (static_cast<unsigned char>(byte) == kCtrlZ) continue;
    int error = 0;
    long count = file.file->write(&byte, 1, host::kAtPosition, error);
    if (count < 0) failon(file, hosterror(Operation::write, error, true), where);
    if (count == 0) {
      file.release();
      failon(file, kDeviceIOError, where);
    }
  }
}

// Copies the bytes to the place; an empty view may have no place of its own.
void copyinto(unsigned char* place, std::string_view bytes) {
  if (!bytes.empty()) std::memcpy(place, bytes.data(), bytes.size());
}

// Adds the bytes to the block, writing it out each time it is full.
void collect(OpenFile& file, std::string_view bytes, Where where) {
  TextBlock& block = file.text;
  while (!bytes.empty()) {
    if (block.count == kBlockSize) file.flush(where);
    size_t room = static_cast<size_t>(kBlockSize - block.count);
    size_t take = std::min(room, bytes.size());
    std::copy_n(bytes.data(), take, block.bytes + block.count);
    block.count += static_cast<int>(take);
    bytes.remove_prefix(take);
  }
}

void opentext(host::Host& host, int channel, std::string_view name, FileKind kind, Where where) {
  if (FileWatch* watch = filewatch()) watch->opening(channel, name);
  Operation operation = kind == FileKind::textinput ? Operation::openread : Operation::openwrite;
  FullPath path = pathforopening(host, name, where);
  checkfreechannel(channel, where);
  std::unique_ptr<OpenFile> file;
  if (!path.device.empty()) {
    if (kind == FileKind::textoutput && isopenanywhere({.path = asciiupper(path.device)}))
      fatal(kFileAlreadyOpen, where);
    file = opendevice(host.files, path, operation, where);
  } else {
    if (kind == FileKind::textoutput && isopenanywhere({.path = path.text()}))
      fatal(kFileAlreadyOpen, where);
    file = openhostfile(host, path, operation, kind == FileKind::textoutput, where);
    // A file is written only while no channel holds it. It is read only while
    // no channel writes it as text: the reader would meet the writer's blocks
    // as they land and could chase them without end (a script that includes
    // its own bulletin would fill the disk).
    bool held = kind == FileKind::textinput ? iswrittenastext(file->identity)
                                            : isopenanywhere(file->identity);
    if (held) fatal(kFileAlreadyOpen, where);
  }
  file->kind = kind;
  file->text.replacepending = kind == FileKind::textoutput && file->identity.regular;
  attach(channel, std::move(file));
}

}  // namespace

void openinput(host::Host& host, int channel, std::string_view name, Where where) {
  opentext(host, channel, name, FileKind::textinput, where);
}

void openoutput(host::Host& host, int channel, std::string_view name, Where where) {
  opentext(host, channel, name, FileKind::textoutput, where);
}

std::string readline(int channel, Where where) {
  OpenFile& file = textchannel(channel, FileKind::textinput, where);
  int byte = nextbyte(file, where);
  if (byte == kEnd) fatal(kInputPastEndOfFile, where);
  ++file.linesread;
  std::string line;
  bool afterlinefeed = false;  // a CR right after a run of LFs is kept
  size_t dropped = 0;          // NUL bytes of a file that is not regular, which count too
  for (; byte != kEnd; byte = nextbyte(file, where)) {
    if (byte == kCarriageReturn && !afterlinefeed) {
      int next = nextbyte(file, where);
      if (next != kLineFeed) giveback(file, next);
      return line;
    }
    afterlinefeed = byte == kLineFeed;
    file.linefeedsread = file.linefeedsread || afterlinefeed;
    if (byte != 0) appendbyte(line, byte, where);
    else if (!file.identity.regular && line.size() + ++dropped > kLongestLine)
      overbound(file, where);
  }
  return line;
}

bool atend(int channel, Where where) {
  OpenFile& file = textchannel(channel, FileKind::textinput, where);
  if (!file.text.moredata && file.text.givenback == kEnd) return true;
  int byte = nextbyte(file, where);
  if (byte == kEnd) return true;
  giveback(file, byte);
  return false;
}

void writeline(int channel, std::string_view text, std::string_view more, Where where) {
  OpenFile& file = textchannel(channel, FileKind::textoutput, where);
  static constexpr char kLineEnd[] = {'\r', '\n'};
  const std::string_view lineend(kLineEnd, sizeof kLineEnd);
  if (file.chardevice) {
    for (std::string_view part : {text, more, lineend}) writetodevice(file, part, where);
    return;
  }
  // Most lines fit in what is left of the block: one copy of each part then.
  TextBlock& block = file.text;
  size_t size = text.size() + more.size() + sizeof kLineEnd;
  if (size <= static_cast<size_t>(kBlockSize - block.count)) {
    unsigned char* line = block.bytes + block.count;
    copyinto(line, text);
    copyinto(line + text.size(), more);
    std::memcpy(line + size - sizeof kLineEnd, kLineEnd, sizeof kLineEnd);
    block.count += static_cast<int>(size);
    return;
  }
  for (std::string_view part : {text, more, lineend}) collect(file, part, where);
}

void writeline(int channel, std::string_view text, Where where) {
  writeline(channel, text, {}, where);
}

}  // namespace corvane
