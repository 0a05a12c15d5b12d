// corvane: compiles a board's statistics bulletin from a script.
#include <cstdio>
#include <cstring>
#include <new>

#include "driver/rundriver.h"
#include "driver/version.h"
#include "io/ending.h"
#include "io/fatal.h"

namespace {

constexpr const char* kHelpText =
    "Usage: corvane [SCRIPT]\n"
    "\n"
    "Compiles a statistics bulletin for a VBBS board from a script\n"
    "(corvane.dat in the current directory when no SCRIPT is named).\n"
    "\n"
    "The script's first four lines are the board's name, the board's data\n"
    "directory (put in front of userfile.dat; end it with \\), the bulletin\n"
    "file to write and a line that is not used. Every further line is one\n"
    "command: numusers, secsub LEVEL, video, totalmin, totalcredits,\n"
    "bdaymonth, bdaytoday FLAG, statestat, multimail LIST ADDRESS,\n"
    "subscribers FILE, regged FILE, notregged FILE, addfile FILE, blank.\n"
    "Lines end in CR LF, as in a DOS text file.\n"
    "\n"
    "Names are DOS names: drive X: is the directory in CORVANE_DRIVE_X\n"
    "(C: is / without it), letter case is ignored.\n"
    "\n"
    "Exit status: 0 after a normal run, 1 after an error.\n"
    "\n"
    "  --help     show this text\n"
    "  --version  show the version\n";

bool isonlyword(int argc, char** argv, const char* word) {
  return argc == 2 && std::strcmp(argv[1], word) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (isonlyword(argc, argv, "--help")) {
    std::fputs(kHelpText, stdout);
    return 0;
  }
  if (isonlyword(argc, argv, "--version")) {
    std::printf("corvane %s\n", corvane::kVersionText);
    return 0;
  }
  corvane::startup(argc, argv);
  try {
    corvane::rundriver();
  } catch (const corvane::FatalError& error) {
    return corvane::failrun(error);
  } catch (const std::bad_alloc&) {
    return corvane::failrun(corvane::FatalError{corvane::kOutOfMemory, corvane::Where::current()});
  }
  return corvane::finish();
}
