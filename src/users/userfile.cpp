// Opening, counting, reading and walking the user file.
#include "users/userfile.h"

#include <optional>
#include <string>

#include "io/channel_numbers.h"
#include "io/channels.h"
#include "io/recordfile.h"
#include "page/storesingle.h"

namespace corvane {

namespace {

constexpr std::string_view kUserFileName = "userfile.dat";

// What the run learnt when it opened the user file; neither changes after.
struct OpenedUserFile {
  const Family* family = nullptr;
  bool companion = false;        // the family's companion file is open
  uint32_t companionfields = 0;  // the fields the companion gives
  std::string bbspath;
  float wholerecords = 0;
  UserAccess access = UserAccess::readwrite;  // asked for, set before the open
  UserFileOpening opening{kUserFileName};     // set before each open
};

OpenedUserFile userfile;

uint32_t walkfields = kAllUserFields;

// The fields whose decoders read the companion file.
uint32_t fromcompanion(const FamilyFields& fields) {
  uint32_t set = 0;
  if (fields.state.source == Source::kCompanion) set |= fieldbit(kStateField);
  if (fields.minutes.source == Source::kCompanion) set |= fieldbit(kTimeOnlineField);
  return set;
}

}  // namespace

WalkFields::WalkFields(uint32_t fields) { walkfields = fields == 0 ? kAllUserFields : fields; }
WalkFields::~WalkFields() { walkfields = kAllUserFields; }

void chooseboard(const Family* family) { userfile.family = family; }

const Family* boardfamily() { return userfile.family; }

// The user file's name after bbspath.
std::string_view userfilebase() {
  return userfile.family != nullptr ? userfile.family->filename : kUserFileName;
}

std::string userfilename(std::string_view bbspath) {
  return std::string(bbspath) + std::string(userfilebase());
}

UserFileOpening userfileopening() { return userfile.opening; }

std::string datadirectoryname(std::string_view bbspath) {
  return std::string(bbspath) + std::string(kUserFileName);
}

uint64_t usersinfile(uint64_t size) {
  if (userfile.family == nullptr) return size / kUserRecordLength;
  const uint64_t records = size / static_cast<uint64_t>(userfile.family->recordlength);
  const uint64_t unused = static_cast<uint64_t>(userfile.family->firstrecord);
  return records > unused ? records - unused : 0;
}

// A family's file and its companion, for reading only.
void openfamilyfiles(host::Host& host, const Family& family, std::string_view bbspath,
                     Where where) {
  openrecordfileforreading(host, kUserFileChannel, userfilename(bbspath), family.recordlength,
                           where);
  userfile.companionfields = fromcompanion(family.fields);
  if (family.companion.filename.empty()) return;
  userfile.opening = {family.companion.filename, true};
  userfile.companion = openrecordfileifpresent(
      host, kCompanionChannel, std::string(bbspath) + std::string(family.companion.filename),
      family.companion.recordlength, where);
  userfile.opening = {family.filename, false};
}

void openuserfile(host::Host& host, std::string_view bbspath, UserAccess access, Where where) {
  userfile.access = access;
  userfile.companion = false;
  userfile.opening = {userfilebase(), false};
  if (userfile.family != nullptr) openfamilyfiles(host, *userfile.family, bbspath, where);
  else if (access == UserAccess::read)
    openrecordfileforreading(host, kUserFileChannel, userfilename(bbspath), kUserRecordLength,
                             where);
  else openrecordfile(host, kUserFileChannel, userfilename(bbspath), kUserRecordLength, where);
  uint64_t length = filelength(kUserFileChannel, where);
  userfile.bbspath = bbspath;
  userfile.wholerecords = storesingle(static_cast<double>(usersinfile(length)), where);
}

const std::string& bbspath() { return userfile.bbspath; }

float recordcount() { return userfile.wholerecords; }

UserAccess useraccess() { return userfile.access; }

bool keepsfield(UserFieldIndex field) {
  return userfile.family == nullptr || keepsfield(*userfile.family, field, userfile.companion);
}

namespace {

// The raw records of one user: the family's, the LF after it, and its
// companion's.
struct FamilyBuffers {
  explicit FamilyBuffers(const Family& family) { record[family.recordlength] = '\n'; }
  unsigned char record[kFamilyBuffer] = {};
  unsigned char companion[kFamilyBuffer] = {};
};

}  // namespace

// A user beyond the whole records stands for a model record beyond the end
// of a userfile.dat, which reads as zero bytes.
void readfamilyuser(int64_t n, UserRecord& record, Where where) {
  const Family& family = *userfile.family;
  FamilyBuffers buffers(family);
  readrecord(kUserFileChannel, n + family.firstrecord, buffers.record, family.recordlength, where);
  if (userfile.companion)
    readrecord(kCompanionChannel, n, buffers.companion, family.companion.recordlength, where);
  if (static_cast<double>(n) > recordcount()) record = UserRecord{};
  else decodeuser(family, buffers.record, userfile.companion ? buffers.companion : nullptr, record);
}

// As the VBBS walk: the count fixed at opening, the range checked once, a
// number beyond the valid ones stopping the walk with "Bad record number".
void walkfamilyusers(int64_t first, const void* visitor, FamilyVisit visit, Where where) {
  const double last = recordcount();
  if (static_cast<double>(first) > last) return;
  const Family& family = *userfile.family;
  const RecordReader users(kUserFileChannel, family.recordlength, where);
  const uint32_t fields = walkfields;
  std::optional<RecordReader> companion;
  if (userfile.companion && (fields & userfile.companionfields) != 0)
    companion.emplace(kCompanionChannel, family.companion.recordlength, where);
  const int64_t valid = users.lastvalid() - family.firstrecord;
  const int64_t through = last < static_cast<double>(valid) ? static_cast<int64_t>(last) : valid;
  FamilyBuffers buffers(family);
  const unsigned char* companionbytes = companion ? buffers.companion : nullptr;
  UserRecord record;
  for (int64_t n = first; n <= through; ++n) {
    users.readvalid(n + family.firstrecord, buffers.record);
    if (companion) companion->read(n, buffers.companion);
    decodeuser(family, buffers.record, companionbytes, record, fields);
    visit(visitor, n, record);
  }
  if (last > static_cast<double>(through))
    users.read(through + family.firstrecord + 1, buffers.record);
}

}  // namespace corvane
