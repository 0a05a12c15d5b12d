// Opening, counting, reading and walking the user file.
#include "users/userfile.h"

#include <string>

#include "io/channel_numbers.h"
#include "io/recordfile.h"
#include "page/storesingle.h"

namespace corvane {

namespace {

constexpr std::string_view kUserFileName = "userfile.dat";

// What the run learnt when it opened the user file; neither changes after.
struct OpenedUserFile {
  std::string bbspath;
  float wholerecords = 0;
};

OpenedUserFile userfile;

}  // namespace

std::string userfilename(std::string_view bbspath) {
  return std::string(bbspath) + std::string(kUserFileName);
}

void openuserfile(std::string_view bbspath, UserAccess access, Where where) {
  if (access == UserAccess::read)
    openrecordfileforreading(kUserFileChannel, userfilename(bbspath), kUserRecordLength, where);
  else openrecordfile(kUserFileChannel, userfilename(bbspath), kUserRecordLength, where);
  uint64_t length = filelength(kUserFileChannel, where);
  userfile.bbspath = bbspath;
  userfile.wholerecords = storesingle(static_cast<double>(length / kUserRecordLength), where);
}

const std::string& bbspath() { return userfile.bbspath; }

float recordcount() { return userfile.wholerecords; }

}  // namespace corvane
