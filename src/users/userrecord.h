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
    {"name", 0, 40, FieldType::kText},           {"state", 152, 3, FieldType::kText},
    {"birthmonth", 337, 2, FieldType::kInteger}, {"birthday", 339, 2, FieldType::kInteger},
    {"seclevel", 373, 2, FieldType::kInteger},   {"timeonline", 389, 4, FieldType::kInteger},
    {"videomode", 393, 2, FieldType::kInteger},  {"credits", 852, 4, FieldType::kInteger},
};

// A record buffer with the fields read out of it.
struct UserRecord {
  unsigned char bytes[kUserRecordLength] = {};

  std::string name() const;   // 40 bytes, blank-padded by the host
  std::string state() const;  // 3 bytes
  // The integer fields, inline: every walk reads one or two of them per record.
  int16_t birthmonth() const { return short16(kUserFields[kBirthMonthField]); }
  int16_t birthday() const { return short16(kUserFields[kBirthDayField]); }
  int16_t seclevel() const { return short16(kUserFields[kSecLevelField]); }      // 0: not a user
  int32_t timeonline() const { return integer(kUserFields[kTimeOnlineField]); }  // minutes
  // 0 ASCII, 1 ANSI, 2 Enhanced ANSI, 3 VGA Graphics
  int16_t videomode() const { return short16(kUserFields[kVideoModeField]); }
  int32_t credits() const { return integer(kUserFields[kCreditsField]); }

  // True when every byte of every integer field is a byte of plain text
  // (printable ASCII, a tab, CR or LF): a record of a text file, never of a
  // board. On a board the smallest such security level or terminal type
  // would be 2313 (bytes 09 09) and the minutes online 151,587,081 (about
  // 288 years); levels run to 255 and terminal types to 3.
  bool holdstextinnumbers() const;

  // Any field of the table: all the bytes of a text, the value of an integer.
  std::string text(const UserField& field) const;
  // The same bytes in place, for a walk that looks at them record by record.
  std::string_view textview(const UserField& field) const {
    return {reinterpret_cast<const char*>(bytes + field.offset), static_cast<size_t>(field.width)};
  }
  int32_t integer(const UserField& field) const {
    const unsigned char* at = bytes + field.offset;
    if (field.width == 2) return static_cast<int16_t>(at[0] | at[1] << 8);
    uint32_t value = static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
                     static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
    return static_cast<int32_t>(value);
  }

  // Filling a record (test boards): a text left-aligned and blank-padded, cut
  // to the field's width; an integer in its width, little-endian.
  void settext(const UserField& field, std::string_view text);
  void setinteger(const UserField& field, int32_t value);

 private:
  int16_t short16(const UserField& field) const { return static_cast<int16_t>(integer(field)); }
};

}  // namespace corvane
