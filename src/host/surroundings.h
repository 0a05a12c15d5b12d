// The process's surroundings: its working directory, environment, clock,
// shared libraries, signals and memory.
#pragma once

#include <cstdint>
#include <string>

#include "host/fileinfo.h"

namespace corvane::host {

class Surroundings {
 public:
  virtual ~Surroundings() = default;

  // The working directory's absolute path; "" when it cannot be told (it
  // was removed, or it is out of reach).
  virtual std::string currentdirectory() = 0;
  // Makes `path` the working directory. False with the system's error
  // (ENOENT, ENOTDIR, EACCES).
  virtual bool changedirectory(const std::string& path, int& error) = 0;
  // The value of the environment variable; nullptr when it is unset.
  virtual const char* environment(const char* name) = 0;
  // The clock, in whole seconds since 1970.
  virtual int64_t clockseconds() = 0;
  // The local date at such a second, in the machine's time zone.
  virtual Date localdate(int64_t seconds) = 0;
  // The date in Coordinated Universal Time, for dates that must not depend
  // on the machine's time zone (a reproducible build's time stamp).
  virtual Date utcdate(int64_t seconds) = 0;
  // The process's number.
  virtual long processid() = 0;

  // A shared library loaded while the program runs, for work that only some
  // runs do (a library the program links is loaded by every run, used or
  // not): by name, where the dynamic linker looks, its symbols bound as they
  // are first called; it stays loaded. nullptr with the loader's message.
  virtual void* loadlibrary(const std::string& name, std::string& error) = 0;
  // The address of the symbol `name` of a library loadlibrary gave; nullptr
  // with the loader's message when it has none.
  virtual void* librarysymbol(void* library, const char* name, std::string& error) = 0;

  // Its start: closed standard descriptors filled with /dev/null, SIGPIPE
  // and SIGXFSZ ignored so that their errors arrive as error numbers.
  virtual void prepareprocess() = 0;
  // Takes over the signals that end or stop the process during a run, so
  // that none leaves the terminal raw or coloured, nor the temporary files
  // noted by noteleftover behind.
  virtual void preparesignals() = 0;
  // Gives the memory reserve back to the system, once, when memory runs
  // out, so that the ending can still allocate its few small blocks.
  virtual void releasereserve() = 0;
  // Holds back (or lets through again) the signals that others send to end
  // the process (not those of its own faults), while files are put in place.
  virtual void holdsignals(bool hold) = 0;
  // Whether one of those signals came while they were held, so that the work
  // can be undone before it ends the process; an ignored one does not count.
  virtual bool signalheld() = 0;
};

}  // namespace corvane::host
