// Text files: lines read by the DOS line-end rules, lines written with CR LF,
// 512-byte blocks, the old content of a replaced file kept until the first
// block. Every failure ends the run through fatal().
#pragma once

#include <string>
#include <string_view>

#include "host/host.h"
#include "io/fatal.h"

namespace corvane {

// A text read from a file that is not a regular one (a device, a FIFO,
// standard input) may have no end: /dev/zero gives NUL bytes, which no line
// keeps, for ever, /dev/urandom lines without end. From such a file a line
// counts its NUL bytes too toward its limit, and at most this many bytes are
// read; beyond either, "Illegal function call".
constexpr uint64_t kLongestStreamedText = uint64_t{1} << 20;

// Opens the named file for reading on the channel.
void openinput(host::Host& host, int channel, std::string_view name,
               Where where = Where::current());

// The next line, without its line end. "Input past end of file" when no data
// is left; "Illegal function call" for a line of 32,767 bytes or more.
std::string readline(int channel, Where where = Where::current());

// True when no data byte is left before the physical end or a Ctrl-Z.
bool atend(int channel, Where where = Where::current());

// Opens the named file for writing on the channel, empty: an existing file
// keeps its old content until the first block is written or it is closed.
void openoutput(host::Host& host, int channel, std::string_view name,
                Where where = Where::current());

// Appends the text's bytes unchanged, then CR LF.
void writeline(int channel, std::string_view text, Where where = Where::current());

// Appends the text, then more, then CR LF: one line from two parts, with no
// copy to join them (the mail list's line of every user).
void writeline(int channel, std::string_view text, std::string_view more,
               Where where = Where::current());

}  // namespace corvane
