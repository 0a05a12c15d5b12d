// Writing the page's lines to the bulletin, one finished line at a time.
#include "io/channel_numbers.h"
#include "io/textfile.h"
#include "page/frame.h"

namespace corvane {

void writetitle(std::string_view bbsname, Where where) {
  for (int line = 1; line <= kTitleLines; ++line) {
    writeline(kBulletinChannel, titleline(bbsname, line, where), where);
  }
}

void writebodyline(std::string_view text, Where where) {
  writeline(kBulletinChannel, bodyline(text, where), where);
}

void writefooter(Where where) {
  for (int line = 1; line <= kFooterLines; ++line) {
    writeline(kBulletinChannel, footerline(line), where);
  }
}

}  // namespace corvane
