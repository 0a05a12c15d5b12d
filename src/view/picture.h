// The bulletin as a picture: its ANSI art drawn by libansilove, the library
// made for it, in the IBM VGA 8x16 font at 80 columns, as a PNG. A build
// made without libansilove has no pictures, and says so.
#pragma once

#include <cstdint>
#include <string>

#include "host/surroundings.h"

namespace corvane::view {

// Whether this build can draw pictures.
bool candrawpictures();

// The tallest picture, in rows of glyphs: 16 pixels a row, and PNG readers
// (libpng among them) refuse images taller than 1,000,000 pixels.
constexpr uint64_t kMostPictureRows = 1000000 / 16;

// The PNG of ANSI art (without a SAUCE record), its glyphs `fontwidth`
// pixels wide (8, or 9 with the ninth column of the box glyphs drawn); the
// library is loaded through `surroundings`. Throws Failure.
std::string drawpicture(host::Surroundings& surroundings, std::string& ansiart, int fontwidth);

}  // namespace corvane::view
