// The dry host's calls that only read or ask, or that act on the checking
// process alone: each is the real surroundings', asked by name. Nothing of
// them writes to disk; a new call is decided here, never passed on by
// default.
#include "dryrun/drysurroundings.h"

namespace corvane::dryrun {

// The working directory changes only by -C, before the run opens any file.
std::string DrySurroundings::currentdirectory() { return real().currentdirectory(); }
bool DrySurroundings::changedirectory(const std::string& path, int& error) {
  return real().changedirectory(path, error);
}

const char* DrySurroundings::environment(const char* name) { return real().environment(name); }
int64_t DrySurroundings::clockseconds() { return real().clockseconds(); }
host::Date DrySurroundings::localdate(int64_t seconds) { return real().localdate(seconds); }
host::Date DrySurroundings::utcdate(int64_t seconds) { return real().utcdate(seconds); }
long DrySurroundings::processid() { return real().processid(); }

void* DrySurroundings::loadlibrary(const std::string& name, std::string& error) {
  return real().loadlibrary(name, error);
}
void* DrySurroundings::librarysymbol(void* library, const char* name, std::string& error) {
  return real().librarysymbol(library, name, error);
}

// The checking process's own start, signals and memory reserve: a signal
// that ends it ends the check, as it would end the run.
void DrySurroundings::prepareprocess() { real().prepareprocess(); }
void DrySurroundings::preparesignals() { real().preparesignals(); }
void DrySurroundings::releasereserve() { real().releasereserve(); }
void DrySurroundings::holdsignals(bool hold) { real().holdsignals(hold); }
bool DrySurroundings::signalheld() { return real().signalheld(); }

}  // namespace corvane::dryrun
