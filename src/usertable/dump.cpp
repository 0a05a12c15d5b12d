// dump: every whole record of the user file as a numbered line of the users table,
// and a note of the bytes after the last whole record. The file is read
// twice, a record at a time: once to measure the columns, once to write the
// lines, so that memory stays the same whatever the file's size. Only a
// regular file is read: a device or a FIFO could give records for ever. A
// board family's users are read through the family's reader, its companion
// file's records with them, and a field the family does not keep is shown
// as kAbsentCell.
#include <optional>

#include "cli/optionparser.h"
#include "cli/programs.h"
#include "familynote.h"
#include "familyrecords.h"
#include "familyuser.h"
#include "otherfamily.h"
#include "tablefile.h"
#include "usercommands.h"
#include "usertable.h"

namespace corvane::usertable {

namespace {

constexpr int kStandardOutput = 1;

// A board family's user file, with its companion when it is there, read a
// user at a time as the model's fields.
class FamilyFile {
 public:
  FamilyFile(host::FileSystem& files, const Family& family, const std::string& path)
      : family_(family), file_(files, path, family.recordlength) {
    const std::string companion = companionpath(files, family, path);
    if (!companion.empty()) companion_.emplace(files, companion, family.companion.recordlength);
    restart();
  }

  // False after the last user; `absent` gets the fields not kept.
  bool next(UserRecord& record, uint32_t& absent) {
    FamilyUser user;
    if (!file_.next(user.record)) return false;
    user.withcompanion = companion_ && companion_->next(user.companion);
    record = readuser(family_, user);
    absent = kAllUserFields & ~keptfields(family_, user.withcompanion);
    return true;
  }

  void restart() {
    file_.restart();
    if (companion_) companion_->restart();
    std::string lead;
    for (int record = 0; record < family_.firstrecord; ++record) file_.next(lead);
  }

  // The bytes after the last whole record, records before user 1 counted
  // when the file is too short to hold them.
  uint64_t rest() const {
    return file_.records() < static_cast<uint64_t>(family_.firstrecord)
               ? file_.records() * static_cast<uint64_t>(family_.recordlength) + file_.rest()
               : file_.rest();
  }

  // The comment lines that say which file and fields the table shows.
  std::string notes() const {
    std::string text = familynote(family_.name) + " " + std::string(kAbsentCell) +
                       " marks a field it does not keep.\n";
    text +=
        "# Its videomode as corvane counts it: 0 plain text, 1 ANSI without colour,\n"
        "# 2 ANSI with colour (or Avatar), 3 RIP.\n";
    if (family_.firstrecord > 0)
      text += "# Its record 0 is no user, and is not shown; make keeps it.\n";
    if (!family_.companion.filename.empty())
      text += companion_ ? "# " + std::string(family_.companion.filename) +
                               " beside it is read (and written by make) with it.\n"
                         : "# No " + std::string(family_.companion.filename) +
                               " is beside it, so the minutes online are not kept.\n";
    return text;
  }

 private:
  const Family& family_;
  UserFileReader file_;
  std::optional<UserFileReader> companion_;
};

// VBBS's userfile.dat, read a record at a time: every field kept.
class VbbsFile {
 public:
  VbbsFile(host::FileSystem& files, const std::string& path) : file_(files, path) {}
  bool next(UserRecord& record, uint32_t& absent) {
    absent = 0;
    return file_.next(record);
  }
  void restart() { file_.restart(); }
  uint64_t rest() const { return file_.rest(); }
  std::string notes() const { return ""; }

 private:
  UserFileReader file_;
};

// Standard output, as a file of the host's to write the table to.
host::OwnedFile standardoutput(host::FileSystem& files) {
  int error = 0;
  host::OwnedFile output = files.openstandard(kStandardOutput, error);
  if (!output) throw filefailure("standard output", error);
  return output;
}

template <class File>
void dumpfile(host::FileSystem& files, File& file, TextCode code) {
  TableLayout layout(code);
  UserRecord record;
  uint32_t absent = 0;
  for (uint64_t number = 1; file.next(record, absent); ++number)
    layout.measure(number, record, absent);
  file.restart();
  host::OwnedFile output = standardoutput(files);
  OutputBuffer out(*output, [](int error) { return filefailure("standard output", error); });
  out.add(layout.head(file.notes()));
  for (uint64_t number = 1; file.next(record, absent); ++number)
    out.add(layout.line(number, record, absent));
  if (file.rest() != 0) {
    out.add("# " + std::to_string(file.rest()) +
            " bytes after the last whole record are not a record and are not shown;"
            " make keeps them.\n");
  }
  out.flush();
}

}  // namespace

void dump(host::Host& host, const UsersOptions& options, const std::vector<std::string>& operands) {
  OtherFamily other = otherfamily(host.files, operands[0], options.board);
  if (other.family != nullptr)
    reportfailure(kCorvaneUsers,
                  "warning: " + other.told + ", so its fields are misread; dump it with --board=" +
                      std::string(other.family->name),
                  host.console);
  if (options.board != nullptr) {
    FamilyFile file(host.files, *options.board, operands[0]);
    return dumpfile(host.files, file, options.code);
  }
  VbbsFile file(host.files, operands[0]);
  dumpfile(host.files, file, options.code);
}

}  // namespace corvane::usertable
