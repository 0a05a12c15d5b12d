// The colour codes a page can be written in: VBBS's own, in which every line
// is built, and those of the other boards, each one table from the sixteen PC
// colours. A finished line is put into another set as it is written, so the
// frame's columns, counted in VBBS codes, stay what they are.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvane {

enum class CodeSet { vbbs, ansi, ctrla, pipe, heart, avatar };

// The sets by the names that --codes takes ("ctrl-a"), and back.
std::optional<CodeSet> codesetnamed(std::string_view name);
std::string_view codesetname(CodeSet set);
// "vbbs, ansi, ctrl-a, pipe, heart or avatar", for messages and help.
std::string codesetlist();

// The set of a board family ("synchronet"), for a run that names the family
// and no set; nothing for a name that is no family.
std::optional<CodeSet> familycodes(std::string_view family);

// The PC colour number (0 black ... 7 light grey ... 15 white).
constexpr int kPcColours = 16;
constexpr int kPlainColour = 7;

// The PC colour that a VBBS code character shows on a caller's screen, or -1
// for a character that has none (it shows as code 0 does).
int vbbscolour(unsigned char code);

// The set's code that shows what follows in the PC colour `colour` (0-15);
// empty for vbbs, whose codes stand for colours the board chooses.
std::string_view colourcode(CodeSet set, int colour);

// The PC colour that WWIV's heart code ^C<digit> shows in WWIV's default
// colours (the foreground: code 4 is white on blue, code 6 blinks).
int heartcolour(int digit);

// The line, built in VBBS codes, in the set's codes: each 03 byte and the
// byte after it become the code of that code's colour, and a 03 that ends
// the line is left out. Every other byte is kept as it is; for vbbs the whole
// line is.
std::string incodes(std::string_view line, CodeSet set);

}  // namespace corvane
