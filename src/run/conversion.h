// The command that gives a text file with LF line ends the CR LF ends a run
// reads it by, for a hint that the operator pastes as it stands.
#pragma once

#include <string>

namespace corvane {

class OpenFile;

// "unix2dos FILE", converting the file in place: with -f where unix2dos
// would skip the file as binary (it holds a control byte other than a tab,
// a form feed, CR or LF: a colour code, a NUL, a Ctrl-Z), and naming the
// file a symbolic link leads to (unix2dos leaves links alone). "" when the
// file is no regular file, which no conversion can mend.
std::string conversioncommand(const OpenFile& file);

}  // namespace corvane
