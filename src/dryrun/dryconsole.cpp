// The console of the dry run, which the run does not reach.
#include "dryrun/dryconsole.h"

namespace corvane::dryrun {

bool DryConsole::isterminal(int stream) { return overlay_.real().console.isterminal(stream); }
bool DryConsole::writeconsole(std::string_view, int&) { return true; }
void DryConsole::writestandarderror(std::string_view) {}
void DryConsole::setcolourinforce(bool inforce) { colour_ = inforce; }
bool DryConsole::colourinforce() { return colour_; }
void DryConsole::pause(int) {}
void DryConsole::readkey() {}

}  // namespace corvane::dryrun
