// The terminal half of the host layer: whether a standard stream is a
// terminal, unbuffered writes to standard output, the key wait, and the
// signals that must never leave the terminal in raw mode or in colour, nor
// a stopped prompt in its own mode.
#pragma once

#include <string_view>

namespace corvane::host {

bool isterminal(int fd);

// Writes all bytes to standard output; failures are ignored (the console is
// for people, never the result of the run).
void writeconsole(std::string_view bytes);

// Remembers whether an SGR colour is in force on the terminal, so that the
// end of the process, however it comes, can reset it.
void setcolourinforce(bool inforce);
bool colourinforce();

// Makes every signal that ends the process reset the terminal's mode
// and colour before it ends the process as it normally does; and makes a
// stop during the key wait give the terminal its normal mode while stopped,
// the key wait's mode coming back when the process continues. Signals found
// ignored stay ignored.
void preparesignals();

// Waits about the given number of milliseconds.
void pause(int milliseconds);

// Discards typed-ahead input and reads one key from standard input without
// echo, with the terminal's mode restored afterwards.
void readkey();

}  // namespace corvane::host
