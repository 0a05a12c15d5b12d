// A family's record made into a model record: each field's bytes found (at
// an offset, or as a text line's field), read by their encoding and turned
// by their rule into the model's value, clamped to the model's width.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

  // Where the scan of a text line stands.
  struct Scan {
    int field = 0;       // the field reached
    size_t start = 0;    // where it starts
    size_t chunk = 0;    // the 16 bytes whose stops are left in stops
    uint32_t stops = 0;  // their TABs and LFs not passed yet, a bit per byte
    uint32_t feeds = 0;  // the LFs among them
    bool ended = false;  // the line's LF reached
  };

  // The bytes of the 16 at `at` that are the byte given, a bit per byte.
  static uint32_t bytesof(const unsigned char* at, char byte) {
#if defined(__SSE2__)
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(byte))));
#else
    uint32_t bits = 0;
    for (int half = 0; half < 2; ++half) {
      constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7F;
      uint64_t word;
      std::memcpy(&word, at + 8 * half, sizeof word);
      const uint64_t v = word ^ (static_cast<unsigned char>(byte) * 0x0101010101010101);
      const uint64_t high = ~(((v & kLow7) + kLow7) | v | kLow7);  // bit 7 of each match
      bits |= static_cast<uint32_t>(((high >> 7) * 0x0102040810204080) >> 56) << (8 * half);
    }
    return bits;
#endif
  }

  static int count16(uint32_t bits) {
    bits -= (bits >> 1) & 0x5555;
    bits = (bits & 0x3333) + ((bits >> 2) & 0x3333);
    bits = (bits + (bits >> 4)) & 0x0F0F;
    return static_cast<int>((bits + (bits >> 8)) & 0x1F);
  }

  static void load(const unsigned char* line, size_t at, Scan& scan) {
    scan.chunk = at;
    scan.feeds = bytesof(line + at, '\n');
    scan.stops = bytesof(line + at, '\t') | scan.feeds;
  }

  // The line's fields part at TABs and end at its LF. The scan goes on from
  // the field it last reached (from the line's start for an earlier one),
  // sixteen bytes at a time, a chunk of fields passed whole by counting its
  // TABs. It runs on a copy of its state, which the compiler keeps in
  // registers: the record's bytes may alias any member.
  std::string_view linefield(int index) {
    if (!scanning_ || index < scan_.field) {
      scanning_ = true;
      scan_ = Scan{};
      load(record_, 0, scan_);
    }
    Scan scan = scan_;
    while (scan.field < index && !scan.ended) {
      while (scan.stops == 0) load(record_, scan.chunk + 16, scan);  // an LF ends every line
      const int count = count16(scan.stops);
      if (scan.feeds == 0 && count < index - scan.field) {
        scan.field += count;
        scan.stops = 0;
        continue;
      }
      // The field is in this chunk, or the line ends in it: stop by stop.
      while (scan.stops != 0 && scan.field < index) {
        const uint32_t first = scan.stops & (~scan.stops + 1);
        if ((scan.feeds & first) != 0) {
          scan.ended = true;
          break;
        }
        scan.start = scan.chunk + static_cast<size_t>(std::countr_zero(scan.stops)) + 1;
        scan.stops ^= first;
        ++scan.field;
      }
    }
    scan_ = scan;
    if (scan.field < index) return {};
    const char* line = reinterpret_cast<const char*>(record_);
    return std::string_view(line + scan.start, nextstop(scan) - scan.start);
  }

  // Where the field at the scan's start ends, the scan left where it is.
  size_t nextstop(const Scan& scan) const {
    if (scan.stops != 0) return scan.chunk + static_cast<size_t>(std::countr_zero(scan.stops));
    for (size_t at = scan.chunk + 16;; at += 16) {
      const uint32_t stops = bytesof(record_ + at, '\t') | bytesof(record_ + at, '\n');
      if (stops != 0) return at + static_cast<size_t>(std::countr_zero(stops));
    }
  }

  const Family& family_;
  const unsigned char* record_;
  const unsigned char* companion_;
  Scan scan_;
  bool scanning_ = false;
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
