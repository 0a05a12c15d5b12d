// A text colour of the viewer: one of the sixteen PC text-mode colours, or
// any 24-bit colour, with its SGR sequence for a terminal and its CSS value.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvane::view {

struct Colour {
  // 0-15 in PC order (0 black, 1 blue, ... 12 light red, 14 yellow,
  // 15 white), or -1 when the colour is given by red, green and blue.
  int pcnumber = 7;
  int red = 0, green = 0, blue = 0;

  static Colour pc(int number);
  static Colour rgb(int red, int green, int blue);

  bool operator==(const Colour&) const = default;
};

// Reads a colour as a palette file writes it: a PC colour number 0-15, a PC
// colour name ("lightred", "light red" and "light-red" alike, any case), or
// #rrggbb. Nothing when the text is none of these.
std::optional<Colour> parsecolour(std::string_view text);

// The SGR sequence that sets the colour as foreground on a black background.
std::string sgrsequence(const Colour& colour);

// The CSS value, #rrggbb (PC colours as the VGA palette shows them).
std::string csscolour(const Colour& colour);

// The PC colour nearest to a colour in the VGA palette (the least squared
// distance in red, green and blue; the lower number of two as near): a PC
// colour's own number, for a 24-bit colour the one that 16 colours can hold.
int nearestpc(const Colour& colour);

// A PC colour's name as palette files write it ("lightred").
std::string_view pcname(int number);

}  // namespace corvane::view
