// Painting a whole bulletin as its pieces are read.
#pragma once

#include "view/bulletin.h"
#include "view/palette.h"
#include "view/viewfiles.h"

namespace corvane::view {

// Paints every piece of the source into the sink; `copy`, when given, keeps
// the pieces, and `output`, when given, is flushed after each piece.
void paintall(PieceSource& source, const Palette& palette, GlyphSink& sink, Spool* copy,
              OutputFile* output);

}  // namespace corvane::view
