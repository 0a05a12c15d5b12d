// The table of system errors against operations.
#include "io/hosterrors.h"

#include <cerrno>

#include "io/fatal.h"

namespace corvane {

namespace {

bool isopen(Operation operation) {
  return operation == Operation::openread || operation == Operation::openwrite ||
         operation == Operation::openrecord;
}

bool istransfer(Operation operation) {
  return operation == Operation::read || operation == Operation::write ||
         operation == Operation::close;
}

// The last row of the table: what any other error gives.
int othererror(Operation operation) {
  switch (operation) {
    case Operation::openread: return kFileNotFound;
    case Operation::openwrite: return kTooManyFiles;
    case Operation::remove: return kFileNotFound;
    default: return kPathFileAccessError;
  }
}

}  // namespace

bool isdiskfull(int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG; }

int directoryerror(Operation operation, int error) {
  if (error == ENOENT || error == ENOTDIR || error == ELOOP)
    return operation == Operation::remove ? kFileNotFound : kPathNotFound;
  return hosterror(operation, error);
}

int hosterror(Operation operation, int error, bool chardevice) {
  if (chardevice && istransfer(operation)) return kDeviceIOError;
  switch (error) {
    case EACCES:
    case EPERM:
      return kPathFileAccessError;
    case EISDIR:
      return kPathFileAccessError;
    case EROFS:
      return operation == Operation::read || operation == Operation::openread
                 ? othererror(operation)
                 : kPermissionDenied;
    case EIO:
      return kDeviceIOError;
    case ENOMEDIUM:
      return kDiskNotReady;
    case EMEDIUMTYPE:
      return kDiskMediaError;
    case ENXIO:
    case ENODEV:
      if (isopen(operation)) return kDeviceUnavailable;
      if (operation == Operation::read || operation == Operation::write) return kDeviceIOError;
      return othererror(operation);
    case ETXTBSY:
    case EBUSY:
    case EAGAIN:
      if (isopen(operation) || operation == Operation::read || operation == Operation::write)
        return kPermissionDenied;
      return othererror(operation);
    case EMFILE:  // no handle free: the last row's numbers, column by column
    case ENFILE:
      return othererror(operation);
    case ENOMEM:
      return isopen(operation) ? kOutOfMemory : othererror(operation);
    case ENAMETOOLONG:
      return isopen(operation) || operation == Operation::remove ? kBadFileName
                                                                  : othererror(operation);
    case ENOSPC:
    case EDQUOT:
      if (operation == Operation::openwrite || operation == Operation::openrecord)
        return kTooManyFiles;
      if (operation == Operation::write || operation == Operation::close) return kDiskFull;
      return othererror(operation);
    case EFBIG:
      if (operation == Operation::write || operation == Operation::close) return kDiskFull;
      return othererror(operation);
    case ESPIPE:
      if (operation == Operation::read || operation == Operation::write) return kBadRecordNumber;
      return othererror(operation);
    default:
      return othererror(operation);
  }
}

}  // namespace corvane
