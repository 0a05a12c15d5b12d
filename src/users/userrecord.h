// One slot of the board's user file: 1048 bytes, of which Corvane reads only
// the fields in kUserFields. Numbers are little-endian and signed; texts are
// taken as all their bytes. Every other byte belongs to the host.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

constexpr int kUserRecordLength = 1048;

enum class FieldType { kText, kInteger };

struct UserField {
  const char* name;  // the field's name, also the column name of a users table
  int offset;        // from the start of the record
  int width;         // in bytes; an integer is 2 or 4 bytes wide
  FieldType type;
};

// Positions of the fields in kUserFields.
enum UserFieldIndex {
  kNameField,
  kStateField,
  kBirthMonthField,
  kBirthDayField,
  kSecLevelField,
  kTimeOnlineField,
  kVideoModeField,
  kCreditsField,
  kUserFieldCount,
};

// The layout of the fields Corvane reads, in record order.
inline constexpr UserField kUserFields[kUserFieldCount] = {
    {"name", 0, 40, FieldType::kText},
    {"state", 152, 3, FieldType::kText},
    {"birthmonth", 337, 2, FieldType::kInteger},
    {"birthday", 339, 2, FieldType::kInteger},
    {"seclevel", 373, 2, FieldType::kInteger},
    {"timeonline", 389, 4, FieldType::kInteger},
    {"videomode", 393, 2, FieldType::kInteger},
    {"credits", 852, 4, FieldType::kInteger},
};

// A record buffer with the fields read out of it.
struct UserRecord {
  unsigned char bytes[kUserRecordLength] = {};

  std::string name() const;  // 40 bytes, blank-padded by the host
  std::string state() const;  // 3 bytes
  int16_t birthmonth() const;
  int16_t birthday() const;
  int16_t seclevel() const;  // 0: a slot that is not counted as a user
  int32_t timeonline() const;  // minutes
  int16_t videomode() const;  // 0 ASCII, 1 ANSI, 2 Enhanced ANSI, 3 VGA Graphics
  int32_t credits() const;

  // Any field of the table: all the bytes of a text, the value of an integer.
  std::string text(const UserField& field) const;
  int32_t integer(const UserField& field) const;

  // Filling a record (test boards): a text left-aligned and blank-padded, cut
  // to the field's width; an integer in its width, little-endian.
  void settext(const UserField& field, std::string_view text);
  void setinteger(const UserField& field, int32_t value);
};

}  // namespace corvane
