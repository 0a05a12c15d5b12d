// The host of the DOS machine that the file model keeps: the channels, the
// drives and the console of one run live in this process, and so does the
// host they reach the system through. The program's entry gives it (the real
// system's, or the check's dry host) for the time of a run; the layers of
// the file model and the commands above them reach it here.
#pragma once

#include "host/host.h"

namespace corvane {

// The host in use: the one given to the run in progress, the real system's
// when none is.
host::Host& hostinuse();

// Its interfaces, for the calls of the file model and the commands.
inline host::FileSystem& hostfiles() { return hostinuse().files; }
inline host::Locks& hostlocks() { return hostinuse().locks; }
inline host::Console& hostconsole() { return hostinuse().console; }
inline host::Surroundings& hostsurroundings() { return hostinuse().surroundings; }

// The host given to a run, for the life of the object; the one before it is
// in use again at its end, on every path out.
class HostInUse {
 public:
  explicit HostInUse(host::Host& host);
  ~HostInUse();
  HostInUse(const HostInUse&) = delete;
  HostInUse& operator=(const HostInUse&) = delete;

 private:
  host::Host* before_;
};

}  // namespace corvane
