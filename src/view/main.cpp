// corvane-view: shows a Corvane bulletin on a terminal, as plain text or as
// a web page.
#include "cli/programmain.h"
#include "cli/programs.h"
#include "view/view.h"

int main(int argc, char** argv) {
  return corvane::programmain({corvane::kCorvaneView, corvane::view::runviewer}, argc, argv);
}
