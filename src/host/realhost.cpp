// The table in use, the real system until something else is put in place.
#include "host/system.h"

#include "host/realsystem.h"

namespace corvane::host {

namespace {

constinit RealSystem real;

}  // namespace

constinit System* currentsystem = &real;

System& realsystem() { return real; }

System& usesystem(System& table) {
  System& before = *currentsystem;
  currentsystem = &table;
  return before;
}

}  // namespace corvane::host
