// Reading a script as the run will, to know the files it names.
#include "runexpectations.h"

#include "host/host.h"
#include "io/fatal.h"
#include "io/filename.h"
#include "linemodel.h"
#include "run/runcommand.h"
#include "users/maillist.h"

namespace corvane::fuzz {

namespace {

// The identity of a file name; none for a device or a name fullpath refuses.
std::optional<std::string> identity(const std::string& name) {
  if (name.empty() || isdevicename(name)) return std::nullopt;
  try {
    return fullpathtext(host::realhost(), name);
  } catch (const FatalError&) {
    return std::nullopt;
  }
}

std::optional<std::string> maillistof(const std::string& bbspath, const std::string& argument) {
  try {
    return identity(maillistname(bbspath, splitmaillist(argument).listnumber));
  } catch (const FatalError&) {
    return std::nullopt;
  }
}

}  // namespace

RunExpectations expectationsof(const std::string& script) {
  RunExpectations expected;
  ModelLines read = readlines(script);
  if (read.lines.size() < 4) return expected;
  expected.header = true;
  expected.bbsname = read.lines[0];
  const std::string& bbspath = read.lines[1];
  expected.bulletin = identity(read.lines[2]);
  expected.userfile = identity(bbspath + "userfile.dat");
  for (size_t i = 4; i < read.lines.size(); ++i) {
    CommandLine command = splitcommand(read.lines[i]);
    if (command.keyword == "statestat") expected.scratch = identity("bbsdata.tmp");
    if (command.keyword != "multimail") continue;
    if (std::optional<std::string> name = maillistof(bbspath, command.argument))
      expected.maillists.insert(*name);
  }
  return expected;
}

}  // namespace corvane::fuzz
