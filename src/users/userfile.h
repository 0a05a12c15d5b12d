// The board's user file, userfile.dat: opened once on its channel before the
// bulletin, its record count fixed at opening, read record by record. Every
// statistics command goes through the one walk below. With a board family
// chosen (--board), the family's own file is read instead, for reading
// alone: its user k is made model record k as the walk reads it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "io/channel_numbers.h"
#include "io/fatal.h"
#include "io/recordfile.h"
#include "users/family.h"
#include "users/userrecord.h"

namespace corvane {

// The board family whose user file the run reads: nullptr (the default) for
// VBBS's userfile.dat. Chosen before the file is named or opened.
void chooseboard(const Family* family);
const Family* boardfamily();

// The user file's name for a bbspath: bbspath followed directly by
// "userfile.dat", or by the family's file name.
std::string userfilename(std::string_view bbspath);

// The file of the user file whose opening was last begun, for the
// explanation of a failed open: its name after bbspath (userfile.dat, the
// family's file, or the family's companion) and whether it is the companion.
struct UserFileOpening {
  std::string_view filename;
  bool companion = false;
};
UserFileOpening userfileopening();

// A name in the board's data directory, whatever the family: bbspath
// followed by "userfile.dat". Its directory holds the mail lists.
std::string datadirectoryname(std::string_view bbspath);

// How the user file is opened: for reading and writing as the DOS program
// opened it (created empty when missing), or for reading only, which a job
// whose user or mount may only read it can do (a missing file then stops the
// run, "File not found").
enum class UserAccess { readwrite, read };

// Opens the user file of the bbspath as a record file of 1048-byte records
// and fixes recordcount. A family's file is always opened for reading only
// (missing, it is "File not found"), with its companion file on its own
// channel when there is one.
void openuserfile(host::Host& host, std::string_view bbspath,
                  UserAccess access = UserAccess::readwrite, Where where = Where::current());

// Whether the run's user file keeps the model field: always for VBBS.
bool keepsfield(UserFieldIndex field);

// The users of a user file of the given size, as recordcount counts them:
// its whole records after those that are no user's.
uint64_t usersinfile(uint64_t size);

// The bbspath the user file was opened with: the board's data directory as
// the script names it, the prefix of the mail list's name too.
const std::string& bbspath();

// How the user file was asked to be opened, also when the open failed.
UserAccess useraccess();

// Whole records in the file when it was opened: its length divided by 1048,
// rounded down, held as a single. A trailing part-record is not counted.
float recordcount();

// The model fields the walks read from now on, for a family's walk to decode
// only those (and read the companion only for its own), while the guard
// lives; every field otherwise. The command table says which each command
// reads.
class WalkFields {
 public:
  explicit WalkFields(uint32_t fields);
  ~WalkFields();
  WalkFields(const WalkFields&) = delete;
  WalkFields& operator=(const WalkFields&) = delete;
};

// Reads a family's user n (from 1) into the model record.
void readfamilyuser(int64_t n, UserRecord& record, Where where);

// Reads record n (from 1) into the caller's buffer; what lies beyond the end
// of the file reads as zero bytes.
inline void readuser(int64_t n, UserRecord& record, Where where = Where::current()) {
  if (boardfamily() != nullptr) return readfamilyuser(n, record, where);
  readrecord(kUserFileChannel, n, record.bytes, kUserRecordLength, where);
}

// A family's walk: each user's record (and its companion's) read with one
// positioned transfer, made a model record and handed to the visit.
using FamilyVisit = void (*)(const void* visitor, int64_t recordnumber, const UserRecord& record);
void walkfamilyusers(int64_t first, const void* visitor, FamilyVisit visit, Where where);

// The walk every statistics command uses: records first, first + 1, ... while
// the record number is not above recordcount. The number is an exact whole
// number, so the walk ends for any file size; one buffer serves the walk. A
// record beyond the valid numbers (past the first 4 GiB) stops the walk
// there with "Bad record number", the records before it visited.
constexpr int64_t kFirstUserRecord = 1;
constexpr int64_t kFirstMailListRecord = 2;

// visit(recordnumber, record) is called for each record; a template, so that
// the command's work on a record is compiled into its walk. The user file's
// channel is looked up once, at the first record; a walk over no record
// looks at nothing.
template <typename Visitor>
void walkusers(int64_t first, const Visitor& visit, Where where = Where::current()) {
  if (boardfamily() != nullptr) [[unlikely]] {
    walkfamilyusers(
        first, &visit,
        [](const void* visitor, int64_t n, const UserRecord& record) {
          (*static_cast<const Visitor*>(visitor))(n, record);
        },
        where);
    return;
  }
  const double last = recordcount();  // fixed when the file was opened
  if (static_cast<double>(first) > last) return;
  const RecordReader users(kUserFileChannel, kUserRecordLength, where);
  const int64_t valid = users.lastvalid();
  const int64_t through = last < static_cast<double>(valid) ? static_cast<int64_t>(last) : valid;
  UserRecord record;
  for (int64_t n = first; n <= through; ++n) {
    users.readvalid(n, record.bytes);
    visit(n, record);
  }
  if (last > static_cast<double>(through)) users.read(through + 1, record.bytes);
}

}  // namespace corvane
