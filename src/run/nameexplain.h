// What a file name means on this host, told to the operator: its DOS full
// path, the drive mapping used, and the host path it resolves to or the first
// component with no host entry. Asked through the run's own name rules and
// resolution, creating nothing.
#pragma once

#include <string>
#include <string_view>

#include "host/host.h"

namespace corvane {

struct NameExplanation {
  std::string written;        // the name as the script wrote it
  int fullpatherror = 0;      // 0, or the message number the DOS name rules stop with
  std::string fullpath;       // the DOS full path (upper case), when fullpatherror == 0
  char drive = 0;             // its drive letter, 0 when no drive holds the working directory
  std::string drivevariable;  // e.g. "CORVANE_DRIVE_C"
  std::string drivesetting;   // the variable's value, "" when unset
  bool drivemapped = false;   // false: the drive does not exist (no mapping)
  bool drivedefault = false;  // C: without a setting, meaning /
  std::string driveroot;      // the host directory of the drive
  bool rootfound = false;     // the drive's host directory could be opened
  std::string hostpath;       // the host path it resolves to (as far as entries exist)
  std::string missing;        // the first component with no host entry, "" when all exist
  int walkerror = 0;          // the system's error where resolution stopped, 0 when it did not
  bool exists = false, isdirectory = false, isdevice = false;
  bool readonly = false;      // a regular file whose owner-write bit is clear
  bool danglinglink = false;  // a symbolic link whose target does not exist
  std::string linktarget;     // what such a link says
};

// True when the system's error says that no file handle was free, so that
// the explanation could not look the name up either.
bool nohandlefree(int error);

NameExplanation explainname(host::Host& host, std::string_view name);

// An open file, told by what the run opened: its DOS path (or device name),
// the host path it was opened by and the drive's mapping; nothing is looked
// up again.
NameExplanation explainopenfile(host::Host& host, std::string_view dospath,
                                std::string_view hostpath);

// One or two readable lines for standard error (joined by "\n", no final
// newline): the DOS path, where it leads on the host and the drive mapping,
// every byte of a name, a path or a setting shown safely.
std::string describename(host::Host& host, const NameExplanation& explanation);

}  // namespace corvane
