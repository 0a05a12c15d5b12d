// Colour names, numbers and their terminal and web forms.
#include "view/colour.h"

#include <cstdio>

#include "io/ascii.h"

namespace corvane::view {

namespace {

// The PC colour names, in PC order; each also has a few spellings of its own.
struct ColourName {
  // Must be written as foldname() leaves text, in lower case without blanks, hyphens or
  // underscores, or parsename() cannot match it.
  const char* name;
  int pcnumber;
};

constexpr ColourName kNames[] = {
    {"black", 0},      {"blue", 1},      {"green", 2},         {"cyan", 3},      {"red", 4},
    {"magenta", 5},    {"brown", 6},     {"lightgray", 7},     {"lightgrey", 7}, {"gray", 7},
    {"grey", 7},       {"darkgray", 8},  {"darkgrey", 8},      {"lightblue", 9}, {"lightgreen", 10},
    {"lightcyan", 11}, {"lightred", 12}, {"lightmagenta", 13}, {"yellow", 14},   {"white", 15},
};

// The SGR colour number of the eight PC base colours, in PC order.
constexpr int kAnsiBase[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The VGA palette's red, green and blue of the sixteen PC colours.
constexpr int kVga[16][3] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

// The text lowered, with blanks, hyphens and underscores left out.
std::string foldname(std::string_view text) {
  std::string folded;
  for (char c : text) {
    if (c == ' ' || c == '-' || c == '_') continue;
    folded += asciilower(c);
  }
  return folded;
}

// The limit of two characters keeps the sum at 99 or less, so it cannot overflow. A leading zero
// is accepted: 07 gives 7, while 16 and 007 give nothing.
std::optional<Colour> parsenumber(std::string_view text) {
  if (text.empty() || text.size() > 2) return std::nullopt;
  int number = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
  }
  if (number > 15) return std::nullopt;
  return Colour::pc(number);
}

int hexdigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = asciilower(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::optional<Colour> parsehex(std::string_view text) {
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  int parts[3];
  for (int i = 0; i < 3; ++i) {
    // Part i has its digits at 1 + 2i and 2 + 2i: for #ff8000, green (i = 1) reads characters 3
    // and 4, "80", which makes 8 * 16 + 0 = 128.
    int high = hexdigit(text[1 + 2 * i]);
    int low = hexdigit(text[2 + 2 * i]);
    if (high < 0 || low < 0) return std::nullopt;
    parts[i] = high * 16 + low;
  }
  return Colour::rgb(parts[0], parts[1], parts[2]);
}

std::optional<Colour> parsename(std::string_view text) {
  std::string folded = foldname(text);
  for (const ColourName& entry : kNames) {
    if (folded == entry.name) return Colour::pc(entry.pcnumber);
  }
  return std::nullopt;
}

}  // namespace

// The number indexes the VGA table unchecked, so the caller must keep it within 0-15.
Colour Colour::pc(int number) {
  Colour colour;
  colour.pcnumber = number;
  colour.red = kVga[number][0];
  colour.green = kVga[number][1];
  colour.blue = kVga[number][2];
  return colour;
}

Colour Colour::rgb(int red, int green, int blue) {
  Colour colour;
  // The -1 also keeps an rgb colour unequal to the PC colour with the same red, green and blue,
  // since the comparison covers every field.
  colour.pcnumber = -1;
  colour.red = red;
  colour.green = green;
  colour.blue = blue;
  return colour;
}

// The first character alone picks the reader, and a text that its reader refuses is not tried as
// another kind: 16 is not looked up as a name.
std::optional<Colour> parsecolour(std::string_view text) {
  if (!text.empty() && text[0] == '#') return parsehex(text);
  if (!text.empty() && text[0] >= '0' && text[0] <= '9') return parsenumber(text);
  return parsename(text);
}

std::string sgrsequence(const Colour& colour) {
  if (colour.pcnumber < 0) {
    // The leading 0 resets earlier attributes, so each sequence stands alone whatever colour came
    // before it.
    return "\x1b[0;38;2;" + std::to_string(colour.red) + ";" + std::to_string(colour.green) + ";" +
           std::to_string(colour.blue) + ";40m";
  }
  // The low three bits pick the base colour and bit 3 the bright range. Light red, 12, has 12 & 7
  // = 4, base 1, and bit 3 set, so its foreground is 90 + 1 = 91.
  int base = kAnsiBase[colour.pcnumber & 7];
  int foreground = (colour.pcnumber & 8) ? 90 + base : 30 + base;
  return "\x1b[0;" + std::to_string(foreground) + ";40m";
}

int nearestpc(const Colour& colour) {
  if (colour.pcnumber >= 0) return colour.pcnumber;
  int nearest = 0;
  // -1 stands for no distance yet, as a real one is at least 0.
  long least = -1;
  for (int number = 0; number < 16; ++number) {
    long red = colour.red - kVga[number][0];
    long green = colour.green - kVga[number][1];
    long blue = colour.blue - kVga[number][2];
    long distance = red * red + green * green + blue * blue;
    // The strict comparison keeps the lower number on a tie: #ff8000 is 85² + 43² = 9074 away from
    // both brown (6) and light red (12), and 6 is returned.
    if (least < 0 || distance < least) {
      least = distance;
      nearest = number;
    }
  }
  return nearest;
}

// The first name of each number in the table is its own.
std::string_view pcname(int number) {
  // Table order matters here: 7 gives "lightgray" because that row stands before its other
  // spellings.
  for (const ColourName& entry : kNames)
    if (entry.pcnumber == number) return entry.name;
  return "";
}

std::string csscolour(const Colour& colour) {
  // Room for #, six digits and the closing null, which holds as long as each part is within 0-255.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
  return text;
}

}  // namespace corvane::view
