// The tests' own reading of ANSI art, apart from the viewer's writing of it:
// the art split from its SAUCE record at the byte 1A, the art decoded into
// lines of characters with the PC colour each is drawn in, and the record's
// fields read at their offsets in the public SAUCE layout.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::view::testing {

// One character of the art and the PC colour (0-15) of its foreground, as
// an ANSI reader keeps them: ESC[0m resets to 7 on 0, 1 makes the colour
// bright, 30-37 and 40-47 set the foreground and the background.
struct Cell {
  char byte;
  int foreground;
  int background;
};

struct DecodedArt {
  std::vector<std::vector<Cell>> lines;  // split at CR LF
  std::vector<std::string> sequences;    // every escape sequence, in order
  std::string problem;                   // "" when every byte was understood
};

// Reads the art: its characters, SGR sequences and CR LF line ends. Any other
// escape sequence, a lone CR or LF, or text after the last line end is told
// in `problem`.
DecodedArt decodeart(std::string_view art);

// The art without its escape sequences.
std::string withoutsequences(std::string_view art);

struct SauceFields {
  std::string id, version, title, author, group, date;
  uint32_t filesize = 0;
  int datatype = -1, filetype = -1;
  int tinfo1 = -1, tinfo2 = -1, tinfo3 = -1, tinfo4 = -1;
  int comments = -1, tflags = -1;
  std::string tinfos;
};

// The 128 bytes after a file's last 1A, read field by field; `found` is
// false when the file does not end in a 1A and 128 bytes.
struct SplitFile {
  std::string art;  // the bytes before the 1A (the whole file without one)
  bool found = false;
  SauceFields sauce;
};
SplitFile splitsauce(std::string_view file);

}  // namespace corvane::view::testing
