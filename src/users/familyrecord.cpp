// A family's record made into a model record: each field's bytes found (at
// an offset, or as a text line's field), read by their encoding and turned
// by their rule into the model's value, clamped to the model's width.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <string_view>

#include "io/trim.h"
#include "users/birthdate.h"
#include "users/family.h"
#include "users/locationstate.h"

namespace corvane {

namespace {

// The bytes of one record and its companion's, and of a text line its
// fields, found as far as the decoders ask, each byte looked at once.
class RecordBytes {
 public:
  RecordBytes(const Family& family, const unsigned char* record, const unsigned char* companion)
      : family_(family), record_(record), companion_(companion) {}

  // The field's bytes: a binary field's whole width, a text line's field.
  std::string_view bytes(const Decoder& decoder) {
    if (intext(decoder)) return linefield(decoder.offset);
    return {reinterpret_cast<const char*>(binary(decoder)), binarywidth(decoder)};
  }

  bool intext(const Decoder& decoder) const {
    return family_.form == RecordForm::kTabLine && decoder.source == Source::kRecord;
  }

  // A binary field's first byte.
  const unsigned char* binary(const Decoder& decoder) const {
    return (decoder.source == Source::kCompanion ? companion_ : record_) + decoder.offset;
  }

 private:
  static size_t binarywidth(const Decoder& decoder) {
    switch (decoder.encoding) {
      case Encoding::kU8: return 1;
      case Encoding::kU16:
      case Encoding::kI16: return 2;
      case Encoding::kU32:
      case Encoding::kI32:
      case Encoding::kF32: return 4;
      case Encoding::kPascal: return static_cast<size_t>(decoder.width) + 1;
      default: return static_cast<size_t>(decoder.width);
    }
  }

  // The line's fields part at TABs and end at its LF. The scan goes on from
  // the field it last reached (from the line's start for an earlier one),
  // eight bytes at a time, a word of fields passed whole by counting its
  // TABs.
  std::string_view linefield(int index) {
    if (!scanning_ || index < field_) restart();
    while (field_ < index && !ended_) passstop(index - field_);
    if (field_ < index) return {};
    const char* line = reinterpret_cast<const char*>(record_);
    return std::string_view(line + start_, nextstop() - start_);
  }

  // A bit 7 set for each of the eight bytes that is the byte given.
  static uint64_t bytesof(uint64_t word, uint64_t byte) {
    constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7F;
    const uint64_t v = word ^ (byte * 0x0101010101010101);
    return ~(((v & kLow7) + kLow7) | v | kLow7);
  }

  void load(size_t at) {
    uint64_t word;
    std::memcpy(&word, record_ + at, sizeof word);
    word_ = at;
    feeds_ = bytesof(word, '\n');
    stops_ = bytesof(word, '\t') | feeds_;
  }

  void restart() {
    scanning_ = true;
    ended_ = false;
    field_ = 0;
    start_ = 0;
    load(0);
  }

  // Passes the next stop, or as many of a word's as are fewer than `left`
  // and none an LF; at an LF the line has ended.
  void passstop(int left) {
    while (stops_ == 0) load(word_ + 8);  // the LF after the record ends every line
    const int count = static_cast<int>(((stops_ >> 7) * 0x0101010101010101) >> 56);  // bits 7
    if (feeds_ == 0 && count < left) {
      field_ += count;
      stops_ = 0;
      return;
    }
    const size_t at = word_ + static_cast<size_t>(std::countr_zero(stops_)) / 8;
    if (record_[at] == '\n') {
      ended_ = true;
      return;
    }
    stops_ &= stops_ - 1;
    feeds_ &= stops_;
    start_ = at + 1;
    ++field_;
  }

  // Where the field at start_ ends, the scan left where it is.
  size_t nextstop() const {
    size_t at = word_;
    for (uint64_t stops = stops_; stops == 0; at += 8) {
      uint64_t word;
      std::memcpy(&word, record_ + at + 8, sizeof word);
      stops = bytesof(word, '\t') | bytesof(word, '\n');
      if (stops != 0) return at + 8 + static_cast<size_t>(std::countr_zero(stops)) / 8;
    }
    return at + static_cast<size_t>(std::countr_zero(stops_)) / 8;
  }

  const Family& family_;
  const unsigned char* record_;
  const unsigned char* companion_;
  int field_ = 0;       // the field the scan has reached
  size_t start_ = 0;    // where it starts
  size_t word_ = 0;     // the eight bytes whose stops are left in stops_
  uint64_t stops_ = 0;  // their TABs and LFs not passed yet
  uint64_t feeds_ = 0;  // the LFs among them
  bool scanning_ = false;
  bool ended_ = false;
};

uint32_t littleendian32(const unsigned char* at) {
  return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
         static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
}

uint32_t littleendian(std::string_view bytes) {
  uint32_t value = 0;
  for (size_t i = bytes.size(); i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[i]);
  return value;
}

int64_t saturated(int64_t value, int digit, int base) {
  constexpr int64_t kLimit = INT64_MAX / 16;
  return value > kLimit ? INT64_MAX : value * base + digit;
}

// A text line's number: an optional minus, then digits, read up to the
// first byte that is none; nothing read is 0.
int64_t digitsvalue(std::string_view text, int base) {
  bool negative = !text.empty() && text[0] == '-';
  if (negative) text.remove_prefix(1);
  int64_t value = 0;
  for (char byte : text) {
    int digit = byte >= '0' && byte <= '9'                 ? byte - '0'
                : base == 16 && byte >= 'a' && byte <= 'f' ? byte - 'a' + 10
                : base == 16 && byte >= 'A' && byte <= 'F' ? byte - 'A' + 10
                                                           : -1;
    if (digit < 0) break;
    value = saturated(value, digit, base);
  }
  return negative ? -value : value;
}

float singleof(std::string_view bytes) {
  uint32_t pattern = littleendian(bytes);
  float value;
  std::memcpy(&value, &pattern, sizeof value);
  return value;
}

// The stored number of an integer field, or of a single its whole part
// (seconds made minutes when the rule says so). Not finite reads as 0.
int64_t numberof(RecordBytes& record, const Decoder& decoder) {
  if (!record.intext(decoder)) {
    // The integers straight from their bytes: every walk reads one or two.
    const unsigned char* at = record.binary(decoder);
    switch (decoder.encoding) {
      case Encoding::kU8: return at[0];
      case Encoding::kU16: return at[0] | at[1] << 8;
      case Encoding::kI16: return static_cast<int16_t>(at[0] | at[1] << 8);
      case Encoding::kU32: return littleendian32(at);
      case Encoding::kI32: return static_cast<int32_t>(littleendian32(at));
      default: break;
    }
  }
  std::string_view bytes = record.bytes(decoder);
  switch (decoder.encoding) {
    case Encoding::kU8:
    case Encoding::kU16:
    case Encoding::kU32: return littleendian(bytes);
    case Encoding::kI16: return static_cast<int16_t>(littleendian(bytes));
    case Encoding::kI32: return static_cast<int32_t>(littleendian(bytes));
    case Encoding::kDecimal: return digitsvalue(bytes, 10);
    case Encoding::kHex: return digitsvalue(bytes, 16);
    case Encoding::kF32: {
      double value = singleof(bytes);  // exact
      if (!std::isfinite(value)) return 0;
      if (decoder.rule == Rule::kSecondsToMinutes) value = std::floor(value / 60);
      return static_cast<int64_t>(std::clamp(value, -9.0e18, 9.0e18));
    }
    default: return 0;
  }
}

std::string_view textof(RecordBytes& record, const Decoder& decoder) {
  std::string_view bytes = record.bytes(decoder);
  switch (decoder.encoding) {
    case Encoding::kCText: return bytes.substr(0, bytes.find('\0'));
    case Encoding::kPascal: {
      size_t length = bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]);
      return bytes.substr(1, std::min(length, static_cast<size_t>(decoder.width)));
    }
    case Encoding::kText: return bytes;
    default: return {};
  }
}

int32_t clamp32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}
int16_t clamp16(int64_t value) {
  return static_cast<int16_t>(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX));
}

bool isdigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char byte) { return byte >= '0' && byte <= '9'; });
}

int64_t twodigits(std::string_view text, size_t at) {
  return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

BirthDate birthof(RecordBytes& record, const FamilyFields& fields) {
  const Decoder& birth = fields.birth;
  if (birth.rule == Rule::kCcyymmdd || birth.rule == Rule::kMmDdYy) {
    std::string_view text = textof(record, birth);
    if (birth.rule == Rule::kCcyymmdd) {
      if (text.size() != 8 || !isdigits(text)) return {};
      return birthdate(twodigits(text, 4), twodigits(text, 6));
    }
    if (text.size() < 5 || !isdigits(text.substr(0, 2)) || !isdigits(text.substr(3, 2))) return {};
    return birthdate(twodigits(text, 0), twodigits(text, 3));
  }
  int64_t value = numberof(record, birth);
  if (std::find(fields.nobirth.begin(), fields.nobirth.end(), value) != fields.nobirth.end())
    return {};
  switch (birth.rule) {
    case Rule::kMonthDayBytes: return birthdate(value & 0xFF, value >> 8 & 0xFF);
    case Rule::kUnixDate:
      return dateofday(value >= 0 ? value / 86400 : -((-value + 86399) / 86400));
    case Rule::kJulianDay: return value <= 0 ? BirthDate{} : dateofday(value - kJulianDayOf1970);
    default: return {};
  }
}

std::string_view stateof(RecordBytes& record, const FamilyFields& fields, bool companion) {
  const Decoder& state = fields.state;
  if (state.source == Source::kCompanion && !companion)
    return locationstate(textof(record, fields.statefallback));
  std::string_view text = textof(record, state);
  switch (state.rule) {
    case Rule::kLocationState: return locationstate(text);
    case Rule::kLettersState: {
      std::string_view trimmed = trimblanks(text);
      return isstateword(trimmed) ? trimmed : locationstate(textof(record, fields.statefallback));
    }
    default: return text;
  }
}

bool flagged(RecordBytes& record, std::span<const FlagTest> tests) {
  return std::any_of(tests.begin(), tests.end(), [&](const FlagTest& test) {
    return (static_cast<uint64_t>(numberof(record, test.field)) & test.bits) != 0;
  });
}

int16_t videoof(RecordBytes& record, std::span<const VideoRow> rows) {
  for (const VideoRow& row : rows)
    if ((static_cast<uint64_t>(numberof(record, row.field)) & row.bits) == row.bits)
      return row.mode;
  return 0;
}

int64_t kept(RecordBytes& record, const Decoder& decoder, bool companion) {
  if (!decoder.kept() || (decoder.source == Source::kCompanion && !companion)) return 0;
  return numberof(record, decoder);
}

}  // namespace

bool keepsfield(const Family& family, UserFieldIndex field, bool withcompanion) {
  const FamilyFields& fields = family.fields;
  switch (field) {
    case kNameField: return fields.name.kept();
    case kStateField: return fields.state.kept();
    case kBirthMonthField:
    case kBirthDayField: return fields.birth.kept();
    case kSecLevelField: return fields.level.kept();
    case kTimeOnlineField:
      return fields.minutes.kept() &&
             (fields.minutes.source != Source::kCompanion || withcompanion);
    case kVideoModeField: return !fields.video.empty();
    case kCreditsField: return fields.credits.kept();
    default: return false;
  }
}

void decodeuser(const Family& family, const unsigned char* record, const unsigned char* companion,
                UserRecord& model, uint32_t wanted) {
  RecordBytes bytes(family, record, companion);
  const FamilyFields& fields = family.fields;
  const bool withcompanion = companion != nullptr;
  auto want = [&](UserFieldIndex field) { return (wanted & fieldbit(field)) != 0; };
  if (want(kNameField)) model.settext(kUserFields[kNameField], textof(bytes, fields.name));
  if (want(kStateField))
    model.settext(kUserFields[kStateField], stateof(bytes, fields, withcompanion));
  if (want(kBirthMonthField) || want(kBirthDayField)) {
    BirthDate birth = birthof(bytes, fields);
    model.setinteger(kUserFields[kBirthMonthField], birth.month);
    model.setinteger(kUserFields[kBirthDayField], birth.day);
  }
  if (want(kSecLevelField)) {
    int64_t level = flagged(bytes, fields.levelzero) ? 0 : numberof(bytes, fields.level);
    model.setinteger(kUserFields[kSecLevelField], clamp16(level));
  }
  if (want(kTimeOnlineField))
    model.setinteger(kUserFields[kTimeOnlineField],
                     clamp32(kept(bytes, fields.minutes, withcompanion)));
  if (want(kVideoModeField))
    model.setinteger(kUserFields[kVideoModeField], videoof(bytes, fields.video));
  if (want(kCreditsField)) {
    int64_t credits =
        kept(bytes, fields.credits, withcompanion) - kept(bytes, fields.debit, withcompanion);
    model.setinteger(kUserFields[kCreditsField], clamp32(credits));
  }
}

}  // namespace corvane
