// What a run would meet at a named file, found out without opening anything
// that it would write: the name through the run's own name rules and
// resolution, and the stop a run would make there, by the run's own table of
// host errors. What only the writing itself can show (a full disk) is not
// foretold.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "io/hosterrors.h"
#include "io/openfile.h"
#include "run/nameexplain.h"

namespace corvane {

struct FileForecast {
  NameExplanation name;
  std::string state;      // what the check found, for the operator
  int stop = 0;           // the message number a run stops with, 0 for none
  bool created = false;   // a run creates the file
  FileIdentity identity;  // what makes it the same file as another
  uint64_t size = 0;      // of a file that exists
};

// A file the run opens for writing (openwrite: the bulletin, the mail list)
// or as a record file (openrecord: the user file, the scratch file). A name
// the same as one of the files open at that point stops the run with "File
// already open"; the scratch file is also refused as a symbolic link or with
// other hard links.
struct WriteRules {
  Operation operation = Operation::openwrite;
  bool scratch = false;
};

// The place the check's operations are asked from: their failures are
// caught and told in the report, never reported at a place.
inline constexpr Where kChecked = Where::current();

// Frees a channel the check read; a read file has nothing to lose.
void release(int channel);

// The host directory that holds the named file, "" when it does not exist.
std::string hostdirectory(const NameExplanation& name);

FileForecast forecastwrite(std::string_view name, WriteRules rules,
                           std::span<const FileIdentity> open);

// A text file the run reads from the start (the script, a listing, an
// included text): read here with the run's own text layer on the channel,
// its heading lines without an end test; a device is not read. A name the
// same as one of the files written as text at that point (the bulletin)
// stops the run with "File already open".
struct ReadForecast {
  NameExplanation name;
  std::string state;
  int stop = 0;
  long lines = 0;  // after the heading
};

ReadForecast forecastread(int channel, std::string_view name, int headinglines,
                          std::span<const FileIdentity> written);

}  // namespace corvane
