// The programs' main: start, body, and the one way a failure ends them.
#include "cli/programmain.h"

#include <exception>
#include <new>

#include "cli/failure.h"
#include "cli/optionparser.h"
#include "cli/startup.h"

namespace corvane {

namespace {

int failed(host::Console& console, std::string_view program, const Failure& failure) {
  if (failure.status == kExitUsage) reportusage(program, failure.message, console);
  else reportfailure(program, failure.message, console);
  return failure.status;
}

}  // namespace

int programmain(const Program& program, int argc, char** argv) {
  host::Host& host = host::realhost();
  bool memory = startprocess(host.surroundings);
  try {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!memory && program.outofmemory != nullptr) return program.outofmemory(host, args);
    if (!memory) throw std::bad_alloc();
    return program.body(host, args);
  } catch (const Failure& failure) {
    return failed(host.console, program.name, failure);
  } catch (const std::bad_alloc&) {
    return failed(host.console, program.name, corvane::failure("out of memory"));
  } catch (const std::exception& error) {
    return failed(host.console, program.name, corvane::failure(error.what()));
  }
}

}  // namespace corvane
