// The painting loop over a source of pieces.
#include "view/painting.h"

namespace corvane::view {

void paintall(PieceSource& source, const Palette& palette, GlyphSink& sink, Spool* copy,
              OutputFile* output) {
  Painter painter(palette, sink);
  for (std::string_view piece = source.next(); !piece.empty(); piece = source.next()) {
    if (copy != nullptr) copy->keep(piece);
    painter.feed(piece);
    if (output != nullptr) output->flush();
  }
  painter.finish();
}

}  // namespace corvane::view
