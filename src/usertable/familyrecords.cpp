// A family's records written over the old ones, in order.
#include "familyrecords.h"

#include "familywriter.h"
#include "io/ascii.h"

namespace corvane::usertable {

std::string companionpath(host::FileSystem& files, const Family& family, const std::string& path) {
  return filebeside(files, path, family.companion.filename);
}

std::string filebeside(host::FileSystem& files, const std::string& path, std::string_view wanted) {
  if (wanted.empty()) return "";
  const size_t slash = path.rfind('/');
  // A bare name lies in the working directory, and for "/USERS.BBS" the part before the slash
  // would be empty, so the root is named outright.
  const std::string directory = slash == std::string::npos ? "."
                                : slash == 0               ? "/"
                                                           : path.substr(0, slash);
  int error = 0;
  host::OwnedFile directoryfile = files.opendirectory(host::kAtWorkingDirectory, directory, error);
  std::vector<std::string> names;
  if (!directoryfile || !directoryfile->list(names, error)) throw filefailure(directory, error);
  std::string found;
  // An exact match replaces another case found earlier and is not replaced by one listed later, so
  // the order of the listing matters only among inexact names.
  for (const std::string& name : names) {
    // The name as the family writes it, before another case of it.
    if (name == wanted || (found.empty() && asciiequalfold(name, wanted))) found = name;
  }
  if (found.empty()) return "";
  return slash == std::string::npos ? found : path.substr(0, slash + 1) + found;
}

FamilyRecords::FamilyRecords(const Family& family, RecordFiles file, RecordFiles companion)
    : family_(family), file_(file), companion_(companion) {}

uint64_t FamilyRecords::users() const {
  if (file_.old == nullptr) return 0;
  const uint64_t records = file_.old->records();
  const uint64_t lead = static_cast<uint64_t>(family_.firstrecord);
  // Compared first because the difference is unsigned: an empty file with one lead record would
  // otherwise wrap to a huge count.
  return records > lead ? records - lead : 0;
}

// The number only tells whether an old record exists; the bytes come from wherever the reader
// stands. Calls must therefore go up through the records without skipping one.
std::string FamilyRecords::oldornew(UserFileReader* old, uint64_t number, std::string fresh) {
  std::string bytes;
  if (old != nullptr && number <= old->records() && old->next(bytes)) return bytes;
  return fresh;
}

// Taking the lead records off the old reader also leaves it at user 1, which write and copyrest
// rely on.
void FamilyRecords::writelead() {
  if (leadwritten_) return;
  leadwritten_ = true;
  const std::string zeros(static_cast<size_t>(family_.recordlength), '\0');
  for (int record = 0; record < family_.firstrecord; ++record)
    file_.writer->addbytes(oldornew(file_.old, static_cast<uint64_t>(record) + 1, zeros));
}

std::string FamilyRecords::write(uint64_t number, const TableRow& row) {
  writelead();
  FamilyUser user;
  // Counted from 1 with the lead records: WWIV's user 3 is the file's fourth record. The companion
  // has no lead, so its place is the number itself.
  const uint64_t place = number + static_cast<uint64_t>(family_.firstrecord);
  const bool added = number > users();
  user.record = oldornew(file_.old, place, newrecord(family_, number));
  user.withcompanion = companion_.writer != nullptr;
  if (user.withcompanion)
    user.companion =
        oldornew(companion_.old, number,
                 std::string(static_cast<size_t>(family_.companion.recordlength), '\0'));
  // Read before writeuser changes the bytes, as the comparison below needs the former name.
  const std::string oldname = readuser(family_, user).text(kUserFields[kNameField]);
  std::string problems = writeuser(family_, row, user);
  // Neither writer has been given anything for this user yet, but the old readers have already
  // moved past it.
  if (!problems.empty()) return problems;
  namesmoved_ =
      namesmoved_ || added || readuser(family_, user).text(kUserFields[kNameField]) != oldname;
  file_.writer->addbytes(user.record);
  if (user.withcompanion) companion_.writer->addbytes(user.companion);
  return "";
}

// Continues from where the users' reading stopped, so old records beyond the table's last user are
// kept, then the trailing part-record.
void FamilyRecords::copyrest(const RecordFiles& files) {
  if (files.old == nullptr || files.writer == nullptr) return;
  std::string bytes;
  while (files.old->next(bytes)) files.writer->addbytes(bytes);
  if (files.old->rest() != 0) files.writer->addbytes(files.old->restbytes());
}

void FamilyRecords::finish() {
  // A file too short for its first record keeps its bytes as they are.
  if (file_.old == nullptr || file_.old->records() >= static_cast<uint64_t>(family_.firstrecord))
    writelead();
  copyrest(file_);
  copyrest(companion_);
}

}  // namespace corvane::usertable
