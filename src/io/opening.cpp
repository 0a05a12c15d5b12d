// Opening files on the host: name checks, resolution, creation, checks of what was opened.
#include "io/opening.h"

#include <cerrno>

#include "io/ascii.h"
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

// The error of a failed open: a symbolic link refused as the last component
// is the file's access error.
int openerror(Operation operation, int error, bool nofollow) {
  if (nofollow && error == ELOOP) return kPathFileAccessError;
  return hosterror(operation, error);
}

// Opens the entry, or creates it when it is missing and creating is allowed
// (`created` then tells so).
host::OwnedFile openorcreate(host::FileSystem& files, const ResolvedPath& resolved,
                             Operation operation, bool create, bool nofollow, bool& created,
                             Where where) {
  host::OpenMode mode{.access = accessfor(operation), .nofollow = nofollow};
  int error = 0;
  if (resolved.exists) {
    host::OwnedFile handle = files.openfile(resolved.at(), resolved.entry, mode, error);
    if (handle) return handle;
    if (error != ENOENT || !create) fatal(openerror(operation, error, nofollow), where);
  } else if (!create) {
    fatal(hosterror(operation, ENOENT), where);
  }
  mode.create = true;
  host::OwnedFile handle = files.openfile(resolved.at(), resolved.entry, mode, error);
  if (!handle) {
    fatal(error == ENOENT ? kFileNotFound : openerror(operation, error, nofollow), where);
  }
  created = true;
  return handle;
}

// Opens a name spelt as on disk with one call: the file, or nullptr when the
// resolution component by component must decide (the name is not found as
// written: another case, or one to create; a directory part fails; symbolic
// links loop). Any other failure is the file's own: every component exists
// as written, and the resolution would meet it too.
host::OwnedFile openaswritten(host::Host& host, const FullPath& path, Operation operation,
                              std::string& opened, Where where) {
  HostPath hostpath = pathaswritten(host, path);
  if (hostpath.path.empty()) return nullptr;
  opened = hostpath.text;
  int error = 0;
  host::OwnedFile handle = host.files.openfile(
      hostpath.directory, hostpath.path, {.access = accessfor(operation), .create = false}, error);
  if (handle || error == ENOENT || error == ENOTDIR || error == ELOOP) return handle;
  fatal(hosterror(operation, error), where);
}

// Finds the host file component by component (from the working directory
// when it lies there), and opens or creates it.
host::OwnedFile openresolved(host::Host& host, const FullPath& path, Operation operation,
                             bool create, bool nofollow, bool& created, std::string& opened,
                             Where where) {
  ResolvedPath resolved = resolvefromworkingdirectory(host, path, operation, where);
  opened = host::joinedhostpath(resolved.directorypath, resolved.entry);
  return openorcreate(host.files, resolved, operation, create, nofollow, created, where);
}

// Opens the host file and makes the open file of it, its host file checked: a
// directory, or a read-only file opened for writing, is refused. What the
// host file's status said is left in info.
std::unique_ptr<OpenFile> openchecked(host::Host& host, const FullPath& path, Operation operation,
                                      bool create, bool nofollow, host::FileInfo& info,
                                      Where where) {
  // A file that may be created is found component by component: created, it
  // must take the name of an entry in another case when there is one.
  std::string opened;
  host::OwnedFile handle = create ? nullptr : openaswritten(host, path, operation, opened, where);
  bool created = false;
  if (!handle)
    handle = openresolved(host, path, operation, create, nofollow, created, opened, where);
  int error = 0;
  if (!handle->stat(info, error)) fatal(hosterror(operation, error), where);
  bool writing = operation != Operation::openread;
  if (info.directory || (writing && info.regular && !info.ownerwritable))
    fatal(kPathFileAccessError, where);
  auto file = std::make_unique<OpenFile>();
  file->file = std::move(handle);
  file->identity = {
      .path = path.text(), .regular = info.regular, .device = info.device, .inode = info.inode};
  file->chardevice = info.chardevice;
  file->created = created;
  file->hostpath = std::move(opened);
  return file;
}

}  // namespace

FullPath pathforopening(host::Host& host, std::string_view name, Where where) {
  if (name.empty()) fatal(kBadFileNameOrNumber, where);
  FullPath path = fullpath(host, name, where);
  if (path.pattern) fatal(kBadFileName, where);
  return path;
}

std::unique_ptr<OpenFile> openhostfile(host::Host& host, const FullPath& path, Operation operation,
                                       bool create, Where where) {
  host::FileInfo info;
  return openchecked(host, path, operation, create, false, info, where);
}

std::unique_ptr<OpenFile> openownfile(host::Host& host, const FullPath& path, Operation operation,
                                      Where where) {
  host::FileInfo info;
  std::unique_ptr<OpenFile> file = openchecked(host, path, operation, true, true, info, where);
  if (isopenanywhere(file->identity)) fatal(kFileAlreadyOpen, where);
  if (info.regular && info.links > 1) fatal(kPathFileAccessError, where);
  return file;
}

std::unique_ptr<OpenFile> opendevice(host::FileSystem& files, const FullPath& path,
                                     Operation operation, Where where) {
  std::string unit = asciiupper(path.device.substr(0, 4));
  int stream = -1;
  if (operation == Operation::openread && unit == "KYBD") stream = 0;
  if (operation == Operation::openwrite && (unit == "SCRN" || unit == "CONS")) stream = 1;
  if (stream < 0) fatal(kDeviceUnavailable, where);
  int error = 0;
  host::OwnedFile handle = files.openstandard(stream, error);
  if (!handle) fatal(hosterror(operation, error), where);
  auto file = std::make_unique<OpenFile>();
  file->file = std::move(handle);
  file->identity.path = asciiupper(path.device);
  file->hostpath = stream == 0 ? "standard input" : "standard output";
  file->chardevice = true;
  return file;
}

}  // namespace corvane
