// The command line of corvane-view.
#pragma once

#include <string>
#include <vector>

#include "host/surroundings.h"
#include "page/colourcodes.h"

namespace corvane::view {

enum class OutputForm { terminal, plain, html, ansiart, picture };

struct ViewOptions {
  OutputForm form = OutputForm::terminal;
  std::string bulletin;           // a file name, or "-" for standard input
  std::string output;             // "" or "-" for standard output
  std::string palette;            // "" for the default palette
  CodeSet codes = CodeSet::vbbs;  // the colour codes the bulletin is written in
  std::string title;              // "" for the title made from the bulletin's name
  std::string author;             // the SAUCE record's; "" for none
  std::string group;              // the SAUCE record's; "" for none
  bool sauce = true;              // ANSI art ends with a SAUCE record
  int fontwidth = 8;              // the glyphs' width in pixels: 8 or 9
  bool help = false;
  bool version = false;
};

// Reads the arguments after the program name. Throws a usage error
// (corvane::Failure) for a bad option and for options that cannot hold
// together (--title without --html or --ans, --palette with --plain, ...).
ViewOptions parseoptions(host::Surroundings& surroundings, const std::vector<std::string>& args);

// The title: --title, or the bulletin's file name without its directory
// ("Bulletin" for standard input).
std::string titleof(const ViewOptions& options);

// True when the output is standard output.
bool tostandardoutput(const ViewOptions& options);

// The text of --help and of --version.
std::string helptext();
std::string versiontext();

}  // namespace corvane::view
