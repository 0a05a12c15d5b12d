// make: the users table read a line at a time and each record written as
// soon as its line is read, over the old record of the same number, read
// at the same time; the new user file takes the old one's place only when
// the whole table was good, so a bad line, a failed write or a signal
// leaves the old file as it was.
#include <algorithm>
#include <optional>

#include "cli/optionparser.h"
#include "cli/programs.h"
#include "cli/quoting.h"
#include "familynote.h"
#include "familyrecords.h"
#include "makereport.h"
#include "nameindex.h"
#include "otherfamily.h"
#include "recordorder.h"
#include "tablefile.h"
#include "usercommands.h"
#include "userfilewriter.h"
#include "usertable.h"

namespace corvane::usertable {

namespace {

// The fields a line gives, laid over a record.
void applyfields(const UserRecord& fields, UserRecord& record) {
  for (const UserField& field : kUserFields) {
    std::copy_n(fields.bytes + field.offset, field.width, record.bytes + field.offset);
  }
}

// The --board option of a command to paste, "" for VBBS's file.
std::string boardoption(const UsersOptions& options) {
  return options.board ? " --board=" + std::string(options.board->name) : "";
}

// The command that reads the same table as UTF-8, for a hint to paste.
std::string utf8command(const UsersOptions& options, const std::vector<std::string>& operands) {
  return std::string("corvane-users make --utf8") + (options.fresh ? " --new" : "") +
         boardoption(options) + " -- " + shellword(operands[0]) + " " + shellword(operands[1]);
}

// The warning for a value given in a column the family does not keep.
std::string notkept(const Family& family, UserFieldIndex field) {
  std::string text = std::string(family.name) + "'s user file keeps no " + kUserFields[field].name +
                     ", so the value is not written (" + std::string(kAbsentCell) +
                     " stands for none)";
  if (keepsfield(family, field, true))
    text += "; " + std::string(family.companion.filename) + " beside it would keep it";
  return text;
}

class Maker : public TableListener {
 public:
  // `family` writes a board family's records, nullptr VBBS's.
  Maker(const UsersOptions& options, const std::vector<std::string>& operands, UserFileReader* old,
        UserFileWriter& writer, MakeReport& report, FamilyRecords* family)
      : options_(options),
        operands_(operands),
        old_(old),
        writer_(writer),
        report_(report),
        family_(family),
        order_(family ? family->users()
               : old  ? old->records()
                      : 0,
               old ? old->rest() : 0, old ? shown(operands[1]) : "") {}

  void header(int line, bool numbered) override {
    if (numbered || old_ == nullptr) return;
    // A family's records before user 1 are no user's.
    if ((family_ != nullptr ? family_->users() : old_->records()) + old_->rest() == 0) return;
    const std::string& userfile = operands_[1];
    throw TableError(line,
                     "the table has no record column, so its lines cannot be matched with "
                     "the records of " +
                         shown(userfile) +
                         ", which make keeps; dump the file for a table with one (" +
                         "corvane-users dump" + boardoption(options_) + " -- " +
                         shellword(userfile) + "), or give --new to make it from the table alone");
  }

  void row(const TableRow& row) override {
    uint64_t number = 0;
    try {
      number = order_.place(row);
    } catch (const TableError& error) {
      report_.bad(error.line, error.what());
    }
    if (report_.failed()) return;
    if (family_ != nullptr) return familyrow(row, number);
    UserRecord record;
    if (old_ != nullptr && number <= old_->records()) old_->next(record);
    applyfields(row.fields, record);
    writer_.add(record);
  }

  // The note of the family a dump came from: over another family's
  // records (or VBBS's), its lines would give users' fields to others.
  void comment(int line, std::string_view text) override {
    const std::string_view noted = notedfamily(text);
    const Family* board = options_.board;
    if (old_ == nullptr || old_->records() + old_->rest() == 0 || noted.empty() ||
        noted == (board ? board->name : "vbbs"))
      return;
    throw TableError(line, "the table was dumped from a " + std::string(noted) +
                               " board's user file, and its lines would be laid over the "
                               "records of " +
                               shown(operands_[1]) + ", " + familyfiletext(board) +
                               "; give --board=" + std::string(noted) +
                               " for the board it came from, or --new to make the file from "
                               "the table alone");
  }

  void warning(int line, const std::string& warning) override { report_.warn(line, warning); }
  // A line that cannot be read is taken for the next record's, so that the
  // lines after it are matched as they would be.
  void badline(int line, const std::string& problem) override {
    report_.bad(line, problem);
    order_.pass();
  }

  void utf8text(int line, const std::string& field) override {
    report_.warn(line, field +
                           " holds UTF-8, written byte for byte as code page 437; to "
                           "convert a table written in UTF-8, make it with: " +
                           utf8command(options_, operands_));
  }

  // After the last line: the bytes after the old file's last whole record
  // kept after the last record.
  void finish(int line) {
    order_.finish(line);
    if (report_.failed()) return;
    if (family_ != nullptr) return family_->finish();
    if (old_ == nullptr || old_->rest() == 0) return;
    writer_.addbytes(old_->restbytes());
  }

 private:
  void familyrow(const TableRow& row, uint64_t number) {
    const Family& family = *options_.board;
    for (int field = 0; field < kUserFieldCount; ++field) {
      const auto index = static_cast<UserFieldIndex>(field);
      if ((row.absent & fieldbit(index)) == 0 && !family_->keeps(index))
        report_.warn(row.line, notkept(family, index));
    }
    std::string problems = family_->write(number, row);
    if (!problems.empty()) report_.bad(row.line, problems);
  }

  const UsersOptions& options_;
  const std::vector<std::string>& operands_;
  UserFileReader* old_;
  UserFileWriter& writer_;
  MakeReport& report_;
  FamilyRecords* family_;
  RecordOrder order_;
};

// The companion file beside a family's user file, when it is there and
// is not the user file itself.
std::optional<UserFileTarget> companionbeside(host::Host& host, const Family& family,
                                              const UserFileTarget& target,
                                              const host::FileInfo& table) {
  const std::string path = companionpath(host.files, family, target.path);
  if (path.empty()) return std::nullopt;
  UserFileTarget companion = examinetarget(host.files, path, table);
  if (companion.directory == target.directory && companion.name == target.name) return std::nullopt;
  for (const std::string& warning : companion.warnings)
    reportfailure(kCorvaneUsers, warning, host.console);
  return companion;
}

// What make writes a family's records with: the companion's old file and
// its new one when the companion is there, and the records over them all.
struct FamilyMaking {
  void open(host::Host& host, const Family& family, const UsersOptions& options,
            UserFileReader* old, UserFileWriter& writer,
            std::optional<UserFileTarget>& companiontarget) {
    if (companiontarget) {
      if (companiontarget->exists && companiontarget->regular && !options.fresh)
        oldcompanion.emplace(host.files, companiontarget->path, family.companion.recordlength);
      companion.emplace(host, std::move(*companiontarget));
    }
    records.emplace(
        family, RecordFiles{old, &writer},
        RecordFiles{oldcompanion ? &*oldcompanion : nullptr, companion ? &*companion : nullptr});
  }

  std::optional<UserFileReader> oldcompanion;
  std::optional<UserFileWriter> companion;
  std::optional<FamilyRecords> records;
};

}  // namespace

void make(host::Host& host, const UsersOptions& options, const std::vector<std::string>& operands) {
  const std::string& tablepath = operands[0];
  host::OwnedFile table = opentable(host.files, tablepath);
  host::FileInfo tableinfo;
  int error = 0;
  if (!table->stat(tableinfo, error)) throw filefailure(tablepath, error);
  UserFileTarget target = examinetarget(host.files, operands[1], tableinfo);
  for (const std::string& warning : target.warnings)
    reportfailure(kCorvaneUsers, warning, host.console);
  const Family* board = options.board;
  // Records of one layout written over another family's file would wreck it.
  OtherFamily other = otherfamily(host.files, operands[1], board);
  if (other.family != nullptr)
    throw failure(other.told +
                  ": make would write it in another layout, so it is left as it was; " +
                  "give --board=" + std::string(other.family->name));
  std::optional<UserFileReader> old;
  if (target.exists && target.regular && !options.fresh)
    old.emplace(host.files, target.path, board ? board->recordlength : kUserRecordLength);
  std::optional<UserFileTarget> companiontarget;
  if (board != nullptr) companiontarget = companionbeside(host, *board, target, tableinfo);
  UserFileWriter writer(host, std::move(target));
  FamilyMaking family;
  if (board != nullptr)
    family.open(host, *board, options, old ? &*old : nullptr, writer, companiontarget);
  MakeReport report(host.console, tablepath);
  Maker maker(options, operands, old ? &*old : nullptr, writer, report,
              family.records ? &*family.records : nullptr);
  TableReader reader(maker, options.code, board != nullptr);
  try {
    readtable(*table, tablepath, reader);
    reader.finish();
    maker.finish(reader.linesread());
  } catch (const TableError& bad) {
    report.bad(bad.line, bad.what());
  }
  report.finish();
  if (family.companion) family.companion->commit();
  writer.commit();
  if (family.records && family.records->namesmoved()) {
    const std::string warning = staleindexwarning(host.files, *board, operands[1]);
    if (!warning.empty()) reportfailure(kCorvaneUsers, warning, host.console);
  }
}

}  // namespace corvane::usertable
