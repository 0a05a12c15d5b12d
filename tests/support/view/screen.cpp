// Collecting a painted screen, and replaying it through the viewer's writers.
#include "support/view/screen.h"

#include <utility>

namespace corvane::view {

namespace {

// Collects the screen, joining a glyph to the line's last run when the colour
// is the same.
class ScreenCollector : public Utf8GlyphSink {
 public:
  void glyphs(const Colour& colour, std::string_view utf8) override {
    ScreenLine& line = current_;
    // The empty test must come first, since back() on an empty line is undefined.
    if (line.empty() || !(line.back().colour == colour)) line.push_back(Run{colour, {}});
    line.back().glyphs += utf8;
  }
  void lineend() override {
    screen_.push_back(std::move(current_));
    // A moved-from vector has no promised contents, so it is cleared before the next line.
    current_.clear();
  }
  // Hands the lines over and gives up its own, so it is meant to be called once, at the end.
  // Glyphs with no lineend() after them are not included.
  std::vector<ScreenLine> screen() { return std::move(screen_); }

 private:
  std::vector<ScreenLine> screen_;
  ScreenLine current_;
};

template <typename Writer, typename... Arguments>
std::string rendered(const std::vector<ScreenLine>& screen, Arguments&&... arguments) {
  std::string out;
  Writer writer(out, std::forward<Arguments>(arguments)...);
  replay(screen, writer);
  return out;
}

}  // namespace

// The lines are views into the given bytes, which must outlive them. A final LF adds no empty
// line, and a last piece without LF keeps its CR: "a\r\nb\r" gives "a" and "b\r".
std::vector<std::string_view> bulletinlines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  while (!bytes.empty()) {
    size_t end = bytes.find('\n');
    if (end == std::string_view::npos) {
      lines.push_back(bytes);
      break;
    }
    std::string_view line = bytes.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    bytes.remove_prefix(end + 1);
  }
  return lines;
}

std::vector<ScreenLine> screenlines(std::string_view bytes, const Palette& palette) {
  ScreenCollector collector;
  Painter painter(palette, collector);
  painter.feed(bytes);
  // The painter must finish before the screen is taken, as screen() empties the collector.
  painter.finish();
  return collector.screen();
}

void replay(const std::vector<ScreenLine>& screen, FormWriter& writer) {
  for (const ScreenLine& line : screen) {
    // An empty line has no runs but still gets its lineend(), so blank lines survive.
    for (const Run& run : line) writer.glyphs(run.colour, run.glyphs);
    writer.lineend();
  }
  writer.end();
}

std::string renderterminal(const std::vector<ScreenLine>& screen) {
  return rendered<TerminalWriter>(screen);
}

std::string renderplain(const std::vector<ScreenLine>& screen) {
  return rendered<PlainWriter>(screen);
}

std::string renderhtml(const std::vector<ScreenLine>& screen, const Palette& palette,
                       std::string_view title) {
  // The HTML writer takes the colour classes when it is built, so the screen is gone through
  // twice: first to gather its colours, then to write it. Line ends do not matter to the first
  // pass.
  ColourCollector collector;
  for (const ScreenLine& line : screen)
    for (const Run& run : line) collector.glyphs(run.colour, run.glyphs);
  return rendered<HtmlWriter>(screen, collector.classes(), palette, title);
}

}  // namespace corvane::view
