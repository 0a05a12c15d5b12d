// The values a field can hold but no board would: a month 13, a day 32, a
// security level over 255. make writes them as given and says so.
#include <cstdint>
#include <string>
#include <vector>

#include "usertable.h"

namespace corvane::usertable {

namespace {

// 0 stands for "not given" in a month or a day, as in an empty slot.
struct UsualRange {
  UserFieldIndex field;
  int32_t lowest;
  int32_t highest;
  const char* meaning;
};

constexpr UsualRange kUsualRanges[] = {
    {kBirthMonthField, 0, 12, "a month (1 to 12, or 0 for none)"},
    {kBirthDayField, 0, 31, "a day of the month (1 to 31, or 0 for none)"},
    {kSecLevelField, 0, 255, "a security level (0 to 255)"},
    {kTimeOnlineField, 0, INT32_MAX, "a number of minutes online (0 or more)"},
    {kVideoModeField, 0, 3, "a video mode (0 to 3)"},
};

// The longest month of each number; February 29 is a birthday.
constexpr int kDaysInMonth[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

std::string fieldvalue(const UserRecord& record, UserFieldIndex index) {
  const UserField& field = kUserFields[index];
  return std::string(field.name) + " " + std::to_string(record.integer(field));
}

// A day that its month never has: April 31.
void checkdate(const UserRecord& record, std::vector<std::string>& warnings) {
  int month = record.birthmonth();
  int day = record.birthday();
  if (month < 1 || month > 12 || day < 1) return;
  int days = kDaysInMonth[month - 1];
  if (day <= days || day > 31) return;
  warnings.push_back(fieldvalue(record, kBirthDayField) + " never comes in month " +
                     std::to_string(month) + ", which has " + std::to_string(days) +
                     " days; it is written as given");
}

}  // namespace

std::vector<std::string> valuewarnings(const UserRecord& record) {
  std::vector<std::string> warnings;
  for (const UsualRange& range : kUsualRanges) {
    int32_t value = record.integer(kUserFields[range.field]);
    if (value >= range.lowest && value <= range.highest) continue;
    warnings.push_back(fieldvalue(record, range.field) + " is not " + range.meaning +
                       "; it is written as given");
  }
  checkdate(record, warnings);
  return warnings;
}

}  // namespace corvane::usertable
