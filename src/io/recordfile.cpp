// Record files: opened for reading and writing (created when missing), and
// records moved by number with one positioned transfer each.
#include "io/recordfile.h"

#include <cstdint>
#include <cstring>

#include "io/channels.h"
#include "io/failurenote.h"
#include "io/filewatch.h"
#include "io/opening.h"
#include "io/resolve.h"

namespace corvane {

namespace {

// The open record file of a channel, checked for transfers of size bytes.
OpenFile& recordchannel(int channel, int size, Where where) {
  OpenFile& file = openchannel(channel, where);
  if (file.kind != FileKind::record) fatal(kBadFileMode, where);
  if (size < 0 || size > file.recordlength) fatal(kBadRecordLength, where);
  return file;
}

// The byte offset of record n of the file; the number is checked first.
// "Bad record number" when it does not fit in 32 bits.
uint64_t recordoffset(const OpenFile& file, int64_t n, Where where) {
  uint64_t offset = static_cast<uint64_t>(n - 1) * static_cast<uint64_t>(file.recordlength);
  if (offset > kLargestRecordOffset) fatal(kBadRecordNumber, where);
  return offset;
}

// How a record file is opened.
enum class RecordOpening { readwrite, own, readonly };

// Opens a record file on the channel: for reading and writing, with
// openownfile's checks, or for reading only.
void openrecords(host::Host& host, int channel, std::string_view name, int recordlength,
                 RecordOpening opening, Where where) {
  if (FileWatch* watch = filewatch()) watch->opening(channel, name);
  FullPath path = pathforopening(host, name, where);
  checkfreechannel(channel, where);
  if (recordlength < 1) fatal(kIllegalFunctionCall, where);
  if (!path.device.empty()) fatal(kDeviceUnavailable, where);
  std::unique_ptr<OpenFile> file =
      opening == RecordOpening::own ? openownfile(host, path, Operation::openrecord, where)
      : opening == RecordOpening::readonly
          ? openhostfile(host, path, Operation::openread, false, where)
          : openhostfile(host, path, Operation::openrecord, true, where);
  file->kind = FileKind::record;
  file->readonly = opening == RecordOpening::readonly;
  file->recordlength = recordlength;
  // A walk reads every record; the access time would be written at each.
  file->file->leaveaccesstime();
  attach(channel, std::move(file));
}

}  // namespace

void openrecordfile(host::Host& host, int channel, std::string_view name, int recordlength,
                    Where where) {
  openrecords(host, channel, name, recordlength, RecordOpening::readwrite, where);
}

void openrecordfileforreading(host::Host& host, int channel, std::string_view name,
                              int recordlength, Where where) {
  openrecords(host, channel, name, recordlength, RecordOpening::readonly, where);
}

bool openrecordfileifpresent(host::Host& host, int channel, std::string_view name, int recordlength,
                             Where where) {
  FullPath path = pathforopening(host, name, where);
  if (!resolvefromworkingdirectory(host, path, Operation::openread, where).exists) return false;
  openrecords(host, channel, name, recordlength, RecordOpening::readonly, where);
  return true;
}

void openscratchfile(host::Host& host, int channel, std::string_view name, int recordlength,
                     Where where) {
  openrecords(host, channel, name, recordlength, RecordOpening::own, where);
}

uint64_t filelength(int channel, Where where) {
  OpenFile& file = openchannel(channel, where);
  host::FileInfo info;
  int error = 0;
  if (!file.file->stat(info, error))
    failon(file, hosterror(Operation::read, error, file.chardevice), where);
  return info.size;
}

namespace {

// A read that did not deliver the whole record: a failure ends the run, and
// fewer bytes than asked means the record reaches past the end of the file:
// the rest of the buffer reads as zeros. Out of the way of whole reads.
[[gnu::cold, gnu::noinline]] void finishread(const OpenFile& file, long count, int error,
                                             void* buffer, size_t wanted, Where where) {
  if (count < 0) failon(file, hosterror(Operation::read, error, file.chardevice), where);
  size_t delivered = static_cast<size_t>(count);
  std::memset(static_cast<unsigned char*>(buffer) + delivered, 0, wanted - delivered);
}

}  // namespace

void readrecord(int channel, int64_t n, void* buffer, int size, Where where) {
  // The number is checked before the channel.
  if (!validrecordnumber(n)) fatal(kBadRecordNumber, where);
  RecordReader(channel, size, where).read(n, buffer);
}

RecordReader::RecordReader(int channel, int size, Where where) : where_(where) {
  file_ = &recordchannel(channel, size, where);
  fd_ = file_->file.get();
  size_ = static_cast<size_t>(size);
  recordlength_ = static_cast<uint64_t>(file_->recordlength);
  validrecords_ = validrecords(recordlength_);
}

void RecordReader::finish(long count, int error, void* buffer) const {
  finishread(*file_, count, error, buffer, size_, where_);
}

void writerecord(int channel, int64_t n, const void* buffer, int size, Where where) {
  if (!validrecordnumber(n)) fatal(kBadRecordNumber, where);
  OpenFile& file = recordchannel(channel, size, where);
  uint64_t offset = recordoffset(file, n, where);
  int error = 0;
  long count = file.file->write(buffer, static_cast<size_t>(size), offset, error);
  if (count < 0 && !isdiskfull(error))
    failon(file, hosterror(Operation::write, error, file.chardevice), where);
  if (count < size) {
    if (count < 0) notesystemerror(error);
    file.release();
    failon(file, file.chardevice ? kDeviceIOError : kDiskFull, where);
  }
}

}  // namespace corvane
