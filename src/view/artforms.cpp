// ANSI art streams to its file as the bulletin is read, the SAUCE record
// last; the picture needs the whole art first, and is drawn from memory,
// within a bound of rows that keeps the picture readable and the memory
// within reach.
#include "view/artforms.h"

#include "cli/quoting.h"
#include "view/ansiart.h"
#include "view/painting.h"
#include "view/picture.h"
#include "view/saucefields.h"
#include "view/warning.h"

namespace corvane::view {

namespace {

// The count grows with each glyph, so this is called once the painting is done.
void warnofsubstitutes(host::Console& console, const InputFile& input,
                       const AnsiArtWriter& writer) {
  if (writer.substituted() == 0) return;
  warn(console, input.shownname() + ": " + std::to_string(writer.substituted()) +
                    " ESC or SUB byte(s), which ANSI art would act on, written as the triangles "
                    "\u25C4 and \u25BA");
}

}  // namespace

void warnofpalettecolours(host::Console& console, const ViewOptions& options,
                          const Palette& palette) {
  std::string entries;
  // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would not
  // end.
  for (int code = 0; code < 256; ++code) {
    auto byte = static_cast<unsigned char>(code);
    if (!palette.knows(byte) || palette.colourof(byte).pcnumber >= 0) continue;
    Colour colour = palette.colourof(byte);
    // AnsiArtWriter picks its colour with the same function, so the warning names the one that is
    // written.
    int nearest = nearestpc(colour);
    entries += entries.empty() ? "" : ", ";
    entries += shown(std::string(1, static_cast<char>(byte))) + "=" + csscolour(colour) + " as " +
               std::to_string(nearest) + " (" + std::string(pcname(nearest)) + ")";
  }
  if (!entries.empty())
    warn(console, shown(options.palette) +
                      ": ANSI art has only the 16 PC colours; written as the nearest: " + entries);
}

void writeansiart(host::Host& host, const ViewOptions& options, InputFile& input,
                  const Palette& palette) {
  OutputFile output(host, options.output, Placement::replaced);
  AnsiArtWriter writer(output.text());
  paintall(input, palette, writer, nullptr, &output);
  // The last reset belongs to the art, so it goes out before the size is taken for the SAUCE
  // record.
  writer.end();
  warnofsubstitutes(host.console, input, writer);
  if (options.sauce) {
    // The size is read while the record is not yet appended, so it does not count the record's own
    // bytes.
    SauceRecord record =
        bulletinsauce(host, options, input.modified(), output.size(), writer.lines());
    output.text() += saucebytes(record);
  }
  output.close();
}

void writepicture(host::Host& host, const ViewOptions& options, InputFile& input,
                  const Palette& palette) {
  OutputFile output(host, options.output, Placement::replaced);
  std::string art;
  // The writer keeps a reference to `art`, which must therefore outlive it and holds the whole
  // bulletin until the picture is drawn.
  AnsiArtWriter writer(art);
  Painter painter(palette, writer);
  for (std::string_view piece = input.next(); !piece.empty(); piece = input.next()) {
    painter.feed(piece);
    // Checked after every piece, so a bulletin that is too long is given up early and not gathered
    // whole. The line still going on counts too: 200 glyphs on it make 200 / 80 + 1 = 3 rows.
    if (writer.rows() > kMostPictureRows)
      throw failure(input.shownname() + ": too long for a picture: more than " +
                    std::to_string(kMostPictureRows) + " rows of 80 columns");
  }
  painter.finish();
  writer.end();
  warnofsubstitutes(host.console, input, writer);
  // Drawn after end(), so the art handed over is complete, its last reset included.
  output.text() = drawpicture(host.surroundings, art, options.fontwidth);
  output.close();
}

}  // namespace corvane::view
