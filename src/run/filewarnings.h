// What the files a run opens reveal that the script may not mean: a name
// resolved while another spelling of it in another case stands beside it
// (on DOS the two were one file), a user file that cannot be right (missing
// and created empty, empty, a part-record at its end, a text file), a text
// read with LF line ends, and a text the page shows written in UTF-8. Each is
// told once, at the script line that opened the file.
#pragma once

#include <string>

#include "host/host.h"

namespace corvane {

// For a user file looked for in the working directory (an empty bbspath),
// where a run from the wrong directory looks: the question that ends the
// warning or hint, "" for a bbspath that names a directory.
std::string inworkingdirectory();

// Puts the run's watch of its files in place for the run from now on: it
// looks at each file as the file layer tells of it, then passes the news on
// to whoever watches the run.
void watchfilesforwarnings(host::Host& host);

}  // namespace corvane
