// Opening files on the host: name checks, resolution, creation, handle checks.
#include "io/opening.h"

#include <cerrno>

#include "io/ascii.h"
#include "io/host.h"
#include "io/resolve.h"

namespace corvane {

namespace {

host::Access accessfor(Operation operation) {
  switch (operation) {
    case Operation::openread: return host::Access::read;
    case Operation::openwrite: return host::Access::write;
    default: return host::Access::readwrite;
  }
}

// Opens the entry, or creates it when it is missing and creating is allowed.
int openorcreate(const ResolvedPath& resolved, Operation operation, bool create,
                 Where where) {
  int error = 0;
  if (resolved.exists) {
    int handle = host::openat(resolved.directory.get(), resolved.entry, accessfor(operation), false, error);
    if (handle >= 0) return handle;
    if (error != ENOENT || !create) fatal(hosterror(operation, error), where);
  } else if (!create) {
    fatal(hosterror(operation, ENOENT), where);
  }
  int handle = host::openat(resolved.directory.get(), resolved.entry, accessfor(operation), true, error);
  if (handle < 0) {
    fatal(error == ENOENT ? kFileNotFound : hosterror(operation, error), where);
  }
  return handle;
}

}  // namespace

FullPath pathforopening(std::string_view name, Where where) {
  if (name.empty()) fatal(kBadFileNameOrNumber, where);
  FullPath path = fullpath(name, where);
  if (path.pattern) fatal(kBadFileName, where);
  return path;
}

std::unique_ptr<OpenFile> openhostfile(const FullPath& path, Operation operation,
                                       bool create, Where where) {
  ResolvedPath resolved = resolvepath(path, operation, where);
  host::Descriptor handle(openorcreate(resolved, operation, create, where));
  host::FileInfo info;
  int error = 0;
  if (!host::statfd(handle.get(), info, error)) fatal(hosterror(operation, error), where);
  bool writing = operation != Operation::openread;
  if (info.directory || (writing && info.regular && !info.ownerwritable))
    fatal(kPathFileAccessError, where);
  auto file = std::make_unique<OpenFile>();
  file->handle = std::move(handle);
  file->identity = {.path = path.text(), .regular = info.regular, .device = info.device,
                    .inode = info.inode};
  file->chardevice = info.chardevice;
  return file;
}

std::unique_ptr<OpenFile> opendevice(const FullPath& path, Operation operation, Where where) {
  std::string unit = asciiupper(path.device.substr(0, 4));
  int stream = -1;
  if (operation == Operation::openread && unit == "KYBD") stream = 0;
  if (operation == Operation::openwrite && (unit == "SCRN" || unit == "CONS")) stream = 1;
  if (stream < 0) fatal(kDeviceUnavailable, where);
  int error = 0;
  host::Descriptor handle(host::duplicate(stream, error));
  if (!handle.valid()) fatal(hosterror(operation, error), where);
  auto file = std::make_unique<OpenFile>();
  file->handle = std::move(handle);
  file->identity.path = asciiupper(path.device);
  file->chardevice = true;
  return file;
}

}  // namespace corvane
