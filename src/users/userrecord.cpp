// Reading and filling the fields of a user record.
#include "users/userrecord.h"

#include "io/field.h"

namespace corvane {

std::string UserRecord::text(const UserField& field) const {
  return fieldtext(bytes + field.offset, field.width);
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

namespace {

// A byte of plain ASCII text: printable, or a tab or a line end.
bool istextbyte(unsigned char byte) {
  return (byte >= 0x20 && byte < 0x7F) || byte == '\t' || byte == '\n' || byte == '\r';
}

}  // namespace

bool UserRecord::holdstextinnumbers() const {
  for (const UserField& field : kUserFields) {
    if (field.type != FieldType::kInteger) continue;
    for (int i = 0; i < field.width; ++i)
      if (!istextbyte(bytes[field.offset + i])) return false;
  }
  return true;
}

std::string UserRecord::name() const { return text(kUserFields[kNameField]); }
std::string UserRecord::state() const { return text(kUserFields[kStateField]); }

}  // namespace corvane
