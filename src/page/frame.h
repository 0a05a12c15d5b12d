// The framed page: a title block with the board's name in a small box, body
// lines framed on both sides, and a footer, all 79 visible columns wide and
// drawn with code-page-437 box characters and colour codes.
#pragma once

#include <string>
#include <string_view>

#include "io/fatal.h"
#include "page/colourcodes.h"

namespace corvane {

// Byte length minus 2 for every 03 byte (a colour code takes no column); a
// 03 byte at the very end counts too, so the value may even be negative.
float visiblelength(std::string_view text);

// The text with blanks on both sides to exactly width visible columns:
// floor(d/2) before and ceil(d/2) after, d being the room left over.
// "Illegal function call" when the text is wider than width.
std::string centerfield(std::string_view text, float width, Where where = Where::current());

// The bytes of one page line, without its line end. Title lines are numbered
// 1 to 7 and footer lines 1 to 3. "Illegal function call" when a line would
// need a negative number of blanks or box characters (a board name or body
// text wider than 70 visible columns).
std::string titleline(std::string_view bbsname, int line, Where where = Where::current());
std::string bodyline(std::string_view text, Where where = Where::current());
std::string footerline(int line);

constexpr int kTitleLines = 7;
constexpr int kFooterLines = 3;

// The colour codes that the page's lines are written in: vbbs until a run
// chooses another set. The lines are built in VBBS codes all the same.
void setpagecodes(CodeSet set);

// Write the page's lines to the bulletin channel, each line built completely
// and put into the page's codes before it is written, so nothing goes out
// for a line that fails.
void writetitle(std::string_view bbsname, Where where = Where::current());
void writebodyline(std::string_view text, Where where = Where::current());
void writefooter(Where where = Where::current());

}  // namespace corvane
