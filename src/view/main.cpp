// corvane-view: shows a Corvane bulletin on a terminal, as plain text or as
// a web page.
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "driver/optionparser.h"
#include "io/host_process.h"
#include "io/host_standardstreams.h"
#include "view/view.h"

int main(int argc, char** argv) {
  corvane::host::fillstandardstreams();
  corvane::host::ignorefilesizesignal();
  try {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
    return corvane::view::runviewer(args);
  } catch (const std::bad_alloc&) {
    corvane::reportfailure("corvane-view", "out of memory");
  } catch (const std::exception& error) {
    corvane::reportfailure("corvane-view", error.what());
  }
  return corvane::kExitFailed;
}
