#include "cli/programmain.h"

#include <exception>
#include <new>

#include "cli/optionparser.h"
#include "host/process.h"
#include "host/standardstreams.h"

namespace corvane {

int companionmain(std::string_view program, int argc, char** argv, CompanionBody body) {
  host::fillstandardstreams();
  host::ignorefilesizesignal();
  try {
    std::vector<std::string> args(argv + 1, argv + argc);
    return body(args);
  } catch (const std::bad_alloc&) {
    reportfailure(program, "out of memory");
  } catch (const std::exception& error) {
    reportfailure(program, error.what());
  }
  return kExitFailed;
}

}  // namespace corvane
