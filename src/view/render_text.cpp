// Terminal and plain-text rendering.
#include "view/render.h"

namespace corvane::view {

namespace {

constexpr char kResetColour[] = "\x1b[0m";

void appendterminalline(std::string& out, const ScreenLine& line) {
  const Colour* shown = nullptr;
  for (const Run& run : line) {
    if (shown == nullptr || !(*shown == run.colour)) out += sgrsequence(run.colour);
    shown = &run.colour;
    out += run.glyphs;
  }
  if (shown != nullptr) out += kResetColour;
  out += '\n';
}

}  // namespace

std::string renderterminal(const std::vector<ScreenLine>& screen) {
  std::string out;
  for (const ScreenLine& line : screen) appendterminalline(out, line);
  out += kResetColour;
  return out;
}

std::string renderplain(const std::vector<ScreenLine>& screen) {
  std::string out;
  for (const ScreenLine& line : screen) {
    for (const Run& run : line) out += run.glyphs;
    out += '\n';
  }
  return out;
}

}  // namespace corvane::view
