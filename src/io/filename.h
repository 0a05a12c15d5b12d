// File names: the DOS rules by which a name becomes a full path, and the
// drives that map DOS drive letters onto host directories.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/host.h"
#include "io/fatal.h"

namespace corvane {

// A full DOS path, kept as its parts so that the host can find the file.
struct FullPath {
  char drive = 'C';                     // upper-case drive letter
  std::vector<std::string> components;  // as written (case kept), after the 8.3 cut
  bool pattern = false;                 // the last component holds * or ?
  std::string device;                   // a device name, left as it was given
  int workingdepth = -1;                // leading components that name the working directory,
                                        // -1 when the path does not start there

  // The path as DOS shows it, upper-cased: its identity, e.g. C:\VBBS\USERFILE.DAT.
  std::string text() const;
};

// True for the nine device names (KYBD: SCRN: CONS: COM1: COM2: LPT1: LPT2:
// LPT3: PIPE:, any case, at least five characters).
bool isdevicename(std::string_view name);

// The drive a name is on: its own letter (upper-cased), or the current drive,
// 0 when no drive holds the working directory.
char driveofname(host::Host& host, std::string_view name);

// Builds the full path of a name by the DOS rules: "Bad file name" for a name
// that breaks them, "Device unavailable" for a relative name on a drive that
// does not exist.
FullPath fullpath(host::Host& host, std::string_view name, Where where = Where::current());

// The text of fullpath(name): the full DOS path, upper-cased.
std::string fullpathtext(host::Host& host, std::string_view name, Where where = Where::current());

}  // namespace corvane
