// The lines of a users table matched with the records of the user file they
// replace: each line is the next record, and a table keeps every record of
// the old file; new records follow its last one.
#pragma once

#include <cstdint>
#include <string>

#include "usertable.h"

namespace corvane::usertable {

class RecordOrder {
 public:
  // The old file's whole records and the bytes after them; `userfile` as
  // messages show it, "" when the file is made from the table alone.
  RecordOrder(uint64_t oldrecords, uint64_t restbytes, std::string userfile);

  // The number of the record the row stands for: its record number, or for
  // a table without numbers the next one. Throws TableError for a record
  // that does not exist, one out of order, one given twice, records passed
  // over, and a new record after bytes that are no whole record.
  uint64_t place(const TableRow& row);
  // A line that could not be read, taken for the next record's.
  void pass() { ++next_; }
  // After the last line: throws TableError when records of the old file
  // have no line.
  void finish(int line) const;
  // Whether the table adds records to the old ones.
  bool appends() const { return next_ > oldrecords_ + 1; }

 private:
  std::string missing(uint64_t first, uint64_t last) const;

  uint64_t oldrecords_;
  uint64_t restbytes_;
  std::string userfile_;
  uint64_t next_ = 1;
};

}  // namespace corvane::usertable
