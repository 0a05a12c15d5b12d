// What a failing operation of the file layer was about, kept so that the
// explanation of a fatal stop can name it: the last name given to the name
// rules (or the open file the failure was on, with the host path it was
// opened by), and the last system error converted into the program's error
// number. Every note is an assignment; only the explanation reads them.
#pragma once

#include <string>
#include <string_view>

namespace corvane {

struct FailureNote {
  std::string name;          // the last name given to the name rules in this step
  std::string hostpath;      // for an open file, the host path it was opened by; "" otherwise
  int systemerror = 0;       // the last system error converted in this step, 0 for none
  bool streambound = false;  // a file that is not regular gave more than a text may hold
};

const FailureNote& failurenote();

void notename(std::string_view name);
void noteopenfile(std::string_view dospath, std::string_view hostpath);
void notesystemerror(int error);
void notestreambound();

// A new step of the run begins: what the last one noted is dropped.
void clearfailurenote();

}  // namespace corvane
