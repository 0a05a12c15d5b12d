// The bulletin as a standalone web page: one <pre> of coloured spans, so the
// text stays selectable and readable by screen readers, and inline CSS with a
// monospace font stack that has the box-drawing glyphs.
#include <map>

#include "view/render.h"

namespace corvane::view {

namespace {

constexpr char kPageStart[] = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta name="generator" content="corvane-view">
<title>)";

constexpr char kStyle[] = R"(</title>
<style>
html, body { margin: 0; background: #000000; }
main { padding: 16px; overflow-x: auto; }
pre.bulletin {
  margin: 0;
  font-family: "DejaVu Sans Mono", "Noto Sans Mono", "Liberation Mono", "Cascadia Mono",
               Consolas, Menlo, "Courier New", monospace;
  font-size: 16px;
  line-height: normal;
  font-variant-ligatures: none;
  font-kerning: none;
  background: #000000;
)";

constexpr char kBodyStart[] = R"(</style>
</head>
<body>
<main>
<pre class="bulletin">
)";

constexpr char kPageEnd[] = R"(</pre>
</main>
</body>
</html>
)";

// One CSS class per colour that the page shows, numbered in the order of
// their CSS values.
using ColourClasses = std::map<std::string, int>;

ColourClasses colourclasses(const std::vector<ScreenLine>& screen) {
  ColourClasses classes;
  for (const ScreenLine& line : screen) {
    for (const Run& run : line) classes.emplace(csscolour(run.colour), 0);
  }
  int number = 0;
  for (auto& entry : classes) entry.second = number++;
  return classes;
}

void appendescaped(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out += c; break;
    }
  }
}

// The length of the UTF-8 sequence that starts with this byte.
size_t sequencelength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  return 4;
}

// Box drawing (U+2500-U+257F) and block elements (U+2580-U+259F): the frame,
// which a screen reader would only read out as noise.
bool isdecoration(std::string_view glyph) {
  if (glyph.size() != 3 || glyph[0] != '\xE2') return false;
  unsigned char second = static_cast<unsigned char>(glyph[1]);
  unsigned char third = static_cast<unsigned char>(glyph[2]);
  return second == 0x94 || second == 0x95 || (second == 0x96 && third <= 0x9F);
}

// The glyphs of one run, runs of decoration wrapped in an aria-hidden span.
// A blank stays with whatever comes before it.
void appendglyphs(std::string& out, std::string_view glyphs) {
  bool hidden = false;
  size_t i = 0;
  while (i < glyphs.size()) {
    size_t length = sequencelength(static_cast<unsigned char>(glyphs[i]));
    std::string_view glyph = glyphs.substr(i, length);
    bool decoration = isdecoration(glyph);
    if (glyph != " " && decoration != hidden) {
      out += decoration ? "<span aria-hidden=\"true\">" : "</span>";
      hidden = decoration;
    }
    appendescaped(out, glyph);
    i += length;
  }
  if (hidden) out += "</span>";
}

void appendline(std::string& out, const ScreenLine& line, const ColourClasses& classes) {
  for (const Run& run : line) {
    out += "<span class=\"c" + std::to_string(classes.at(csscolour(run.colour))) + "\">";
    appendglyphs(out, run.glyphs);
    out += "</span>";
  }
  out += '\n';
}

void appendstyle(std::string& out, const Palette& palette, const ColourClasses& classes) {
  out += "  color: " + csscolour(palette.defaultcolour()) + ";\n}\n";
  for (const auto& [css, number] : classes) {
    out += ".c" + std::to_string(number) + " { color: " + css + "; }\n";
  }
}

}  // namespace

std::string renderhtml(const std::vector<ScreenLine>& screen, const Palette& palette,
                       std::string_view title) {
  ColourClasses classes = colourclasses(screen);
  std::string out = kPageStart;
  appendescaped(out, title);
  out += kStyle;
  appendstyle(out, palette, classes);
  // The parser drops one newline straight after <pre>; kBodyStart ends with
  // it, so a bulletin's own empty first lines survive.
  out += kBodyStart;
  for (const ScreenLine& line : screen) appendline(out, line, classes);
  out += kPageEnd;
  return out;
}

}  // namespace corvane::view
