// Matching table lines with records: one line for each record, in order.
#include "recordorder.h"

#include <algorithm>
#include <utility>

namespace corvane::usertable {

namespace {

std::string recordtext(uint64_t number) { return "record " + std::to_string(number); }

std::string recordstext(uint64_t first, uint64_t last) {
  if (first == last) return recordtext(first);
  return "records " + std::to_string(first) + " to " + std::to_string(last);
}

}  // namespace

RecordOrder::RecordOrder(uint64_t oldrecords, uint64_t restbytes, std::string userfile)
    : oldrecords_(oldrecords), restbytes_(restbytes), userfile_(std::move(userfile)) {}

std::string RecordOrder::missing(uint64_t first, uint64_t last) const {
  bool one = first == last;
  return recordstext(first, last) + " of " + userfile_ + (one ? " has" : " have") +
         " no line: make keeps every record, so each needs its line (seclevel 0 empties a slot)";
}

uint64_t RecordOrder::place(const TableRow& row) {
  uint64_t number = row.record == 0 ? next_ : row.record;
  if (number + 1 == next_)
    throw TableError(row.line, recordtext(number) + " has a line already; each record has one");
  if (number < next_) {
    throw TableError(row.line, recordtext(number) + " comes after " + recordtext(next_ - 1) +
                                   ": the lines must be in record order");
  }
  if (number > next_ && next_ <= oldrecords_) {
    uint64_t passed = next_;
    next_ = number + 1;
    throw TableError(row.line, missing(passed, std::min(number - 1, oldrecords_)));
  }
  if (number > next_) {
    std::string made = userfile_.empty() ? "the file is made from the table alone"
                                         : userfile_ + " has " + std::to_string(oldrecords_) +
                                               (oldrecords_ == 1 ? " record" : " records");
    throw TableError(row.line, recordtext(number) + " does not exist: " + made +
                                   ", and a new record must be " + recordtext(next_));
  }
  if (number > oldrecords_ && restbytes_ > 0) {
    ++next_;
    throw TableError(row.line, recordtext(number) + " would be new, but " + userfile_ +
                                   " ends in " + std::to_string(restbytes_) +
                                   " bytes that are no whole record; make keeps them after " +
                                   recordtext(oldrecords_) + " and adds no record after them");
  }
  ++next_;
  return number;
}

void RecordOrder::finish(int line) const {
  if (next_ <= oldrecords_) throw TableError(line, missing(next_, oldrecords_));
}

}  // namespace corvane::usertable
