// The table in use, the real system until something else is put in place.
#include "host/system.h"

#include "host/realsystem.h"

namespace corvane::host {

namespace {

constinit RealSystem real;
constinit System* current = &real;

}  // namespace

System& system() { return *current; }

System& realsystem() { return real; }

System& usesystem(System& table) {
  System& before = *current;
  current = &table;
  return before;
}

}  // namespace corvane::host
