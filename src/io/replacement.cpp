// The temporary files of --atomic: where each is made, what it stands for,
// and their renaming or removal at the end of the run.
#include "io/replacement.h"

#include <cerrno>
#include <string>
#include <vector>

#include "host/descriptor.h"
#include "host/system.h"
#include "io/hosterrors.h"
#include "io/opening.h"
#include "io/resolve.h"

namespace corvane {

namespace {

// A name no DOS file can have (a leading dot, longer than 8.3), so it never
// meets a board file, with the process and a count to tell runs apart.
constexpr const char* kTemporaryMark = ".corvane-";
constexpr int kNameAttempts = 1000;

struct Pending {
  host::Descriptor directory;  // where the temporary file and the target are
  std::string temporary;
  std::string target;
  std::string dospath;    // the full DOS path it was opened by
  FileIdentity identity;  // the target's
  int leftover = -1;      // its note for removal at a signal
};

bool replacingon = false;

std::vector<Pending>& pending() {
  static std::vector<Pending> files;
  return files;
}

std::string temporaryname(const std::string& target, int attempt) {
  return "." + target + kTemporaryMark + std::to_string(host::system().processid()) + "-" +
         std::to_string(attempt);
}

// Creates the temporary file in the directory, registered before anything
// else can fail so that it is removed after a failure. Its name is noted for
// the signal handler before the file is made: a signal between the two would
// otherwise leave it behind (the name holds the process id, so a file found
// there already is a leftover of an earlier process of that id).
host::Descriptor createtemporary(Pending& entry, Where where) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    int error = 0;
    std::string name = temporaryname(entry.target, attempt);
    int leftover = host::system().noteleftover(entry.directory.get(), name);
    host::Descriptor handle(host::system().openfile(
        entry.directory.get(), name, {.access = host::Access::write, .create = true}, error));
    if (handle.valid()) {
      entry.temporary = name;
      entry.leftover = leftover;
      pending().push_back(std::move(entry));
      return handle;
    }
    host::system().forgetleftover(leftover);
    if (error != EEXIST) fatal(hosterror(Operation::openwrite, error), where);
  }
  fatal(hosterror(Operation::openwrite, EEXIST), where);
}

// The directory and name of the file the open target really is.
bool realplace(const OpenFile& target, Pending& entry) {
  std::string path = host::system().pathof(target.handle.get());
  size_t slash = path.rfind('/');
  if (path.empty() || path[0] != '/' || slash == std::string::npos) return false;
  int error = 0;
  entry.directory.reset(host::system().opendirectory(
      host::kAtWorkingDirectory, slash == 0 ? "/" : path.substr(0, slash), error));
  entry.target = path.substr(slash + 1);
  return entry.directory.valid();
}

std::unique_ptr<OpenFile> temporaryfile(host::Descriptor handle, const FileIdentity& identity) {
  auto file = std::make_unique<OpenFile>();
  file->handle = std::move(handle);
  file->identity = identity;
  return file;
}

// The latest temporary file that stands for the path or the identity.
const Pending* pendingfor(const std::string& dospath, const FileIdentity* identity) {
  for (auto it = pending().rbegin(); it != pending().rend(); ++it) {
    if (it->dospath == dospath || (identity != nullptr && it->identity.sameas(*identity)))
      return &*it;
  }
  return nullptr;
}

}  // namespace

void setreplacing(bool on) { replacingon = on; }
bool replacing() { return replacingon; }

std::unique_ptr<OpenFile> openreplacement(const FullPath& path, Where where) {
  ResolvedPath resolved = resolvepath(path, Operation::openwrite, where);
  Pending entry;
  entry.dospath = path.text();
  if (!resolved.exists) {
    entry.directory = std::move(resolved.directory);
    entry.target = resolved.entry;
    host::Descriptor handle = createtemporary(entry, where);
    host::FileInfo info;
    int error = 0;
    if (!host::system().stat(handle.get(), "", info, error))
      fatal(hosterror(Operation::openwrite, error), where);
    FileIdentity identity{
        .path = path.text(), .regular = true, .device = info.device, .inode = info.inode};
    pending().back().identity = identity;
    return temporaryfile(std::move(handle), identity);
  }
  std::unique_ptr<OpenFile> target = openhostfile(path, Operation::openwrite, true, where);
  if (!target->identity.regular) return target;
  int error = 0;
  host::Ownership ownership;
  if (!host::system().ownership(target->handle.get(), ownership, error))
    fatal(hosterror(Operation::openwrite, error), where);
  if (!realplace(*target, entry)) fatal(kPathFileAccessError, where);
  entry.identity = target->identity;
  host::Descriptor handle = createtemporary(entry, where);
  if (!host::system().takeownership(handle.get(), ownership, error))
    fatal(hosterror(Operation::openwrite, error), where);
  return temporaryfile(std::move(handle), target->identity);
}

std::unique_ptr<OpenFile> openreplacedforreading(const FullPath& path, Where where) {
  std::unique_ptr<OpenFile> file;
  const Pending* written = pendingfor(path.text(), nullptr);
  if (written == nullptr) {
    file = openhostfile(path, Operation::openread, false, where);
    written = pendingfor(path.text(), &file->identity);
    if (written == nullptr) return file;
  }
  int error = 0;
  host::Descriptor handle(host::system().openfile(written->directory.get(), written->temporary,
                                                  {.access = host::Access::read, .create = false},
                                                  error));
  if (!handle.valid()) fatal(hosterror(Operation::openread, error), where);
  return temporaryfile(std::move(handle), written->identity);
}

void commitreplacements() {
  std::vector<Pending>& files = pending();
  while (!files.empty()) {
    Pending& first = files.front();
    int error = 0;
    if (!host::system().rename(first.directory.get(), first.temporary, first.target, error))
      fatal(hosterror(Operation::close, error));
    host::system().forgetleftover(first.leftover);
    files.erase(files.begin());
  }
}

void discardreplacements() {
  for (const Pending& file : pending()) {
    int error = 0;
    host::system().unlink(file.directory.get(), file.temporary, error);
    host::system().forgetleftover(file.leftover);
  }
  pending().clear();
}

}  // namespace corvane
