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
#include "makereport.h"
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

// The command that reads the same table as UTF-8, for a hint to paste.
std::string utf8command(const UsersOptions& options, const std::vector<std::string>& operands) {
  return std::string("corvane-users make --utf8") + (options.fresh ? " --new" : "") + " -- " +
         shellword(operands[0]) + " " + shellword(operands[1]);
}

class Maker : public TableListener {
 public:
  Maker(const UsersOptions& options, const std::vector<std::string>& operands, UserFileReader* old,
        UserFileWriter& writer, MakeReport& report)
      : options_(options),
        operands_(operands),
        old_(old),
        writer_(writer),
        report_(report),
        order_(old ? old->records() : 0, old ? old->rest() : 0, old ? shown(operands[1]) : "") {}

  void header(int line, bool numbered) override {
    if (numbered || old_ == nullptr || old_->records() + old_->rest() == 0) return;
    const std::string& userfile = operands_[1];
    throw TableError(line,
                     "the table has no record column, so its lines cannot be matched with "
                     "the records of " +
                         shown(userfile) +
                         ", which make keeps; dump the file for a table with one (" +
                         "corvane-users dump -- " + shellword(userfile) +
                         "), or give --new to make it from the table alone");
  }

  void row(const TableRow& row) override {
    uint64_t number = 0;
    try {
      number = order_.place(row);
    } catch (const TableError& error) {
      report_.bad(error.line, error.what());
    }
    if (report_.failed()) return;
    UserRecord record;
    if (old_ != nullptr && number <= old_->records()) old_->next(record);
    applyfields(row.fields, record);
    writer_.add(record);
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
    if (report_.failed() || old_ == nullptr || old_->rest() == 0) return;
    writer_.addbytes(old_->restbytes());
  }

 private:
  const UsersOptions& options_;
  const std::vector<std::string>& operands_;
  UserFileReader* old_;
  UserFileWriter& writer_;
  MakeReport& report_;
  RecordOrder order_;
};

}  // namespace

void make(const UsersOptions& options, const std::vector<std::string>& operands) {
  const std::string& tablepath = operands[0];
  host::Descriptor table = opentable(tablepath);
  host::FileInfo tableinfo;
  int error = 0;
  if (!host::system().stat(table.get(), "", tableinfo, error)) throw filefailure(tablepath, error);
  UserFileTarget target = examinetarget(operands[1], tableinfo);
  for (const std::string& warning : target.warnings) reportfailure(kCorvaneUsers, warning);
  std::optional<UserFileReader> old;
  if (target.exists && target.regular && !options.fresh) old.emplace(target.path);
  UserFileWriter writer(std::move(target));
  MakeReport report(tablepath);
  Maker maker(options, operands, old ? &*old : nullptr, writer, report);
  TableReader reader(maker, options.code);
  try {
    readtable(table.get(), tablepath, reader);
    reader.finish();
    maker.finish(reader.linesread());
  } catch (const TableError& bad) {
    report.bad(bad.line, bad.what());
  }
  report.finish();
  writer.commit();
}

}  // namespace corvane::usertable
