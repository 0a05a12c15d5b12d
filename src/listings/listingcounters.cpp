// Counting the lines of a listing. The heading lines are read without an end
// test, so a listing too short for them stops the run with "Input past end
// of file".
#include "listings/listingcounters.h"

#include <functional>
#include <string>

#include "io/ascii.h"
#include "io/channel_numbers.h"
#include "io/closing.h"
#include "io/textfile.h"
#include "page/countsentence.h"
#include "page/numtext.h"
#include "page/storesingle.h"

namespace corvane {

namespace {

using LineTest = std::function<bool(const std::string& line)>;

float countlines(host::Host& host, std::string_view name, int headinglines,
                 const LineTest& counts) {
  openinput(host, kListingChannel, name);
  for (int i = 0; i < headinglines; ++i) readline(kListingChannel);
  float lines = 0;
  while (!atend(kListingChannel)) {
    if (counts(readline(kListingChannel))) lines = countup(lines);
  }
  closefile(kListingChannel);
  return lines;
}

// True when the line has no such byte or it is not a blank (position from 1).
bool notblankat(const std::string& line, size_t position) {
  return line.size() < position || line[position - 1] != ' ';
}

// Bytes 54 to 56 with A-Z lowered; past the end of a short line they are
// absent, so a short entry never reads "reg".
bool isregistered(const std::string& line) {
  std::string_view status = line.size() > 53 ? std::string_view(line).substr(53, 3) : "";
  return asciilower(status) == "reg";
}

bool isprogram(const std::string& line) { return notblankat(line, 4); }

}  // namespace

void keyword::subscribers(host::Host& host, std::string_view name) {
  float n = countlines(host, name, kSubscriberHeadingLines,
                       [](const std::string& line) { return notblankat(line, 3); });
  countsentence(n, "\x03TThere are\x03S" + numtext(n) + " \x03Tsubscribers to this BBS.",
                "\x03TThere is \x03S1 \x03Tsubscriber to this BBS.",
                "\x03TThere aren't any subscribers to this BBS!!");
}

void keyword::regged(host::Host& host, std::string_view name) {
  float n = countlines(host, name, kProgramHeadingLines, [](const std::string& line) {
    return isprogram(line) && isregistered(line);
  });
  countsentence(n, "\x03TThere are\x03S" + numtext(n) + " \x03Tregistered programs on this BBS.",
                "\x03TThere is\x03S 1 \x03Tregistered program on this BBS.",
                "\x03TThere are \x03SNO \x03Tregistered programs on this BBS!!");
}

void keyword::notregged(host::Host& host, std::string_view name) {
  float n = countlines(host, name, kProgramHeadingLines, [](const std::string& line) {
    return isprogram(line) && !isregistered(line);
  });
  countsentence(n, "\x03TThere are\x03S" + numtext(n) + " \x03Tunregistered programs on this BBS",
                "\x03TThere is\x03S 1 \x03Tunregistered program on this BBS",
                "\x03TThere are \x03SNO \x03Tunregistered programs on this BBS!!");
}

}  // namespace corvane
