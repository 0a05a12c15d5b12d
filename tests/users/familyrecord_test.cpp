// The decoding of a family's record into the model's fields, at its edges:
// the location's state, the calendar, and Synchronet's TAB lines whose
// fields fall anywhere in the scan's eight-byte words, or after an LF.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "users/birthdate.h"
#include "users/families.h"
#include "users/locationstate.h"

namespace corvane {
namespace {

TEST(FamilyRecord, StateIsALocationsLastWordOfTwoLetters) {
  struct Case {
    const char* location;
    const char* state;
  } cases[] = {
      {"Winchester, VA", "VA"},
      {"Winchester,VA", "VA"},
      {"Ft. Worth tx", "tx"},
      {"Salt Lake City", ""},
      {"Rome, Italy", ""},
      {"Paris, 75", ""},
      {"", ""},
      {"VA", "VA"},
      {"Winchester, VA, ", "VA"},
      {" , ,", ""},
      {"City, V1", ""},
      {"City,\tVA", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(locationstate(c.location), c.state) << c.location;
}

TEST(FamilyRecord, DaysCountIntoCalendarDates) {
  struct Case {
    int64_t days;
    int month, day;
  } cases[] = {
      {0, 1, 1},      {-1, 12, 31},   {789, 2, 29},    {-25509, 2, 28},
      {-25508, 3, 1}, {11016, 2, 29}, {-719468, 3, 1}, {2932896, 12, 31},
  };
  for (const Case& c : cases) {
    BirthDate date = dateofday(c.days);
    EXPECT_EQ(date.month, c.month) << c.days;
    EXPECT_EQ(date.day, c.day) << c.days;
  }
  EXPECT_EQ(birthdate(2, 29).day, 29);
  EXPECT_EQ(birthdate(2, 30).month, 0);
  EXPECT_EQ(birthdate(4, 31).month, 0);
  EXPECT_EQ(birthdate(0, 1).month, 0);
}

// Decodes a Synchronet line as the walk's buffer holds it: the record, the
// LF after it and the rest of a word.
UserRecord decodedline(std::string line) {
  line.resize(static_cast<size_t>(kSynchronet.recordlength), '\t');
  std::vector<unsigned char> buffer(kFamilyBuffer, 0);
  std::memcpy(buffer.data(), line.data(), line.size());
  buffer[static_cast<size_t>(kSynchronet.recordlength)] = '\n';
  UserRecord record;
  decodeuser(kSynchronet, buffer.data(), nullptr, record);
  return record;
}

std::string fields(const std::vector<std::pair<int, std::string>>& set) {
  std::vector<std::string> all(60);
  for (const auto& [index, text] : set) all[static_cast<size_t>(index)] = text;
  std::string line;
  for (size_t i = 0; i < all.size(); ++i) line += (i > 0 ? "\t" : "") + all[i];
  return line;
}

TEST(FamilyRecord, TabLinesFieldsAreFoundWhereverTheyFall) {
  // Fields of every length, so that they start and end at each place of a word.
  for (size_t pad = 0; pad < 17; ++pad) {
    std::string filler(pad, 'x');
    UserRecord record = decodedline(fields({{1, "Alias" + filler},
                                            {2, filler},
                                            {9, filler + "Town, NY"},
                                            {12, "19720229"},
                                            {16, "6"},
                                            {34, "77"},
                                            {49, "55"},
                                            {56, "123"}}));
    EXPECT_EQ(record.name().substr(0, 5 + pad), "Alias" + filler) << pad;
    EXPECT_EQ(record.state(), "NY ") << pad;
    EXPECT_EQ(record.birthmonth(), 2) << pad;
    EXPECT_EQ(record.birthday(), 29) << pad;
    EXPECT_EQ(record.seclevel(), 55) << pad;
    EXPECT_EQ(record.timeonline(), 77) << pad;
    EXPECT_EQ(record.videomode(), 2) << pad;
    EXPECT_EQ(record.credits(), 123) << pad;
  }
}

TEST(FamilyRecord, ATabLineEndsAtItsLf) {
  // The fields after an LF are not the line's: level and credits are none.
  std::string line = fields({{1, "Early"}, {16, "2"}});
  line = line.substr(0, line.find("\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t")) + "\n\t\t\t\t55";
  UserRecord record = decodedline(line);
  EXPECT_EQ(record.name().substr(0, 6), "Early ");
  EXPECT_EQ(record.seclevel(), 0);
  EXPECT_EQ(record.credits(), 0);
  // A line of no TAB and no LF of its own is one field, ended by the buffer's LF.
  UserRecord one = decodedline(std::string(1000, 'z'));
  EXPECT_EQ(one.name(), std::string(40, ' '));
  EXPECT_EQ(one.seclevel(), 0);
}

}  // namespace
}  // namespace corvane
