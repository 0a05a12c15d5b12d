// dump: every whole record of the user file as a line of the users table,
// and a note of the bytes after the last whole record.
#include <cstring>

#include "tablefile.h"
#include "usercommands.h"
#include "usertable.h"

namespace corvane::usertable {

void dump(const std::vector<std::string>& operands) {
  std::vector<UserRecord> records;
  size_t rest = 0;
  {
    std::string bytes = readuserfile(operands[0]);
    records.resize(bytes.size() / kUserRecordLength);
    for (size_t i = 0; i < records.size(); ++i)
      std::memcpy(records[i].bytes, bytes.data() + i * kUserRecordLength, kUserRecordLength);
    rest = bytes.size() % kUserRecordLength;
  }
  std::string table = writetable(records);
  if (rest != 0) {
    table += "# " + std::to_string(rest) +
             " bytes after the last whole record are not a record and are not shown.\n";
  }
  writestandardoutput(table);
}

}  // namespace corvane::usertable
