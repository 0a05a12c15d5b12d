// The real system's console: the standard descriptors, the terminal's
// colour and its key wait, over termios.
#pragma once

#include "host/console.h"

namespace corvane::host {

class RealConsole final : public Console {
 public:
  // Each call does what its declaration in Console says: terminal.cpp.
  bool isterminal(int stream) override;
  bool writeconsole(std::string_view bytes, int& error) override;
  void writestandarderror(std::string_view text) override;
  void setcolourinforce(bool inforce) override;
  bool colourinforce() override;
  void pause(int milliseconds) override;
  void readkey() override;
};

}  // namespace corvane::host
