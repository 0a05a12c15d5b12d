// Fixed-width fields: copied whole into a text, and filled from one.
#include "io/field.h"

#include <algorithm>
#include <cstring>

namespace corvane {

std::string fieldtext(const unsigned char* field, int width) {
  return std::string(reinterpret_cast<const char*>(field), static_cast<size_t>(width));
}

void setfield(unsigned char* field, int width, std::string_view text) {
  size_t size = static_cast<size_t>(width);
  size_t taken = std::min(text.size(), size);
  if (taken > 0) std::memcpy(field, text.data(), taken);  // an empty view may have no place
  std::memset(field + taken, ' ', size - taken);
}

}  // namespace corvane
