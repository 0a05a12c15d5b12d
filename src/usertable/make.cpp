// make: the users table read a line at a time; nothing is written when a
// line is bad, and the user file is written in one go at the end.
#include "tablefile.h"
#include "usercommands.h"
#include "usertable.h"

namespace corvane::usertable {

void make(const std::vector<std::string>& operands) {
  const std::string& tablepath = operands[0];
  TableReader reader;
  std::string records;
  try {
    readtablefile(tablepath, reader);
    records = reader.finish();
  } catch (const TableError& error) {
    throw failure(tablepath + ":" + std::to_string(error.line) + ": " + error.what());
  }
  writeuserfile(operands[1], records);
}

}  // namespace corvane::usertable
