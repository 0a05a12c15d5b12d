// Replacing the user file: the target examined, the new file made beside it,
// and its putting in place in the order that survives a crash: write, sync,
// close, rename, sync of the directory.
#include "userfilewriter.h"

#include <cerrno>
#include <cstring>
#include <tuple>

#include "cli/quoting.h"
#include "host/filesystem.h"
#include "host/wholefile.h"

namespace corvane::usertable {

namespace {

// A name no board file has (a leading dot), with the process and a count
// to tell runs apart; the target's name is cut so the whole fits in a
// directory entry.
constexpr const char* kTemporaryMark = ".corvane-users-";
constexpr size_t kLongestNamePart = 200;
constexpr int kNameAttempts = 1000;

std::string temporaryname(const std::string& target, long process, int attempt) {
  return "." + target.substr(0, kLongestNamePart) + kTemporaryMark + std::to_string(process) + "-" +
         std::to_string(attempt);
}

// The directory part of a path ("." for none) and its last component.
void splitpath(const std::string& path, std::string& directory, std::string& name) {
  std::tie(directory, name) = host::splithostpath(path);
  if (directory.empty()) directory = ".";
}

std::string systemerror(int error) { return std::strerror(error); }

// The file a path names, links followed, seen from the entry too.
struct PathLook {
  bool found = false;
  bool danglinglink = false;
  host::FileInfo info;
  int error = 0;
};

PathLook look(host::FileSystem& files, const std::string& path) {
  PathLook seen;
  host::EntryInfo entry;
  seen.found = files.statpath(path, seen.info, entry, seen.error);
  seen.danglinglink = !seen.found && seen.error == ENOENT && entry.symlink;
  return seen;
}

void examineexisting(host::FileSystem& files, UserFileTarget& target, const host::FileInfo& info) {
  const std::string& path = target.path;
  target.exists = true;
  target.regular = info.regular;
  if (!info.regular) return;
  if (!info.ownerwritable) {
    throw failure(shown(path) +
                  ": the user file is read-only (its owner-write bit is clear), and make "
                  "leaves it as it is; chmod u+w makes it writable");
  }
  int error = 0;
  std::string real = files.realpath(path, error);
  if (real.empty() || !files.ownership(host::kAtWorkingDirectory, real, target.ownership, error))
    throw filefailure(path, error);
  splitpath(real, target.directory, target.name);
  if (info.links > 1) {
    target.warnings.push_back(
        shown(path) + ": warning: the file has " + std::to_string(info.links) +
        " names (hard links); this one gets the new file, the others keep the old records");
  }
}

}  // namespace

UserFileTarget examinetarget(host::FileSystem& files, const std::string& path,
                             const host::FileInfo& table) {
  UserFileTarget target;
  target.path = path;
  PathLook seen = look(files, path);
  if (seen.danglinglink) {
    throw failure(shown(path) +
                  ": a symbolic link to a file that does not exist; make "
                  "replaces the file a link leads to, so it needs one there");
  }
  if (!seen.found && seen.error != ENOENT) throw filefailure(path, seen.error);
  if (!seen.found) {
    splitpath(path, target.directory, target.name);
    if (target.name.empty()) throw filefailure(path, ENOENT);
    return target;
  }
  if (seen.info.directory) throw filefailure(path, EISDIR);
  if (seen.info.device == table.device && seen.info.inode == table.inode)
    throw failure(shown(path) +
                  " is the table's own file: make would write over the table it reads");
  examineexisting(files, target, seen.info);
  return target;
}

UserFileWriter::UserFileWriter(host::Host& host, UserFileTarget target)
    : host_(host), target_(std::move(target)) {
  try {
    if (target_.exists && !target_.regular) createstaging();
    else createbeside();
  } catch (const Failure&) {
    discard();
    throw;
  }
  out_.emplace(*file_, [this](int error) { return failed(error); });
}

UserFileWriter::~UserFileWriter() { discard(); }

void UserFileWriter::discard() {
  if (temporary_.empty() || inplace_) return;
  file_.reset();
  int ignored = 0;
  host_.files.unlink(directory_.get(), temporary_, ignored);
  host_.files.forgetleftover(leftover_);
  temporary_.clear();
}

void UserFileWriter::add(const UserRecord& record) {
  addbytes(std::string_view(reinterpret_cast<const char*>(record.bytes), kUserRecordLength));
}

void UserFileWriter::addbytes(std::string_view bytes) { out_->add(bytes); }

void UserFileWriter::commit() {
  out_->flush();
  if (temporary_.empty()) commitstaging();
  else commitbeside();
}

// The directory opened first, so that every later call is made in it, and
// the name noted for the signal handler before the file is made: a signal
// between the two would otherwise leave it behind.
void UserFileWriter::createbeside() {
  const std::string& directory = target_.directory;
  int error = 0;
  directory_ = host_.files.opendirectory(host::kAtWorkingDirectory, directory, error);
  if (!directory_ && (error == ENOENT || error == ENOTDIR)) throw filefailure(target_.path, error);
  if (!directory_) {
    throw failure(shown(target_.path) + ": cannot open its directory " + shown(directory) + ": " +
                  systemerror(error));
  }
  host_.surroundings.preparesignals();
  // A new file for an old one is its owner's alone until it has the old
  // file's owner and mode; one with no old file has its final mode at once.
  host::OpenMode creation{.access = host::Access::write, .create = true};
  if (target_.exists) creation.created = host::owneronly(target_.ownership.mode);
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string name = temporaryname(target_.name, host_.surroundings.processid(), attempt);
    int leftover = host_.files.noteleftover(directory_.get(), name);
    file_ = host_.files.openfile(directory_.get(), name, creation, error);
    if (file_) {
      temporary_ = name;
      leftover_ = leftover;
      break;
    }
    host_.files.forgetleftover(leftover);
    if (error != EEXIST) break;
  }
  if (!file_) {
    throw failure(shown(target_.path) + ": cannot make the new file beside it in " +
                  shown(directory) + ": " + systemerror(error));
  }
  if (target_.exists && !file_->takeownership(target_.ownership, error)) throw failed(error);
}

void UserFileWriter::createstaging() {
  int error = 0;
  file_ = host_.files.openstream("", host::Stream::temporary, error);
  if (!file_) throw failure("cannot make a temporary file for the records: " + systemerror(error));
}

void UserFileWriter::commitbeside() {
  int error = 0;
  if (!file_->sync(error) || !host::closefile(file_, error) ||
      !host_.files.rename(directory_.get(), temporary_, target_.name, error))
    throw failed(error);
  inplace_ = true;
  host_.files.forgetleftover(leftover_);
  // A file system that cannot sync a directory (EINVAL) has nothing more to
  // give, and that is no failure.
  if (!directory_->syncdirectory(error) && error != EINVAL) {
    throw failure(shown(target_.path) +
                  ": the new file is in place, but its directory could not be synced, so a "
                  "crash may yet lose it: " +
                  systemerror(error));
  }
}

// The gathered records copied to the device from the start.
void UserFileWriter::commitstaging() {
  int error = 0;
  host::OwnedFile device = host_.files.openstream(target_.path, host::Stream::write, error);
  if (!device) throw failed(error);
  std::string piece(kPiece, '\0');
  for (uint64_t offset = 0;;) {
    long count = file_->read(piece.data(), piece.size(), offset, error);
    if (count < 0) throw failure("the temporary file of the records: " + systemerror(error));
    if (count == 0) break;
    if (!host::writewholefile(*device, std::string_view(piece.data(), static_cast<size_t>(count)),
                              error))
      throw failed(error);
    offset += static_cast<uint64_t>(count);
  }
  if (!host::closefile(device, error)) throw failed(error);
}

// A failure before the rename leaves the old file as it was.
Failure UserFileWriter::failed(int error) const {
  std::string kept = target_.exists && target_.regular ? " (the old file is left as it was)" : "";
  return failure(shown(target_.path) + ": " + systemerror(error) + kept);
}

}  // namespace corvane::usertable
