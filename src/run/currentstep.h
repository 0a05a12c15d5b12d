// What the run is doing, kept so that a fatal stop can be explained to the
// operator: the step and the script line it comes from (what the file layer
// was about when it failed is its own note, io/failurenote.h). The run sets
// it as it goes; only the ending reads it, after a failure.
#pragma once

#include <string>
#include <string_view>

namespace corvane {

// The steps of a run, in their order.
enum class Step {
  none,
  openscript,     // opening the script
  header,         // reading a header line
  readline,       // reading a command line of the script
  openuserfile,   // opening the user file (bbspath + its name)
  openbulletin,   // opening the bulletin for writing
  title,          // writing the title block with the board's name
  command,        // running a script command
  footer,         // writing the footer
  closebulletin,  // closing the bulletin
  greeting,       // reading user record 1 for the greeting
  closing,        // the ending's closing of every file
  publishing,     // the ending's putting in place of the files written under --atomic
};

struct Activity {
  std::string script;  // the script's name as given or found
  Step step = Step::none;
  int line = 0;      // the script line the step comes from, 0 for none
  std::string text;  // that line's text (a header value, a command as written)
};

const Activity& activity();

// A run begins with its script: what an earlier run noted is dropped.
void notescript(std::string_view name);

// Begins a step: the file layer's note of the one before is dropped.
void notestep(Step step, int line = 0, std::string_view text = "");

}  // namespace corvane
