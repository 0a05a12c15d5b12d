// Reading a bulletin back by its lines. Title and footer lines are known
// byte for byte; a body line is the frame's left part, a middle of exactly
// 70 visible columns, and the frame's right part. A body text may itself
// hold CR LF, so lines are found by their form, not by splitting at CR LF.
#include "bulletinshape.h"

#include <vector>

#include "io/fatal.h"
#include "page/frame.h"

namespace corvane::fuzz {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kBodyStart =
    "\x03"
    "0 \x03"
    "R\xB3 \x03"
    "O\xBA ";
constexpr std::string_view kBodyEnd =
    " \x03"
    "R\xB3 \x03"
    "O\xBA\x03"
    "0\r\n";
constexpr int kBodyColumns = 70;
constexpr size_t kLongestMiddle = 400;

// The title lines the name gives, up to the first that cannot be built.
std::vector<std::string> titlelines(std::string_view bbsname) {
  std::vector<std::string> lines;
  try {
    for (int line = 1; line <= kTitleLines; ++line)
      lines.push_back(titleline(bbsname, line) + std::string(kLineEnd));
  } catch (const FatalError&) {}
  return lines;
}

bool startswith(std::string_view text, size_t at, std::string_view part) {
  return text.compare(at, part.size(), part) == 0;
}

// The length of the body line at `at`, or 0 when there is none.
size_t bodylinelength(std::string_view bulletin, size_t at) {
  if (!startswith(bulletin, at, kBodyStart)) return 0;
  size_t middle = at + kBodyStart.size();
  int visible = 0;
  for (size_t end = middle; end < bulletin.size() && end - middle <= kLongestMiddle; ++end) {
    if (visible == kBodyColumns && startswith(bulletin, end, kBodyEnd))
      return end + kBodyEnd.size() - at;
    visible += bulletin[end] == '\x03' ? -1 : 1;
  }
  return 0;
}

}  // namespace

BulletinShape bulletinshape(std::string_view bulletin, std::string_view bbsname) {
  BulletinShape shape;
  size_t at = 0;
  std::vector<std::string> title = titlelines(bbsname);
  while (at < bulletin.size() && shape.titlelines < static_cast<int>(title.size())) {
    if (!startswith(bulletin, at, title[shape.titlelines])) {
      shape.problem = "title line " + std::to_string(shape.titlelines + 1);
      return shape;
    }
    at += title[shape.titlelines++].size();
  }
  if (at < bulletin.size() && shape.titlelines < kTitleLines) {
    shape.problem = "bytes after a title line that cannot be built";
    return shape;
  }
  for (size_t length; at < bulletin.size() && (length = bodylinelength(bulletin, at)) > 0;) {
    at += length;
    ++shape.bodylines;
  }
  while (at < bulletin.size() && shape.footerlines < kFooterLines) {
    std::string line = footerline(shape.footerlines + 1) + std::string(kLineEnd);
    if (!startswith(bulletin, at, line)) {
      shape.problem = "line at byte " + std::to_string(at) + " is neither body nor footer";
      return shape;
    }
    at += line.size();
    ++shape.footerlines;
  }
  if (at < bulletin.size()) {
    shape.problem = "bytes after the footer";
    return shape;
  }
  shape.wellformed = true;
  return shape;
}

}  // namespace corvane::fuzz
