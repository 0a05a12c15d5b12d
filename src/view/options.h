// The command line of corvane-view.
#pragma once

#include <string>
#include <vector>

namespace corvane::view {

enum class OutputForm { terminal, plain, html };

struct ViewOptions {
  OutputForm form = OutputForm::terminal;
  std::string bulletin;  // a file name, or "-" for standard input
  std::string output;    // "" or "-" for standard output
  std::string palette;   // "" for the default palette
  std::string title;     // "" for the page title made from the bulletin's name
  bool help = false;
  bool version = false;
};

// Reads the arguments after the program name. Throws a usage error (corvane::Failure).
ViewOptions parseoptions(const std::vector<std::string>& args);

// The text of --help and of --version.
std::string helptext();
std::string versiontext();

}  // namespace corvane::view
