// The real operating system's host: one of each real interface for the
// process, made before anything runs.
#include "host/host.h"
#include "host/realconsole.h"
#include "host/realfilesystem.h"
#include "host/reallocks.h"
#include "host/realsurroundings.h"

namespace corvane::host {

namespace {

constinit RealFileSystem files;
constinit RealLocks locks;
constinit RealConsole console;
constinit RealSurroundings surroundings;
constinit Host real{files, locks, console, surroundings};

}  // namespace

Host& realhost() { return real; }

}  // namespace corvane::host
