// The console on a Linux host: a terminal gets glyphs and control
// sequences, a redirected stream the plain bytes with CR LF line ends.
#include "io/console.h"

#include <string>

#include "io/cp437.h"

namespace corvane {

namespace {

constexpr char kClearScreen[] = "\x1b[H\x1b[2J";
constexpr char kHome[] = "\x1b[H";

// The SGR colour numbers of the eight PC colours, in PC order.
constexpr int kAnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

bool inputconsole = false;
bool outputconsole = false;

// What the console holds back, while it does.
struct Held {
  bool holding = false;
  bool colour = false;  // a colour is among the bytes held
  std::string bytes;
};

Held held;

void emit(host::Console& console, std::string_view bytes) {
  int ignored = 0;
  if (held.holding) held.bytes += bytes;
  else console.writeconsole(bytes, ignored);
}

// What one byte of a line does on the terminal.
void appendforterminal(std::string& out, unsigned char byte) {
  switch (byte) {
    case 0x07: out += '\a'; break;
    case 0x09: out += '\t'; break;
    case 0x0A:
    case 0x0D: out += "\r\n"; break;
    case 0x0B: out += kHome; break;
    case 0x0C: out += kClearScreen; break;
    case 0x1C: out += "\x1b[C"; break;
    case 0x1D: out += "\x1b[D"; break;
    case 0x1E: out += "\x1b[A"; break;
    case 0x1F: out += "\x1b[B"; break;
    default: appendglyph(out, byte); break;
  }
}

}  // namespace

void consolestart(host::Console& console) {
  outputconsole = console.isterminal(1);
  inputconsole = console.isterminal(0);
}

bool stdinisconsole() { return inputconsole; }
bool stdoutisconsole() { return outputconsole; }

void writeconsoleline(host::Console& console, std::string_view text) {
  std::string out;
  out.reserve(text.size() * 3 + 2);
  for (char c : text) {
    unsigned char byte = static_cast<unsigned char>(c);
    if (outputconsole) appendforterminal(out, byte);
    else if (byte == 0x0D || byte == 0x0A) out += "\r\n";
    else out += c;
  }
  out += "\r\n";
  emit(console, out);
}

void clearconsole(host::Console& console) {
  if (outputconsole) emit(console, kClearScreen);
}

void setconsolecolour(host::Console& console, int foreground, int background, Where where) {
  if (foreground < 0 || foreground > 31 || background < 0 || background > 15)
    fatal(kIllegalFunctionCall, where);
  if (!outputconsole) return;
  std::string sgr = "\x1b[0;";
  if (foreground >= 16) sgr += "5;";
  int base = kAnsiColour[foreground & 7];
  sgr += std::to_string((foreground & 8) ? 90 + base : 30 + base);
  sgr += ";" + std::to_string(40 + kAnsiColour[background & 7]) + "m";
  // Marked first, so that a signal arriving during the write still resets it.
  if (held.holding) held.colour = true;
  else console.setcolourinforce(true);
  emit(console, sgr);
}

void writeconsoleraw(host::Console& console, std::string_view bytes) { emit(console, bytes); }

void resetconsolecolour(host::Console& console) {
  if (!console.colourinforce()) return;
  int ignored = 0;
  console.writeconsole("\x1b[0m", ignored);
  console.setcolourinforce(false);
}

void holdconsole() { held.holding = true; }

void releaseconsole(host::Console& console) {
  if (!held.holding) return;
  if (held.colour) console.setcolourinforce(true);
  std::string bytes = std::move(held.bytes);
  held = Held();
  int ignored = 0;
  console.writeconsole(bytes, ignored);
}

void dropconsole() { held = Held(); }

}  // namespace corvane
