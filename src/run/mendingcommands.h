// The commands that mend a text file for a run, for a hint that the operator
// pastes as it stands: LF line ends made the CR LF ends a run reads it by,
// UTF-8 made code page 437.
#pragma once

#include <string>

#include "host/host.h"

namespace corvane {

class OpenFile;

// "unix2dos FILE", converting the file in place: with -f where unix2dos
// would skip the file as binary (it holds a control byte other than a tab,
// a form feed, CR or LF: a colour code, a NUL, a Ctrl-Z), and naming the
// file a symbolic link leads to (unix2dos leaves links alone). "" when the
// file is no regular file, which no conversion can mend.
std::string conversioncommand(host::FileSystem& files, const OpenFile& file);

// The command that recodes a text written in UTF-8 into code page 437 in
// place: iconv into a file beside it, copied back over the text (which so
// keeps its mode, owner and other names) and removed.
std::string recodingcommand(const std::string& hostpath);

// Whether the open file's bytes, read from the start, are UTF-8 that is not
// plain ASCII (see multibyteutf8): a text written by a Linux editor, not in
// code page 437. A read that fails says no.
bool writteninutf8(const OpenFile& file);

}  // namespace corvane
