// The programs' main: start, body, and the one way a failure ends them.
#include "cli/programmain.h"

#include <exception>
#include <new>

#include "cli/failure.h"
#include "cli/optionparser.h"
#include "cli/startup.h"

namespace corvane {

namespace {

int failed(std::string_view program, const Failure& failure) {
  // Only kExitUsage goes through reportusage; either way the failure's own status becomes the exit
  // status.
  if (failure.status == kExitUsage) reportusage(program, failure.message);
  else reportfailure(program, failure.message);
  return failure.status;
}

}  // namespace

int programmain(const Program& program, int argc, char** argv) {
  bool memory = startprocess();
  try {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!memory && program.outofmemory != nullptr) return program.outofmemory(args);
    // Joins the bad_alloc handler below, so a start without memory ends with the same message and
    // status as an allocation that fails later in the body.
    if (!memory) throw std::bad_alloc();
    return program.body(args);
  } catch (const Failure& failure) {
    return failed(program.name, failure);
  } catch (const std::bad_alloc&) {
    // This handler must stand before the one for std::exception, which would also match bad_alloc
    // and report its what() text instead.
    return failed(program.name, corvane::failure("out of memory"));
  } catch (const std::exception& error) {
    return failed(program.name, corvane::failure(error.what()));
  }
}

}  // namespace corvane
