// The shape of a bulletin file: the title block's lines, framed body lines,
// the footer's lines, each ending in CR LF. A complete bulletin has all
// seven title lines and all three footer lines; after a fatal error it is
// cut after a whole line and has no footer.
#pragma once

#include <string>
#include <string_view>

namespace corvane::fuzz {

struct BulletinShape {
  bool wellformed = false;  // whole lines of the three kinds, in order
  int titlelines = 0;
  int bodylines = 0;
  int footerlines = 0;
  std::string problem;  // what broke the form, when it is not well formed

  bool complete() const { return wellformed && titlelines == 7 && footerlines == 3; }
};

BulletinShape bulletinshape(std::string_view bulletin, std::string_view bbsname);

}  // namespace corvane::fuzz
