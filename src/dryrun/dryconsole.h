// The dry host's console: nothing is written to standard output or
// standard error, nothing is waited for; the terminal is asked.
#pragma once

#include <string_view>

#include "dryrun/overlay.h"

namespace corvane::dryrun {

class DryConsole final : public host::Console {
 public:
  explicit DryConsole(Overlay& overlay) : overlay_(overlay) {}

  bool isterminal(int stream) override;
  bool writeconsole(std::string_view bytes, int& error) override;
  void writestandarderror(std::string_view text) override;
  void setcolourinforce(bool inforce) override;
  bool colourinforce() override;
  void pause(int milliseconds) override;
  void readkey() override;

 private:
  Overlay& overlay_;
  bool colour_ = false;  // what the run last said of the colour, which it never sets
};

}  // namespace corvane::dryrun
