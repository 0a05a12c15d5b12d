// UTF-8 read point by point, and the code page's characters looked up.
#include "view/text.h"

#include <map>

#include "io/cp437.h"

namespace corvane::view {

namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD in UTF-8
constexpr char kUnknownCp437 = '?';

// The lead byte's sequence length and the bits it carries; 0 for a byte that
// cannot lead.
struct Lead {
  size_t length;
  char32_t bits;
};

Lead leadof(unsigned char byte) {
  if (byte < 0x80) return {1, byte};
  if (byte >= 0xC2 && byte <= 0xDF) return {2, char32_t(byte & 0x1F)};
  if (byte >= 0xE0 && byte <= 0xEF) return {3, char32_t(byte & 0x0F)};
  if (byte >= 0xF0 && byte <= 0xF4) return {4, char32_t(byte & 0x07)};
  return {0, 0};
}

// The least code point that a sequence of each length may hold.
constexpr char32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};

bool iscontrol(char32_t point) { return point < 0x20 || (point >= 0x7F && point <= 0x9F); }

// The byte whose glyph a printable character is, or the unknown mark.
char cp437byte(char32_t point) {
  static const std::map<char32_t, char> high = [] {
    std::map<char32_t, char> table;
    for (int byte = 0x80; byte <= 0xFF; ++byte)
      table[cp437glyph(static_cast<unsigned char>(byte))] = static_cast<char>(byte);
    return table;
  }();
  if (point >= 0x20 && point < 0x7F) return static_cast<char>(point);
  auto found = high.find(point);
  return found == high.end() ? kUnknownCp437 : found->second;
}

}  // namespace

Utf8Point firstpoint(std::string_view text) {
  Lead lead = leadof(static_cast<unsigned char>(text[0]));
  if (lead.length == 0 || lead.length > text.size()) return {};
  char32_t point = lead.bits;
  for (size_t i = 1; i < lead.length; ++i) {
    auto byte = static_cast<unsigned char>(text[i]);
    if ((byte & 0xC0) != 0x80) return {};
    point = (point << 6) | (byte & 0x3F);
  }
  bool surrogate = point >= 0xD800 && point <= 0xDFFF;
  if (point < kLeast[lead.length] || surrogate || point > 0x10FFFF) return {};
  return {point, lead.length, true};
}

std::string printableutf8(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    Utf8Point next = firstpoint(text);
    if (next.wellformed && !iscontrol(next.point)) out += text.substr(0, next.length);
    else out += kReplacement;
    text.remove_prefix(next.length);
  }
  return out;
}

std::string cp437text(std::string_view utf8, size_t& replaced) {
  std::string out;
  replaced = 0;
  while (!utf8.empty()) {
    Utf8Point next = firstpoint(utf8);
    char byte = next.wellformed ? cp437byte(next.point) : kUnknownCp437;
    if (byte == kUnknownCp437 && !(next.wellformed && next.point == '?')) ++replaced;
    out += byte;
    utf8.remove_prefix(next.length);
  }
  return out;
}

}  // namespace corvane::view
