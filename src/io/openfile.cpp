// Writing out, giving up and closing an open file.
#include "io/openfile.h"

#include "io/failurenote.h"
#include "io/hosterrors.h"

namespace corvane {

void failon(const OpenFile& file, int number, Where where) {
  noteopenfile(file.identity.path, file.hostpath);
  fatal(number, where);
}

bool FileIdentity::sameas(const FileIdentity& other) const {
  if (path == other.path) return true;
  // Inode numbers are unique only within one device, so both must match.
  return regular && other.regular && device == other.device && inode == other.inode;
}

void OpenFile::flush(Where where) {
  if (chardevice) return;
  int error = 0;
  // Done before the empty-block return, so replacing a file and writing nothing still cuts its old
  // content.
  if (text.replacepending) {
    if (!file->truncatetozero(error)) failon(*this, hosterror(Operation::write, error), where);
    text.replacepending = false;
  }
  if (text.count == 0) return;
  long count = file->write(text.bytes, static_cast<size_t>(text.count), host::kAtPosition, error);
  if (count < 0 && !isdiskfull(error)) failon(*this, hosterror(Operation::write, error), where);
  // A disk-full error (negative count) joins the partial write here: 300 of 512 bytes taken also
  // ends as kDiskFull.
  if (count < text.count) {
    if (count < 0) notesystemerror(error);
    // Drops the handle and block but keeps identity and hostpath, which failon still reads.
    release();
    failon(*this, kDiskFull, where);
  }
  text.count = 0;
}

void OpenFile::release() {
  file.reset();
  text = TextBlock();
}

void OpenFile::close(Where where) {
  if (kind == FileKind::textoutput) {
    try {
      flush(where);
    } catch (const FatalError&) {
      // After a short write flush has already released the file; releasing again changes nothing.
      release();  // a failing close frees its channel all the same
      throw;
    }
  }
  int error = 0;
  if (!host::closefile(file, error))
    failon(*this, hosterror(Operation::close, error, chardevice), where);
}

}  // namespace corvane
