// The terminal half of the host layer: whether a standard stream is a
// terminal, unbuffered writes to standard output, the key wait, and the
// signals that must never leave the terminal in raw mode or in colour.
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

// Ignores SIGPIPE and SIGXFSZ (their errors then arrive as error numbers) and
// makes the terminating signals reset the terminal before they end the
// process as they normally do.
void preparesignals();

// Waits about the given number of milliseconds.
void pause(int milliseconds);

// Discards typed-ahead input and reads one key from standard input without
// echo, with the terminal's mode restored afterwards.
void readkey();

}  // namespace corvane::host
