// A board family's user file as data: the file's name, its record size and
// place, and for each field of the model record the decoder that makes it
// from the family's bytes (where, how wide, how it is encoded, and the rule
// that turns the value into the model's). One file per family below fills
// one Family; familyrecord turns a family's record into a model record, so
// that every command walks the same records as for a VBBS userfile.dat.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "users/userrecord.h"

namespace corvane {

// How a field's bytes are stored.
enum class Encoding : uint8_t {
  kNone,  // the family does not keep the field
  kU8,    // little-endian integers of 1, 2 or 4 bytes
  kU16,
  kI16,
  kU32,
  kI32,
  kF32,      // an IEEE single
  kCText,    // text up to its first NUL, in width bytes
  kPascal,   // a length byte (capped at width), then the text
  kText,     // a text line's field as it stands
  kDecimal,  // a text line's field in decimal digits
  kHex,      // a text line's field in hexadecimal digits
};

// What is made of the value that the encoding gives.
enum class Rule : uint8_t {
  kAsIs,
  kLocationState,     // the text's last word when it is two letters, else blank
  kLettersState,      // the trimmed text when it is 2 or 3 letters, else the fallback
  kSecondsToMinutes,  // seconds, rounded down to whole minutes
  kMonthDayBytes,     // a byte of the month, then a byte of the day
  kCcyymmdd,          // eight digits
  kMmDdYy,            // month in characters 1-2, day in 4-5
  kUnixDate,          // seconds since 1970-01-01, the UTC date
  kJulianDay,         // a Julian Day Number
};

// Which file the bytes come from: the user file, or its companion (ProBoard's
// USERSPB.BBS beside USERS.BBS), record by record.
enum class Source : uint8_t { kRecord, kCompanion };

struct Decoder {
  int offset = 0;  // bytes from the record's start; a text line's field number
  int width = 0;   // the bytes of a text
  Encoding encoding = Encoding::kNone;
  Rule rule = Rule::kAsIs;
  Source source = Source::kRecord;

  constexpr bool kept() const { return encoding != Encoding::kNone; }
};

// A flag of the record: set when the value has any of the bits.
struct FlagTest {
  Decoder field;
  uint32_t bits = 0;
};

// One terminal type: the mode when the value has all of the bits. The first
// row that matches gives the mode; none gives 0.
struct VideoRow {
  Decoder field;
  uint32_t bits = 0;
  int16_t mode = 0;
};

struct FamilyFields {
  Decoder name;
  Decoder state;
  Decoder statefallback;             // kLettersState's, and when the companion is absent
  Decoder birth;                     // month and day together
  std::span<const int64_t> nobirth;  // stored values that mean no date
  Decoder level;
  std::span<const FlagTest> levelzero;  // deleted or inactive: level 0
  Decoder minutes;
  std::span<const VideoRow> video;  // empty: the family keeps no terminal type
  Decoder credits;
  Decoder debit;  // subtracted from the credits when kept
};

// How the records are laid out: binary fields at byte offsets, or a line of
// TAB-separated fields, each decoder's offset naming its field.
enum class RecordForm : uint8_t { kBinary, kTabLine };

struct Companion {
  std::string_view filename;  // "" for none
  int recordlength = 0;
};

struct Family {
  std::string_view name;      // as --board takes it
  std::string_view filename;  // the DOS name after bbspath
  int recordlength;
  int firstrecord;  // whole records before user 1's (record 0 unused)
  RecordForm form;
  Companion companion;
  FamilyFields fields;
  std::string_view codes;  // the board's own colour-code set, as --codes names it
};

// The largest record any family has, and the walk's buffers: a record, the
// LF after it and the rest of a chunk of 16 bytes.
constexpr int kLargestFamilyRecord = 1536;
constexpr int kFamilyBuffer = kLargestFamilyRecord + 16;

// Whether the family keeps the model field; a companion's field counts only
// when the companion file is open.
bool keepsfield(const Family& family, UserFieldIndex field, bool withcompanion);

// A set of the model's fields, a bit per UserFieldIndex.
constexpr uint32_t fieldbit(UserFieldIndex field) { return uint32_t{1} << field; }
constexpr uint32_t kAllUserFields = (uint32_t{1} << kUserFieldCount) - 1;

// Fills the fields of the model record in the set from the family's record
// (and its companion's, nullptr when absent); the others are left as they
// are. A TAB line's record is followed by an LF, which ends the scan of a
// line that has none of its own, and by 15 bytes more that the scan may
// read sixteen at a time (kFamilyBuffer holds them).
void decodeuser(const Family& family, const unsigned char* record, const unsigned char* companion,
                UserRecord& model, uint32_t fields = kAllUserFields);

}  // namespace corvane
