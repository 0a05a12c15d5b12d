// Writing the page's lines to the bulletin, one finished line at a time, in
// the colour codes that the run chose.
#include "io/channel_numbers.h"
#include "io/textfile.h"
#include "page/frame.h"

namespace corvane {

namespace {

CodeSet pagecodes = CodeSet::vbbs;

void writepageline(const std::string& line, Where where) {
  if (pagecodes == CodeSet::vbbs) writeline(kBulletinChannel, line, where);
  else writeline(kBulletinChannel, incodes(line, pagecodes), where);
}

}  // namespace

void setpagecodes(CodeSet set) { pagecodes = set; }

void writetitle(std::string_view bbsname, Where where) {
  for (int line = 1; line <= kTitleLines; ++line) {
    writepageline(titleline(bbsname, line, where), where);
  }
}

void writebodyline(std::string_view text, Where where) {
  writepageline(bodyline(text, where), where);
}

void writefooter(Where where) {
  for (int line = 1; line <= kFooterLines; ++line) {
    writepageline(footerline(line), where);
  }
}

}  // namespace corvane
