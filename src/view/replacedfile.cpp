// The temporary file beside its target, over the host's open directories,
// exclusive creation and rename.
#include "view/replacedfile.h"

#include <cerrno>
#include <cstring>

#include "cli/quoting.h"
#include "host/filesystem.h"
#include "view/filefailure.h"

namespace corvane::view {

namespace {

constexpr int kNameAttempts = 100;
// Room for the mark and the numbers within the system's longest name.
constexpr size_t kLongestTargetPart = 200;

// A hidden name that says whose it is and what it stands for.
std::string temporaryname(const std::string& target, long process, int attempt) {
  return "." + target.substr(0, kLongestTargetPart) + ".corvane-view-" + std::to_string(process) +
         "-" + std::to_string(attempt);
}

}  // namespace

ReplacedFile::ReplacedFile(host::Host& host, const std::string& name)
    : host_(host), shownname_(shown(name)) {
  host::FileInfo info;
  host::EntryInfo entry;
  int error = 0;
  bool exists = host_.files.statpath(name, info, entry, error);
  if (!exists && error != ENOENT) failwith(shownname_, error);
  if (exists && !info.regular) {
    file_ = host_.files.openstream(name, host::Stream::write, error);
    if (!file_) failwith(shownname_, error);
    return;
  }
  int ignored = 0;
  std::string place = exists ? host_.files.realpath(name, ignored) : name;
  if (place.empty()) place = name;
  auto [directory, target] = host::splithostpath(place);
  target_ = target;
  if (directory.empty()) directory = ".";
  directory_ = host_.files.opendirectory(host::kAtWorkingDirectory, directory, error);
  if (!directory_) failwith(shownname_, error);
  opentemporary(exists);
}

// Writing the target must be allowed, as it was when the file was written in
// place; its mode goes over to the temporary file. The name is noted for the
// signal handler before the file is made, so that no signal leaves it behind.
void ReplacedFile::opentemporary(bool existed) {
  int error = 0;
  host::Ownership ownership;
  if (existed) {
    host::OwnedFile target = host_.files.openfile(
        directory_.get(), target_, {.access = host::Access::write, .create = false}, error);
    if (!target || !target->ownership(ownership, error)) failwith(shownname_, error);
  }
  host_.surroundings.preparesignals();
  // The owner's alone until it has the target's owner and mode.
  host::OpenMode creation{.access = host::Access::write, .create = true};
  if (existed) creation.created = host::owneronly(ownership.mode);
  for (int attempt = 0; attempt < kNameAttempts && !file_; ++attempt) {
    std::string name = temporaryname(target_, host_.surroundings.processid(), attempt);
    leftover_ = host_.files.noteleftover(directory_.get(), name);
    file_ = host_.files.openfile(directory_.get(), name, creation, error);
    if (file_) temporary_ = name;
    else host_.files.forgetleftover(leftover_);
    if (!file_ && error != EEXIST) failwith(shownname_, error);
  }
  if (!file_) failwith(shownname_, EEXIST);
  if (existed && !file_->takeownership(ownership, error)) failwith(shownname_, error);
}

ReplacedFile::~ReplacedFile() {
  if (temporary_.empty()) return;
  file_.reset();
  int error = 0;
  host_.files.unlink(directory_.get(), temporary_, error);
  host_.files.forgetleftover(leftover_);
}

void ReplacedFile::commit() {
  int error = 0;
  if (!host::closefile(file_, error)) failwith(shownname_, error);
  if (temporary_.empty()) return;
  if (!host_.files.rename(directory_.get(), temporary_, target_, error))
    failwith(shownname_, error);
  host_.files.forgetleftover(leftover_);
  temporary_.clear();
}

}  // namespace corvane::view
