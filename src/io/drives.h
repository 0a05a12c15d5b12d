// Drive letters on a Linux host: drive X is the directory that the variable
// CORVANE_DRIVE_X names; without it, C: is the root directory and every
// other letter is a drive that does not exist. The current drive is the one
// whose root holds the working directory (the longest root wins).
#pragma once

#include <string>
#include <vector>

#include "host/host.h"

namespace corvane {

// The variable that maps a drive letter, e.g. CORVANE_DRIVE_C.
std::string drivevariable(char letter);

// The value of the drive's variable, or nullptr when it is unset or empty.
const char* drivesetting(host::Surroundings& surroundings, char letter);

// The host directory of a drive, or "" when the drive does not exist.
std::string driveroot(host::Host& host, char letter);

// The current drive, or 0 when no drive holds the working directory.
char currentdrive(host::Host& host);

// The current directory of a drive, as its components from the drive's root
// (the working directory for the current drive, the root for the others);
// `working` tells which. False when the drive does not exist.
bool drivedirectory(host::Host& host, char letter, std::vector<std::string>& components,
                    bool& working);

// The current drive and its current directory together, from one reading of
// the working directory; false when no drive holds it.
bool currentdriveanddirectory(host::Host& host, char& letter, std::vector<std::string>& components);

// The working directory's host path as last read by the calls above.
const std::string& workingdirectorypath();

// The working directory as last read by the calls above, open, opened once
// and kept while the reading finds the same path (the run itself never
// changes directory); nullptr when it cannot be had.
host::File* workingdirectoryfile(host::FileSystem& files);

// Closes the kept directory; the next opening opens it again. Called once no
// file is open, so that nothing of a run outlives its files.
void releaseworkingdirectoryfile();

}  // namespace corvane
