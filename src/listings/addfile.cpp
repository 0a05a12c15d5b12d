// Copying a text file into the page body, and the empty body line.
#include "listings/addfile.h"

#include <string>

#include "io/channel_numbers.h"
#include "io/closing.h"
#include "io/textfile.h"
#include "page/frame.h"

namespace corvane {

namespace {

constexpr size_t kIncludedLineBytes = 70;

}  // namespace

void keyword::addfile(host::Host& host, std::string_view name) {
  openinput(host, kListingChannel, name);
  while (!atend(kListingChannel)) {
    std::string line = readline(kListingChannel);
    if (line.size() > kIncludedLineBytes) line.resize(kIncludedLineBytes);
    writebodyline(line);
  }
  closefile(kListingChannel);
}

void keyword::blank(host::Host&) { writebodyline(""); }

}  // namespace corvane
