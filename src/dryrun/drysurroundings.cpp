// The dry host's calls that only read or ask, or that act on the checking
// process alone: each is the real table's, asked by name. Nothing of them
// writes to disk; a new call of the table is decided here or in the overlay
// (drysystem.cpp), never passed on by default.
#include "dryrun/dryhost.h"

namespace corvane::dryrun {

// The directories are the real ones: a run makes, renames and removes none.
int DrySystem::opendirectory(int at, const std::string& name, int& error) {
  return real_.opendirectory(at, name, error);
}

// The working directory changes only by -C, before the run opens any file.
std::string DrySystem::currentdirectory() { return real_.currentdirectory(); }
bool DrySystem::changedirectory(const std::string& path, int& error) {
  return real_.changedirectory(path, error);
}

const char* DrySystem::environment(const char* name) { return real_.environment(name); }
int64_t DrySystem::clockseconds() { return real_.clockseconds(); }
Date DrySystem::localdate(int64_t seconds) { return real_.localdate(seconds); }
Date DrySystem::utcdate(int64_t seconds) { return real_.utcdate(seconds); }
long DrySystem::processid() { return real_.processid(); }
bool DrySystem::processalive(long pid) { return real_.processalive(pid); }

void* DrySystem::loadlibrary(const std::string& name, std::string& error) {
  return real_.loadlibrary(name, error);
}
void* DrySystem::librarysymbol(void* library, const char* name, std::string& error) {
  return real_.librarysymbol(library, name, error);
}

bool DrySystem::isterminal(int fd) { return real_.isterminal(fd); }

// The checking process's own start, signals and memory reserve: a signal
// that ends it ends the check, as it would end the run.
void DrySystem::prepareprocess() { real_.prepareprocess(); }
void DrySystem::preparesignals() { real_.preparesignals(); }
void DrySystem::releasereserve() { real_.releasereserve(); }
void DrySystem::holdsignals(bool hold) { real_.holdsignals(hold); }
bool DrySystem::signalheld() { return real_.signalheld(); }

}  // namespace corvane::dryrun
