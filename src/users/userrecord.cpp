// Reading and filling the fields of a user record.
#include "users/userrecord.h"

#include "io/field.h"

namespace corvane {

std::string UserRecord::text(const UserField& field) const {
  return fieldtext(bytes + field.offset, field.width);
}

int32_t UserRecord::integer(const UserField& field) const {
  const unsigned char* at = bytes + field.offset;
  if (field.width == 2) return static_cast<int16_t>(at[0] | at[1] << 8);
  uint32_t value = static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
                   static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
  return static_cast<int32_t>(value);
}

void UserRecord::settext(const UserField& field, std::string_view text) {
  setfield(bytes + field.offset, field.width, text);
}

void UserRecord::setinteger(const UserField& field, int32_t value) {
  uint32_t pattern = static_cast<uint32_t>(value);
  for (int i = 0; i < field.width; ++i) {
    bytes[field.offset + i] = static_cast<unsigned char>(pattern >> (8 * i));
  }
}

std::string UserRecord::name() const { return text(kUserFields[kNameField]); }
std::string UserRecord::state() const { return text(kUserFields[kStateField]); }

int16_t UserRecord::birthmonth() const {
  return static_cast<int16_t>(integer(kUserFields[kBirthMonthField]));
}

int16_t UserRecord::birthday() const {
  return static_cast<int16_t>(integer(kUserFields[kBirthDayField]));
}

int16_t UserRecord::seclevel() const {
  return static_cast<int16_t>(integer(kUserFields[kSecLevelField]));
}

int32_t UserRecord::timeonline() const { return integer(kUserFields[kTimeOnlineField]); }

int16_t UserRecord::videomode() const {
  return static_cast<int16_t>(integer(kUserFields[kVideoModeField]));
}

int32_t UserRecord::credits() const { return integer(kUserFields[kCreditsField]); }

}  // namespace corvane
