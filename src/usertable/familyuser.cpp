// A family's user read through the family's decoders, and its new records.
#include "familyuser.h"

namespace corvane::usertable {

std::string newrecord(const Family& family, uint64_t number) {
  const size_t length = static_cast<size_t>(family.recordlength);
  if (family.form != RecordForm::kTabLine) return std::string(length, '\0');
  std::string line = std::to_string(number);
  line.resize(length - 1, '\t');
  return line + '\n';
}

UserRecord readuser(const Family& family, const FamilyUser& user) {
  // A line of text fields is read with an LF after it, where its scan ends.
  std::string record = user.record + '\n';
  UserRecord model;
  decodeuser(
      family, reinterpret_cast<const unsigned char*>(record.data()),
      user.withcompanion ? reinterpret_cast<const unsigned char*>(user.companion.data()) : nullptr,
      model);
  return model;
}

uint32_t keptfields(const Family& family, bool withcompanion) {
  uint32_t fields = 0;
  for (int field = 0; field < kUserFieldCount; ++field)
    if (keepsfield(family, static_cast<UserFieldIndex>(field), withcompanion))
      fields |= fieldbit(static_cast<UserFieldIndex>(field));
  return fields;
}

}  // namespace corvane::usertable
