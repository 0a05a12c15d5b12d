// The colour-code sets as tables: each board's code for each of the sixteen
// PC colours, the colours of VBBS's own codes, and the putting of a line
// into a set.
#include "page/colourcodes.h"

#include <array>

namespace corvane {

namespace {

using namespace std::string_view_literals;

using CodeRow = std::array<std::string_view, kPcColours>;

struct SetEntry {
  CodeSet set;
  std::string_view name;
  CodeRow codes;  // by PC colour: black, blue, green, cyan, red, magenta, brown, light grey,
                  // dark grey, light blue, ..., yellow, white
};

// ANSI: SGR, each code whole (reset, intensity, foreground), as ANSI.SYS
// reads it: the light colours are the bold ones.
// Synchronet: Ctrl-A N (normal) first, as a colour letter keeps the high
// intensity of the code before it; then H for the light colours.
// Mystic and Renegade: the pipe code is the PC colour's number.
// WWIV: ^C and a digit name one of ten colours of the caller's own; the row
// takes the digit whose default colour is the PC colour on black without
// blinking, else the other intensity of the same hue, else 0. Red has neither
// (WWIV's only red, 6, blinks by default, and would make half the frame
// flash): it takes magenta, 3, the nearest steady colour but brown, which is
// the frame's other colour.
// RemoteAccess and ProBoard: Avatar's ^V ^A and the attribute byte itself,
// the PC colour on black.
// (Octal escapes: \001 is Ctrl-A, \003 Ctrl-C, \026 Ctrl-V, \033 ESC.)
constexpr SetEntry kSets[] = {
    {CodeSet::vbbs, "vbbs", {}},
    {CodeSet::ansi,
     "ansi",
     {"\033[0;30m", "\033[0;34m", "\033[0;32m", "\033[0;36m", "\033[0;31m", "\033[0;35m",
      "\033[0;33m", "\033[0;37m", "\033[0;1;30m", "\033[0;1;34m", "\033[0;1;32m", "\033[0;1;36m",
      "\033[0;1;31m", "\033[0;1;35m", "\033[0;1;33m", "\033[0;1;37m"}},
    {CodeSet::ctrla,
     "ctrl-a",
     {"\001N\001K", "\001N\001B", "\001N\001G", "\001N\001C", "\001N\001R", "\001N\001M",
      "\001N\001Y", "\001N\001W", "\001N\001H\001K", "\001N\001H\001B", "\001N\001H\001G",
      "\001N\001H\001C", "\001N\001H\001R", "\001N\001H\001M", "\001N\001H\001Y",
      "\001N\001H\001W"}},
    {CodeSet::pipe,
     "pipe",
     {"|00", "|01", "|02", "|03", "|04", "|05", "|06", "|07", "|08", "|09", "|10", "|11", "|12",
      "|13", "|14", "|15"}},
    {CodeSet::heart,
     "heart",
     {"\0030", "\0037", "\0035", "\0039", "\0033", "\0033", "\0038", "\0030", "\0030", "\0037",
      "\0035", "\0031", "\0033", "\0033", "\0032", "\0030"}},
    {CodeSet::avatar,
     "avatar",
     {"\026\001\000"sv, "\026\001\001", "\026\001\002", "\026\001\003", "\026\001\004",
      "\026\001\005", "\026\001\006", "\026\001\007", "\026\001\010", "\026\001\011",
      "\026\001\012", "\026\001\013", "\026\001\014", "\026\001\015", "\026\001\016",
      "\026\001\017"}},
};

// WWIV's default colours of its ten heart codes, as attributes: light grey,
// light cyan, yellow, magenta, white on blue, green, blinking light red,
// light blue, brown, cyan.
constexpr unsigned char kHeartAttributes[10] = {0x07, 0x0B, 0x0E, 0x05, 0x1F,
                                                0x02, 0x8C, 0x09, 0x06, 0x03};

// The colours of VBBS's codes as callers' screens showed them on black:
// plain text light grey, the frame light red and brown, sentence text light
// cyan with figures and names in yellow, and the digit codes in the colours
// that boards of this family used by default.
struct VbbsEntry {
  char code;
  int colour;
};

constexpr VbbsEntry kVbbsColours[] = {
    {'0', 7},  {'R', 12}, {'O', 6},  {'T', 11}, {'S', 14}, {'1', 14}, {'2', 11},
    {'3', 13}, {'4', 15}, {'5', 10}, {'6', 12}, {'7', 9},  {'8', 1},  {'9', 3},
};

// Which set each board family writes in.
struct FamilyEntry {
  std::string_view family;
  CodeSet set;
};

constexpr FamilyEntry kFamilies[] = {
    {"vbbs", CodeSet::vbbs},           {"wwiv", CodeSet::heart},    {"synchronet", CodeSet::ctrla},
    {"remoteaccess", CodeSet::avatar}, {"renegade", CodeSet::pipe}, {"mystic", CodeSet::pipe},
};

constexpr unsigned char kColourCode = 0x03;

const SetEntry& entryof(CodeSet set) {
  for (const SetEntry& entry : kSets)
    if (entry.set == set) return entry;
  return kSets[0];
}

}  // namespace

std::optional<CodeSet> codesetnamed(std::string_view name) {
  for (const SetEntry& entry : kSets)
    if (entry.name == name) return entry.set;
  return std::nullopt;
}

std::string_view codesetname(CodeSet set) { return entryof(set).name; }

std::string codesetlist() {
  std::string list;
  for (size_t i = 0; i < std::size(kSets); ++i) {
    if (i > 0) list += i + 1 == std::size(kSets) ? " or " : ", ";
    list += kSets[i].name;
  }
  return list;
}

std::optional<CodeSet> familycodes(std::string_view family) {
  for (const FamilyEntry& entry : kFamilies)
    if (entry.family == family) return entry.set;
  return std::nullopt;
}

int vbbscolour(unsigned char code) {
  for (const VbbsEntry& entry : kVbbsColours)
    if (static_cast<unsigned char>(entry.code) == code) return entry.colour;
  return -1;
}

std::string_view colourcode(CodeSet set, int colour) { return entryof(set).codes[colour]; }

int heartcolour(int digit) { return kHeartAttributes[digit] & 0x0F; }

std::string incodes(std::string_view line, CodeSet set) {
  if (set == CodeSet::vbbs) return std::string(line);
  std::string written;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] != kColourCode) {
      written += line[i];
      continue;
    }
    if (++i == line.size()) break;
    int colour = vbbscolour(static_cast<unsigned char>(line[i]));
    written += colourcode(set, colour < 0 ? vbbscolour('0') : colour);
  }
  return written;
}

}  // namespace corvane
