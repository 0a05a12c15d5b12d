// Reading a page written in a board's colour codes (any set but vbbs, whose
// codes a viewer reads with its palette): the bytes in, the text and the
// colours out, in order, whatever pieces the bytes arrive in.
#pragma once

#include <string>

#include "page/colourcodes.h"

namespace corvane {

// What a reader hands on.
class CodeSink {
 public:
  virtual ~CodeSink() = default;
  virtual void text(unsigned char byte) = 0;  // a byte that is no part of a code
  virtual void colour(int pccolour) = 0;      // what follows shows in this PC colour
};

// The codes of each set, as the boards read them:
// - ansi: ESC [ ... m sets the colour (0, 1, 22, 30-37, 39, 90-97; the
//   others, backgrounds among them, change nothing); any other ESC [
//   sequence is left out whole, and so is an ESC without [.
// - ctrl-a: Ctrl-A and a letter K R G Y B M C W (either case) sets the
//   colour, H the high intensity, N the normal colour; any other byte after
//   Ctrl-A (backgrounds 0-7 among them) changes nothing.
// - pipe: | and two digits 00-15 set the colour, 16-23 (backgrounds) change
//   nothing; a | that no such pair follows is text.
// - heart: Ctrl-C and a digit sets the colour of WWIV's default for it; any
//   other byte after Ctrl-C shows code 0's.
// - avatar: Ctrl-V Ctrl-A and the attribute byte, whatever byte that is
//   (a line end too), sets the attribute's foreground; Ctrl-V and any other
//   byte changes nothing.
// A code's bytes never show. A code cut off by a line end (CR or LF) is left
// out, and the line end is text, except the avatar attribute byte.
class CodeReader {
 public:
  explicit CodeReader(CodeSet set) : set_(set) {}
  void take(unsigned char byte, CodeSink& sink);
  // After the last byte: a | that began no code is text.
  void finish(CodeSink& sink);

 private:
  void begin(unsigned char byte, CodeSink& sink);
  void carryon(unsigned char byte, CodeSink& sink);
  void ansi(unsigned char byte, CodeSink& sink);
  void ctrla(unsigned char byte, CodeSink& sink);
  void pipe(unsigned char byte, CodeSink& sink);
  void heart(unsigned char byte, CodeSink& sink);
  void avatar(unsigned char byte, CodeSink& sink);
  void setsgr(CodeSink& sink);
  void showcolour(CodeSink& sink);
  void releasepipe(CodeSink& sink);

  CodeSet set_;
  std::string held_;        // the bytes of the code begun so far
  int base_ = 7;            // the colour without its high intensity (0-7)
  bool high_ = false;       // bold (ansi) or high intensity (ctrl-a)
  bool brightsgr_ = false;  // ansi 90-97
};

}  // namespace corvane
