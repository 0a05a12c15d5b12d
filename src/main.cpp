// corvane: compiles a board's statistics bulletin from a script.
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "check/checkmode.h"
#include "run/commandline.h"
#include "run/rundriver.h"
#include "run/ending.h"
#include "io/fatal.h"
#include "host/process.h"
#include "run/runlock.h"
#include "run/safestart.h"

namespace {

constexpr const char* kProgram = "corvane";

// Changes to each -C directory in turn; false after reporting one that fails.
bool changedirectories(const corvane::Invocation& line) {
  for (const std::string& directory : line.directories) {
    int error = 0;
    if (!corvane::host::changedirectory(directory, error)) {
      corvane::reportfailure(kProgram, "cannot change to directory '" + directory +
                                           "': " + std::strerror(error));
      return false;
    }
  }
  return true;
}

// The run proper, its command tail made of the arguments after the options.
int run(const char* programpath, const corvane::Invocation& line) {
  const std::vector<std::string>& tail = line.tail;
  std::vector<const char*> argv{programpath};
  for (const std::string& word : tail) argv.push_back(word.c_str());
  corvane::startup(static_cast<int>(argv.size()), argv.data());
  try {
    corvane::rundriver({.wait = line.wait, .atomic = line.atomic});
  } catch (const corvane::RunInUse& inuse) {
    corvane::reportfailure(kProgram, "another run is using " + inuse.directory +
                                         "; stopped without writing anything (--no-wait)");
    return corvane::stopunwritten();
  } catch (const corvane::FatalError& error) {
    return corvane::failrun(error);
  } catch (const std::bad_alloc&) {
    return corvane::failrun(corvane::FatalError{corvane::kOutOfMemory, corvane::Where::current()});
  }
  return corvane::finish();
}

int runcommandline(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  corvane::Invocation line;
  try {
    line = corvane::parsecommandline(args);
  } catch (const corvane::UsageError& error) {
    corvane::reportusage(kProgram, error);
    return corvane::kExitUsage;
  }
  if (line.help) return corvane::printtostdout(kProgram, corvane::helptext());
  if (line.version) return corvane::printtostdout(kProgram, corvane::versionline(kProgram));
  if (!changedirectories(line)) return corvane::kExitFailed;
  if (line.check) return corvane::checkmode(line.tail);
  if (line.strict && !corvane::strictcheck(line.tail)) return corvane::kExitFailed;
  return run(argc > 0 ? argv[0] : kProgram, line);
}

}  // namespace

int main(int argc, char** argv) {
  corvane::safestart(argc, argv);
  try {
    return runcommandline(argc, argv);
  } catch (const std::bad_alloc&) {
    corvane::reportfailure(kProgram, "out of memory");
    return corvane::kExitFailed;
  }
}
