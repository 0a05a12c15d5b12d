// The console: lines for people on standard output. On a terminal the bytes
// show as their code-page-437 glyphs and clearing and colour act on the
// screen; redirected, the stream gets the plain bytes with CR LF line ends and
// nothing else. A failure to write the console never stops the run.
#pragma once

#include <string_view>

#include "host/console.h"
#include "io/fatal.h"

namespace corvane {

// Decides, once, whether standard input and standard output are terminals.
void consolestart(host::Console& console);

bool stdinisconsole();
bool stdoutisconsole();

// Writes the text as one line.
void writeconsoleline(host::Console& console, std::string_view text);

// Clears the screen and homes the cursor (nothing when redirected).
void clearconsole(host::Console& console);

// Sets the text colour: foreground 0-31 (16 and up blinking), background 0-15;
// "Illegal function call" outside that range.
void setconsolecolour(host::Console& console, int foreground, int background,
                      Where where = Where::current());

// Writes bytes unchanged to standard output, unbuffered (the report, the key
// prompt, the NO87 echo).
void writeconsoleraw(host::Console& console, std::string_view bytes);

// Puts the terminal's colour back to its default if it was changed.
void resetconsolecolour(host::Console& console);

// Holds what the console would write back, in memory, until it is either
// written out or dropped: a run that may stop before its time (another run
// holds the board, or its files cannot be put in place) says nothing it
// would have to take back. A colour set meanwhile takes effect when written.
void holdconsole();
void releaseconsole(host::Console& console);
void dropconsole();

}  // namespace corvane
