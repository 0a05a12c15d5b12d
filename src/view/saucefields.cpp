// Filling the SAUCE record from the command line, the bulletin and the art.
#include "view/saucefields.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "cli/failure.h"
#include "cli/quoting.h"
#include "io/cp437.h"
#include "view/text.h"
#include "view/warning.h"

namespace corvane::view {

namespace {

constexpr char kSourceDateEpoch[] = "SOURCE_DATE_EPOCH";
constexpr char kFontName[] = "IBM VGA";
constexpr uint16_t kColumns = 80;
// The last second of 9999-12-31: later dates have no CCYYMMDD.
constexpr int64_t kLastSecond = 253402300799;

// Turns the bytes back into quoted UTF-8, so that the warning shows the cut text as the record
// will hold it, '?' marks included.
std::string shownglyphs(const std::string& cp437) {
  std::string utf8;
  for (char c : cp437) appendglyph(utf8, static_cast<unsigned char>(c));
  return quoted(utf8);
}

// A text of the command line as a field of `width` code-page-437 bytes.
std::string fieldtext(host::Console& console, const std::string& label, const std::string& utf8,
                      size_t width) {
  size_t replaced = 0;
  std::string text = cp437text(utf8, replaced);
  if (replaced > 0)
    warn(console, label + " " + quoted(utf8) + " has " + std::to_string(replaced) +
                      " character(s) that code page 437 lacks; written as '?'");
  // The width is checked after the conversion, when each character is one byte: twenty é are 40
  // bytes of UTF-8 but fit a 20-byte field, and a cut cannot split a character.
  if (text.size() > width) {
    text.resize(width);
    warn(console, label + " is longer than the SAUCE record's " + std::to_string(width) +
                      " characters; cut to " + shownglyphs(text));
  }
  return text;
}

int64_t epochseconds(const std::string& value) {
  // At most 18 digits keep std::stoll within 64 bits, whose largest number has 19; the digit test
  // also turns away signs and blanks, which std::stoll would accept.
  bool digits =
      !value.empty() && value.size() <= 18 &&
      std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!digits || std::stoll(value) > kLastSecond)
    throw failure(std::string(kSourceDateEpoch) + ": " + quoted(value) +
                  " is not a number of seconds since 1970");
  return std::stoll(value);
}

std::string datetext(const host::Date& date) {
  // The clamp holds the year to four digits, so that 7 March 2024 gives 20240307: eight characters
  // and the NUL, within the 16 of the buffer.
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02d%02d", std::clamp(date.year, 0, 9999), date.month,
                date.day);
  return text;
}

// A value too large for the field becomes the field's largest instead of wrapping round: 70000
// lines are stored as 65535, where a bare cast would give 4464.
template <typename Number>
Number capped(uint64_t value) {
  return static_cast<Number>(std::min<uint64_t>(value, std::numeric_limits<Number>::max()));
}

}  // namespace

std::string saucedate(host::Surroundings& surroundings, std::optional<int64_t> modified) {
  const char* epoch = surroundings.environment(kSourceDateEpoch);
  // An empty variable counts as unset and falls through to the local date; any other text must
  // pass epochseconds().
  if (epoch != nullptr && *epoch != '\0')
    return datetext(surroundings.utcdate(epochseconds(epoch)));
  return datetext(surroundings.localdate(modified ? *modified : surroundings.clockseconds()));
}

SauceRecord bulletinsauce(host::Host& host, const ViewOptions& options,
                          std::optional<int64_t> modified, uint64_t artsize, uint64_t lines) {
  SauceRecord record;
  std::string titlelabel = options.title.empty() ? "the title (the bulletin's name)" : "--title";
  record.title = fieldtext(host.console, titlelabel, titleof(options), sauce::kTitleWidth);
  record.author = fieldtext(host.console, "--author", options.author, sauce::kNameWidth);
  record.group = fieldtext(host.console, "--group", options.group, sauce::kNameWidth);
  record.date = saucedate(host.surroundings, modified);
  record.filesize = capped<uint32_t>(artsize);
  record.datatype = sauce::kCharacterData;
  record.filetype = sauce::kAnsiFile;
  record.tinfo1 = kColumns;
  record.tinfo2 = capped<uint16_t>(lines);
  // Any width other than 9 gets the 8-pixel flag.
  record.tflags = options.fontwidth == 9 ? sauce::kNinePixelLetters : sauce::kEightPixelLetters;
  record.tinfos = kFontName;
  return record;
}

}  // namespace corvane::view
