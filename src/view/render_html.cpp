// The bulletin as a standalone web page: one <pre> of coloured spans, so the
// text stays selectable and readable by screen readers, and inline CSS with a
// monospace font stack that has the box-drawing glyphs.
#include <utility>

#include "view/render.h"
#include "view/text.h"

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

void appendstyle(std::string& out, const Palette& palette, const ColourClasses& classes) {
  out += "  color: " + csscolour(palette.defaultcolour()) + ";\n}\n";
  for (const auto& [css, number] : classes) {
    out += ".c" + std::to_string(number) + " { color: " + css + "; }\n";
  }
}

}  // namespace

void ColourCollector::glyphs(const Colour& colour, std::string_view) {
  if (!seen_.empty() && seen_.back() == colour) return;
  for (const Colour& known : seen_)
    if (known == colour) return;
  seen_.push_back(colour);
}

ColourClasses ColourCollector::classes() const {
  ColourClasses classes;
  for (const Colour& colour : seen_) classes.emplace(csscolour(colour), 0);
  int number = 0;
  for (auto& entry : classes) entry.second = number++;
  return classes;
}

HtmlWriter::HtmlWriter(std::string& out, ColourClasses classes, const Palette& palette,
                       std::string_view title)
    : FormWriter(out), classes_(std::move(classes)) {
  out_ += kPageStart;
  appendescaped(out_, printableutf8(title));
  out_ += kStyle;
  appendstyle(out_, palette, classes_);
  // The parser drops one newline straight after <pre>; kBodyStart ends with
  // it, so a bulletin's own empty first lines survive.
  out_ += kBodyStart;
}

// A run is a span of one colour; within it, runs of decoration are wrapped in
// an aria-hidden span, a blank staying with whatever comes before it.
void HtmlWriter::glyphs(const Colour& colour, std::string_view utf8) {
  if (!inrun_ || !(colour_ == colour)) {
    auto found = classes_.find(csscolour(colour));
    if (found == classes_.end()) throw UnknownColour{};
    closerun();
    out_ += "<span class=\"c" + std::to_string(found->second) + "\">";
    inrun_ = true;
    colour_ = colour;
  }
  size_t i = 0;
  while (i < utf8.size()) {
    size_t length = sequencelength(static_cast<unsigned char>(utf8[i]));
    std::string_view glyph = utf8.substr(i, length);
    bool decoration = isdecoration(glyph);
    if (glyph != " " && decoration != hidden_) {
      out_ += decoration ? "<span aria-hidden=\"true\">" : "</span>";
      hidden_ = decoration;
    }
    appendescaped(out_, glyph);
    i += length;
  }
}

void HtmlWriter::closerun() {
  if (!inrun_) return;
  if (hidden_) out_ += "</span>";
  out_ += "</span>";
  inrun_ = false;
  hidden_ = false;
}

void HtmlWriter::lineend() {
  closerun();
  out_ += '\n';
}

void HtmlWriter::end() { out_ += kPageEnd; }

}  // namespace corvane::view
