// The model's fields in a family's encodings: texts as C strings, Pascal
// strings (the length byte and the text; the bytes after it kept) or a
// line's fields; numbers little-endian or in digits; the state as its own
// field or as the last word of a location; birth dates as month and day
// bytes, digits, Unix times or Julian Day Numbers, the stored year kept;
// the terminal type as the bits of the family's first matching row. The
// deleted and inactive flags are never written: the level goes into the
// security field, and a user whose flags make it 0 cannot be given another.
#include "familywriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "calendar.h"
#include "io/trim.h"
#include "users/birthdate.h"
#include "users/locationstate.h"

namespace corvane::usertable {

namespace {

// A binary number's bytes and the values it can hold.
struct NumberForm {
  Encoding encoding;
  int width;
  int64_t lowest;
  int64_t highest;
};

constexpr NumberForm kNumberForms[] = {
    {Encoding::kU8, 1, 0, UINT8_MAX},
    {Encoding::kU16, 2, 0, UINT16_MAX},
    {Encoding::kI16, 2, INT16_MIN, INT16_MAX},
    {Encoding::kU32, 4, 0, UINT32_MAX},
    {Encoding::kI32, 4, INT32_MIN, INT32_MAX},
    {Encoding::kF32, 4, 0, 0},
    {Encoding::kDecimal, 0, INT64_MIN, INT64_MAX},
    {Encoding::kHex, 0, 0, INT64_MAX},
};

const NumberForm& numberform(Encoding encoding) {
  for (const NumberForm& form : kNumberForms)
    if (form.encoding == encoding) return form;
  return kNumberForms[0];
}

// The longest texts that a family keeps in a line's fields, where the
// layout gives no width: Synchronet's LEN_ALIAS and LEN_LOCATION, beyond
// which the board cuts what it reads.
struct LineTextLimit {
  std::string_view family;
  int field;
  size_t longest;
};

constexpr LineTextLimit kLineTextLimits[] = {{"synchronet", 1, 25}, {"synchronet", 9, 30}};

size_t longestlinetext(std::string_view family, int field) {
  for (const LineTextLimit& limit : kLineTextLimits)
    if (limit.family == family && limit.field == field) return limit.longest;
  return std::string_view::npos;
}

// The year a new birth date is given when the stored one has none: a leap
// year, so that 29 February is a date in it.
constexpr int64_t kNewBirthYear = 2000;

std::string twodigits(int64_t value) {
  return std::string{static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

bool alldigits(std::string_view text) {
  for (char byte : text)
    if (byte < '0' || byte > '9') return false;
  return !text.empty();
}

bool samedecoder(const Decoder& one, const Decoder& other) {
  return one.offset == other.offset && one.encoding == other.encoding && one.source == other.source;
}

class FieldWriter {
 public:
  FieldWriter(const Family& family, FamilyUser& user) : family_(family), user_(user) {}

  std::string writename(const UserRecord& wanted) {
    return settext(family_.fields.name,
                   trimtrailingblanks(wanted.textview(kUserFields[kNameField])));
  }

  std::string writestate(const UserRecord& wanted) {
    const FamilyFields& fields = family_.fields;
    std::string_view state = trimtrailingblanks(wanted.textview(kUserFields[kStateField]));
    const Decoder& decoder = fields.state;
    if (decoder.source == Source::kCompanion && !user_.withcompanion)
      return setlocationstate(fields.statefallback, state);
    if (decoder.rule == Rule::kLocationState) return setlocationstate(decoder, state);
    if (decoder.rule == Rule::kLettersState) {
      if (!state.empty() && !isstateword(state))
        return "a state of " + std::string(family_.name) + "'s is 2 or 3 letters";
      std::string problem = settext(decoder, state);
      // A blank state reads the location's: its state word goes too.
      if (problem.empty() && state.empty()) problem = setlocationstate(fields.statefallback, "");
      return problem;
    }
    return settext(decoder, state);
  }

  std::string writebirth(const UserRecord& wanted) {
    const Decoder& decoder = family_.fields.birth;
    const int month = wanted.birthmonth();
    const int day = wanted.birthday();
    const bool none = month == 0 && day == 0;
    if (!none && birthdate(month, day).month == 0)
      return "birthmonth " + std::to_string(month) + " and birthday " + std::to_string(day) +
             " are no date, which " + std::string(family_.name) + " reads as none";
    switch (decoder.rule) {
      case Rule::kMonthDayBytes: return setnumber(decoder, month | day << 8);
      case Rule::kCcyymmdd: {
        std::string_view old = text(decoder);
        std::string year = old.size() == 8 && alldigits(old) ? std::string(old.substr(0, 4))
                                                             : std::to_string(kNewBirthYear);
        return settext(decoder, none ? "" : year + twodigits(month) + twodigits(day));
      }
      case Rule::kMmDdYy: {
        std::string_view old = text(decoder);
        std::string year = old.size() >= 8 && alldigits(old.substr(6, 2))
                               ? std::string(old.substr(6, 2))
                               : twodigits(kNewBirthYear);
        return settext(decoder, none ? "" : twodigits(month) + "-" + twodigits(day) + "-" + year);
      }
      case Rule::kUnixDate:
      case Rule::kJulianDay: return setdaycount(decoder, month, day, none);
      default: return "no date can be stored";
    }
  }

  std::string writelevel(const UserRecord& wanted) {
    return setnumber(family_.fields.level, wanted.seclevel());
  }

  std::string writeminutes(const UserRecord& wanted) {
    const Decoder& decoder = family_.fields.minutes;
    if (decoder.rule != Rule::kSecondsToMinutes) return setnumber(decoder, wanted.timeonline());
    // Seconds in single precision: the nearest single to the minutes'
    // seconds, or the next one up, must come down to the same minutes.
    const double minutes = wanted.timeonline();
    for (float seconds = static_cast<float>(minutes * 60);;
         seconds = std::nextafter(seconds, INFINITY)) {
      if (std::floor(static_cast<double>(seconds) / 60) == minutes)
        return setsingle(decoder, seconds);
      if (static_cast<double>(seconds) >= minutes * 60) break;
    }
    return "the seconds of " + std::to_string(wanted.timeonline()) +
           " minutes cannot be held exactly in " + std::string(family_.name) + "'s single";
  }

  // The chosen row's bits set, and those of the rows before it that would
  // still match cleared (save the chosen row's own); for mode 0, the bits
  // of every row that matches cleared.
  std::string writevideo(const UserRecord& wanted) {
    const int16_t mode = wanted.videomode();
    const std::span<const VideoRow> rows = family_.fields.video;
    const VideoRow* chosen = nullptr;
    for (const VideoRow& row : rows)
      if (mode != 0 && row.mode == mode && chosen == nullptr) chosen = &row;
    if (chosen == nullptr && mode != 0)
      return "no terminal type of " + std::string(family_.name) + "'s reads as videomode " +
             std::to_string(mode);
    std::string problem;
    if (chosen != nullptr) problem = setbits(chosen->field, chosen->bits, 0);
    for (const VideoRow& row : rows) {
      if (&row == chosen) break;
      if ((number(row.field) & row.bits) != row.bits) continue;
      uint32_t kept = chosen != nullptr && samedecoder(chosen->field, row.field) ? chosen->bits : 0;
      if (problem.empty()) problem = setbits(row.field, 0, row.bits & ~kept);
    }
    return problem;
  }

  std::string writecredits(const UserRecord& wanted) {
    const FamilyFields& fields = family_.fields;
    // What the debit takes away is added to the credit.
    const int64_t debit = fields.debit.kept() ? static_cast<int64_t>(number(fields.debit)) : 0;
    const Encoding encoding = fields.debit.encoding;
    const int64_t signeddebit = encoding == Encoding::kI32 ? static_cast<int32_t>(debit) : debit;
    return setnumber(fields.credits, wanted.credits() + signeddebit);
  }

 private:
  std::string& bytesof(const Decoder& decoder) {
    return decoder.source == Source::kCompanion ? user_.companion : user_.record;
  }

  bool inlinetext(const Decoder& decoder) const {
    return family_.form == RecordForm::kTabLine && decoder.source == Source::kRecord;
  }

  // The line's length: up to its LF, or the whole record without one.
  size_t linelength() const {
    size_t end = user_.record.find('\n');
    return end == std::string::npos ? user_.record.size() : end;
  }

  std::vector<std::string> linefields() const {
    std::vector<std::string> fields;
    std::string_view line(user_.record.data(), linelength());
    for (size_t start = 0;;) {
      size_t tab = line.find('\t', start);
      fields.emplace_back(line.substr(start, tab - start));
      if (tab == std::string_view::npos) return fields;
      start = tab + 1;
    }
  }

  std::string_view text(const Decoder& decoder) {
    if (inlinetext(decoder)) {
      held_ = linefieldtext(decoder.offset);
      return held_;
    }
    std::string_view bytes(bytesof(decoder));
    bytes = bytes.substr(static_cast<size_t>(decoder.offset));
    if (decoder.encoding == Encoding::kPascal) {
      size_t length = static_cast<unsigned char>(bytes[0]);
      return bytes.substr(1, std::min(length, static_cast<size_t>(decoder.width)));
    }
    bytes = bytes.substr(0, static_cast<size_t>(decoder.width));
    return bytes.substr(0, bytes.find('\0'));
  }

  std::string linefieldtext(int index) const {
    std::vector<std::string> fields = linefields();
    return static_cast<size_t>(index) < fields.size() ? fields[static_cast<size_t>(index)] : "";
  }

  std::string settext(const Decoder& decoder, std::string_view value) {
    // A C text keeps a byte for its NUL, which the board's C code reads to.
    const int room = decoder.encoding == Encoding::kCText ? decoder.width - 1 : decoder.width;
    const std::string too = "the text is longer than " + std::string(family_.name) + "'s " +
                            std::to_string(room) + " bytes";
    if (inlinetext(decoder)) {
      const size_t longest = longestlinetext(family_.name, decoder.offset);
      if (value.size() > longest)
        return "the text is longer than " + std::string(family_.name) + "'s " +
               std::to_string(longest) + " bytes";
      return setlinefield(decoder.offset, value);
    }
    std::string& bytes = bytesof(decoder);
    const size_t at = static_cast<size_t>(decoder.offset);
    if (value.size() > static_cast<size_t>(room)) return too;
    if (decoder.encoding == Encoding::kPascal) {
      bytes[at] = static_cast<char>(value.size());
      bytes.replace(at + 1, value.size(), value);
      return "";
    }
    if (value.find('\0') != std::string_view::npos) return "a NUL would end the text";
    bytes.replace(at, value.size(), value);
    bytes[at + value.size()] = '\0';
    return "";
  }

  // A field of the line replaced; the TABs that pad the line after its
  // last field give or take the room.
  std::string setlinefield(int index, std::string_view value) {
    if (value.find_first_of("\t\n") != std::string_view::npos)
      return "a TAB or an LF would part the line's fields";
    std::vector<std::string> fields = linefields();
    if (fields.size() <= static_cast<size_t>(index)) fields.resize(static_cast<size_t>(index) + 1);
    fields[static_cast<size_t>(index)] = value;
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) line += (i > 0 ? "\t" : "") + fields[i];
    line.erase(line.find_last_not_of('\t') + 1);
    const size_t length = linelength();
    if (line.size() > length)
      return "the line would be longer than " + std::string(family_.name) + "'s " +
             std::to_string(length) + " bytes";
    line.resize(length, '\t');
    user_.record.replace(0, length, line);
    return "";
  }

  uint64_t number(const Decoder& decoder) {
    if (inlinetext(decoder)) {
      std::string digits = linefieldtext(decoder.offset);
      return std::strtoull(digits.c_str(), nullptr, decoder.encoding == Encoding::kHex ? 16 : 10);
    }
    const NumberForm& form = numberform(decoder.encoding);
    const std::string& bytes = bytesof(decoder);
    uint64_t value = 0;
    for (int i = form.width; i-- > 0;)
      value =
          value << 8 | static_cast<unsigned char>(bytes[static_cast<size_t>(decoder.offset + i)]);
    return value;
  }

  std::string setnumber(const Decoder& decoder, int64_t value) {
    const NumberForm& form = numberform(decoder.encoding);
    if (value < form.lowest || value > form.highest)
      return std::to_string(value) + " does not fit " + std::string(family_.name) + "'s field (" +
             std::to_string(form.lowest) + " to " + std::to_string(form.highest) + ")";
    if (inlinetext(decoder)) return setlinefield(decoder.offset, digits(decoder, value));
    std::string& bytes = bytesof(decoder);
    for (int i = 0; i < form.width; ++i)
      bytes[static_cast<size_t>(decoder.offset + i)] =
          static_cast<char>(static_cast<uint64_t>(value) >> (8 * i) & 0xFF);
    return "";
  }

  // Hexadecimal digits in the case the field had.
  std::string digits(const Decoder& decoder, int64_t value) {
    if (decoder.encoding != Encoding::kHex) return std::to_string(value);
    std::string old = linefieldtext(decoder.offset);
    const bool upper = old.find_first_of("ABCDEF") != std::string::npos;
    char text[24];
    std::snprintf(text, sizeof text, upper ? "%llX" : "%llx",
                  static_cast<unsigned long long>(value));
    return text;
  }

  std::string setbits(const Decoder& decoder, uint32_t set, uint32_t clear) {
    return setnumber(decoder, static_cast<int64_t>((number(decoder) | set) & ~uint64_t{clear}));
  }

  std::string setsingle(const Decoder& decoder, float value) {
    uint32_t pattern;
    std::memcpy(&pattern, &value, sizeof pattern);
    std::string& bytes = bytesof(decoder);
    for (int i = 0; i < 4; ++i)
      bytes[static_cast<size_t>(decoder.offset + i)] = static_cast<char>(pattern >> (8 * i) & 0xFF);
    return "";
  }

  // A Unix time (the date's first second, as the family stores it) or a
  // Julian Day Number, in the stored date's year when it has one.
  std::string setdaycount(const Decoder& decoder, int month, int day, bool none) {
    const bool unixtime = decoder.rule == Rule::kUnixDate;
    if (none) return setnumber(decoder, 0);
    const int64_t stored = static_cast<int32_t>(number(decoder));
    const FamilyFields& fields = family_.fields;
    bool dated = unixtime ? std::find(fields.nobirth.begin(), fields.nobirth.end(), stored) ==
                                fields.nobirth.end()
                          : stored > 0;
    int64_t year = kNewBirthYear;
    if (dated) {
      int64_t days = unixtime ? (stored >= 0 ? stored / 86400 : -((-stored + 86399) / 86400))
                              : stored - kJulianDayOf1970;
      year = yearofday(days);
    }
    if (month == 2 && day == 29 && !leapyear(year)) year = kNewBirthYear;
    auto stamp = [&](int64_t inyear) {
      const int64_t days = dayofdate(inyear, month, day);
      return unixtime ? days * 86400 + 1 : days + kJulianDayOf1970;
    };
    int64_t value = stamp(year);
    // A year that gives a value meaning none, or one the field cannot hold
    // (a stored date far out of range), gives way to the new date's year.
    const NumberForm& form = numberform(decoder.encoding);
    if (value < form.lowest || value > form.highest ||
        std::find(fields.nobirth.begin(), fields.nobirth.end(), value) != fields.nobirth.end())
      value = stamp(kNewBirthYear);
    return setnumber(decoder, value);
  }

  // A location's state word put in place of the old one, or after the
  // location and a comma, or taken away for a blank state.
  std::string setlocationstate(const Decoder& decoder, std::string_view state) {
    if (!state.empty() && !(state.size() == 2 && isstateword(state)))
      return "a state of " + std::string(family_.name) +
             "'s is the location's last word, two letters";
    std::string location(text(decoder));
    std::string_view old = locationstate(location);
    std::string base = location.substr(
        0, old.empty() ? location.size() : static_cast<size_t>(old.data() - location.data()));
    if (!old.empty() || state.empty()) base.erase(base.find_last_not_of(" ,") + 1);
    if (old.empty() && state.empty()) return "";
    std::string now = state.empty()  ? base
                      : base.empty() ? std::string(state)
                                     : base + ", " + std::string(state);
    return settext(decoder, now);
  }

  const Family& family_;
  FamilyUser& user_;
  std::string held_;
};

// One field's writer, in the order of the model's fields.
struct FieldWrite {
  UserFieldIndex field;
  std::string (FieldWriter::*write)(const UserRecord& wanted);
};

constexpr FieldWrite kFieldWrites[] = {
    {kNameField, &FieldWriter::writename},          {kStateField, &FieldWriter::writestate},
    {kBirthMonthField, &FieldWriter::writebirth},   {kSecLevelField, &FieldWriter::writelevel},
    {kTimeOnlineField, &FieldWriter::writeminutes}, {kVideoModeField, &FieldWriter::writevideo},
    {kCreditsField, &FieldWriter::writecredits},
};

bool samefield(const UserRecord& one, const UserRecord& other, UserFieldIndex field) {
  return one.textview(kUserFields[field]) == other.textview(kUserFields[field]);
}

// The birth date is one field of the family's: its month and day together.
bool samevalue(const UserRecord& one, const UserRecord& other, UserFieldIndex field) {
  if (field == kBirthMonthField)
    return samefield(one, other, kBirthMonthField) && samefield(one, other, kBirthDayField);
  return samefield(one, other, field);
}

std::string shownvalue(const UserRecord& record, UserFieldIndex field) {
  const UserField& layout = kUserFields[field];
  if (layout.type == FieldType::kText)
    return "\"" + std::string(trimtrailingblanks(record.textview(layout))) + "\"";
  return std::to_string(record.integer(layout));
}

void addproblem(std::string& problems, UserFieldIndex field, const std::string& problem) {
  if (!problems.empty()) problems += "; ";
  problems += std::string(kUserFields[field].name) + ": " + problem;
}

}  // namespace

std::string writeuser(const Family& family, const TableRow& row, FamilyUser& user) {
  const UserRecord old = readuser(family, user);
  UserRecord wanted = row.fields;
  // A birth field not given keeps the stored one's value.
  for (UserFieldIndex field : {kBirthMonthField, kBirthDayField})
    if ((row.absent & fieldbit(field)) != 0)
      wanted.setinteger(kUserFields[field], old.integer(kUserFields[field]));
  const uint32_t kept = keptfields(family, user.withcompanion);
  auto given = [&](UserFieldIndex field) {
    uint32_t bits =
        field == kBirthMonthField ? fieldbit(field) | fieldbit(kBirthDayField) : fieldbit(field);
    return (kept & fieldbit(field)) != 0 && (row.absent & bits) != bits;
  };
  FieldWriter writer(family, user);
  std::string problems;
  for (const FieldWrite& write : kFieldWrites) {
    if (!given(write.field) || samevalue(old, wanted, write.field)) continue;
    const FamilyUser before = user;
    std::string problem = (writer.*write.write)(wanted);
    if (problem.empty() && !samevalue(readuser(family, user), wanted, write.field)) {
      problem = write.field == kSecLevelField && readuser(family, user).seclevel() == 0
                    ? "the user is deleted or inactive in " + std::string(family.name) +
                          "'s flags, which make the level 0; make does not change the flags"
                    : "it would be read back as " + shownvalue(readuser(family, user), write.field);
    }
    if (problem.empty()) continue;
    user = before;
    addproblem(problems, write.field, problem);
  }
  // No field's writing may change another's.
  const UserRecord written = readuser(family, user);
  for (const FieldWrite& write : kFieldWrites)
    if (problems.empty() && given(write.field) && !samevalue(written, wanted, write.field))
      addproblem(problems, write.field,
                 "it would be read back as " + shownvalue(written, write.field));
  return problems;
}

}  // namespace corvane::usertable
