// The forms for sharing a bulletin beyond the board: ANSI art with its SAUCE
// record, and a PNG picture of that art. Each output file is put in place
// whole or not at all.
#pragma once

#include "host/host.h"
#include "view/options.h"
#include "view/palette.h"
#include "view/viewfiles.h"

namespace corvane::view {

// Warns, once, of the palette's 24-bit colours, which 16-colour art cannot
// hold: each is written as the nearest PC colour.
void warnofpalettecolours(host::Console& console, const ViewOptions& options,
                          const Palette& palette);

// Each writes its output file through the host.
void writeansiart(host::Host& host, const ViewOptions& options, InputFile& input,
                  const Palette& palette);
void writepicture(host::Host& host, const ViewOptions& options, InputFile& input,
                  const Palette& palette);

}  // namespace corvane::view
