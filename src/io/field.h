// Fixed-width fields inside record buffers, turned into texts and back.
#pragma once

#include <string>
#include <string_view>

namespace corvane {

// A text of exactly width bytes: every byte of the field, NULs included.
std::string fieldtext(const unsigned char* field, int width);

// The text left-aligned in the field, cut to its width or padded with blanks.
void setfield(unsigned char* field, int width, std::string_view text);

}  // namespace corvane
