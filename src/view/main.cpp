// corvane-view: shows a Corvane bulletin on a terminal, as plain text or as
// a web page.
#include <string>
#include <vector>

#include "view/view.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return corvane::view::runviewer(args);
}
