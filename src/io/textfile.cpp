// Text files: opening for reading and writing, the byte reader with its one
// byte of look-ahead, the DOS line-end rules, and block-buffered writing.
#include "io/textfile.h"

#include <algorithm>
#include <new>

#include "io/ascii.h"
#include "io/channels.h"
#include "io/giveup.h"
#include "io/host.h"
#include "io/resolve.h"
#include "io/opening.h"
#include "io/textflush.h"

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

// The next byte of the file, or kEnd at the physical end or a Ctrl-Z.
int nextbyte(OpenFile& file, Where where) {
  if (file.givenback != kEnd) {
    int byte = file.givenback;
    file.givenback = kEnd;
    return byte;
  }
  if (!file.moredata) return kEnd;
  if (file.blockposition >= file.blockcount) {
    int error = 0;
    long count = host::readbytes(file.handle, file.block, file.chardevice ? 1 : kBlockSize, error);
    if (count < 0) fatal(hosterror(Operation::read, error, file.chardevice), where);
    if (count == 0) {
      file.moredata = false;
      return kEnd;
    }
    file.blockcount = static_cast<int>(count);
    file.blockposition = 0;
  }
  unsigned char byte = file.block[file.blockposition++];
  if (byte == kCtrlZ && !file.chardevice) {
    file.moredata = false;
    return kEnd;
  }
  return byte;
}

void giveback(OpenFile& file, int byte) {
  if (byte != kEnd) file.givenback = byte;
}

void appendbyte(std::string& line, int byte, Where where) {
  if (line.size() >= kLongestLine) fatal(kIllegalFunctionCall, where);
  try {
    line += static_cast<char>(byte);
  } catch (const std::bad_alloc&) {
    fatal(kOutOfStringSpace, where);
  }
}

// Writes the collected block, cutting the old content first if that is
// still pending. A block written short gives the file up.
void writeblock(int channel, OpenFile& file, Where where) {
  int error = 0;
  if (file.replacepending) {
    if (!host::truncatetozero(file.handle, error)) fatal(hosterror(Operation::write, error), where);
    file.replacepending = false;
  }
  if (file.blockcount == 0) return;
  long count = host::writebytes(file.handle, file.block, static_cast<size_t>(file.blockcount), error);
  if (count < 0 && !isdiskfull(error)) fatal(hosterror(Operation::write, error), where);
  if (count < file.blockcount) {
    giveup(channel);
    fatal(kDiskFull, where);
  }
  file.blockcount = 0;
}

// A character device takes its bytes one at a time, without Ctrl-Z.
void writetodevice(int channel, OpenFile& file, std::string_view bytes, Where where) {
  for (char byte : bytes) {
    if (static_cast<unsigned char>(byte) == kCtrlZ) continue;
    int error = 0;
    long count = host::writebytes(file.handle, &byte, 1, error);
    if (count < 0) fatal(hosterror(Operation::write, error, true), where);
    if (count == 0) {
      giveup(channel);
      fatal(kDeviceIOError, where);
    }
  }
}

void collect(int channel, OpenFile& file, std::string_view bytes, Where where) {
  while (!bytes.empty()) {
    if (file.blockcount == kBlockSize) writeblock(channel, file, where);
    size_t room = static_cast<size_t>(kBlockSize - file.blockcount);
    size_t take = std::min(room, bytes.size());
    std::copy_n(bytes.data(), take, file.block + file.blockcount);
    file.blockcount += static_cast<int>(take);
    bytes.remove_prefix(take);
  }
}

void opentext(int channel, std::string_view name, FileKind kind, Where where) {
  Operation operation = kind == FileKind::textinput ? Operation::openread : Operation::openwrite;
  FullPath path = pathforopening(name, where);
  checkfreechannel(channel, where);
  std::unique_ptr<OpenFile> file;
  if (!path.device.empty()) {
    if (kind == FileKind::textoutput && isopenanywhere(asciiupper(path.device), false, 0, 0))
      fatal(kFileAlreadyOpen, where);
    file = opendevice(path, operation, where);
  } else {
    if (kind == FileKind::textoutput && isopenanywhere(path.text(), false, 0, 0))
      fatal(kFileAlreadyOpen, where);
    file = openhostfile(path, operation, kind == FileKind::textoutput, where);
    // A file is written only while no channel holds it. It is read only while
    // no channel writes it as text: the reader would meet the writer's blocks
    // as they land and could chase them without end (a script that includes
    // its own bulletin would fill the disk).
    bool readingonly = kind == FileKind::textinput;
    if (isopenanywhere(file->path, file->regular, file->device, file->inode, readingonly)) {
      host::closequietly(file->handle);
      fatal(kFileAlreadyOpen, where);
    }
  }
  file->kind = kind;
  file->replacepending = kind == FileKind::textoutput && file->regular;
  attach(channel, std::move(file));
}

}  // namespace

void openinput(int channel, std::string_view name, Where where) {
  opentext(channel, name, FileKind::textinput, where);
}

void openoutput(int channel, std::string_view name, Where where) {
  opentext(channel, name, FileKind::textoutput, where);
}

std::string readline(int channel, Where where) {
  OpenFile& file = textchannel(channel, FileKind::textinput, where);
  int byte = nextbyte(file, where);
  if (byte == kEnd) fatal(kInputPastEndOfFile, where);
  std::string line;
  bool afterlinefeed = false;  // a CR right after a run of LFs is kept
  for (; byte != kEnd; byte = nextbyte(file, where)) {
    if (byte == kCarriageReturn && !afterlinefeed) {
      int next = nextbyte(file, where);
      if (next != kLineFeed) giveback(file, next);
      return line;
    }
    afterlinefeed = byte == kLineFeed;
    if (byte != 0) appendbyte(line, byte, where);
  }
  return line;
}

bool atend(int channel, Where where) {
  OpenFile& file = textchannel(channel, FileKind::textinput, where);
  if (!file.moredata && file.givenback == kEnd) return true;
  int byte = nextbyte(file, where);
  if (byte == kEnd) return true;
  giveback(file, byte);
  return false;
}

void writeline(int channel, std::string_view text, Where where) {
  OpenFile& file = textchannel(channel, FileKind::textoutput, where);
  static constexpr char kLineEnd[] = {'\r', '\n'};
  if (file.chardevice) {
    writetodevice(channel, file, text, where);
    writetodevice(channel, file, std::string_view(kLineEnd, 2), where);
    return;
  }
  collect(channel, file, text, where);
  collect(channel, file, std::string_view(kLineEnd, 2), where);
}

void flushtext(int channel, OpenFile& file, Where where) {
  if (file.chardevice) return;
  if (file.blockcount > 0 || file.replacepending) writeblock(channel, file, where);
}

}  // namespace corvane
