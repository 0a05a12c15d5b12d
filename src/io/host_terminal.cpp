// Terminal and signal handling over POSIX termios and sigaction.
#include "io/host_terminal.h"

#include "io/host_retry.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <termios.h>
#include <unistd.h>

namespace corvane::host {

namespace {

// The signal handler and the ordinary code share two flags and a saved terminal mode. readkey and
// setcolourinforce keep them current, so that the handler installed by preparesignals can undo key
// mode and colour before it raises the signal again with its default action.
constexpr char kColourReset[] = "\x1b[0m";

volatile sig_atomic_t colourshown = 0;
volatile sig_atomic_t keymodeon = 0;
struct termios savedmode;

// Async-signal-safe: only write, tcsetattr, signal and raise.
void restoreterminal(int signal) {
  if (keymodeon) tcsetattr(0, TCSANOW, &savedmode);
  if (colourshown) {
    ssize_t ignored = ::write(1, kColourReset, sizeof kColourReset - 1);
    (void)ignored;
  }
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

}  // namespace

bool isterminal(int fd) { return ::isatty(fd) == 1; }

void writeconsole(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = retried([&] { return ::write(1, bytes.data(), bytes.size()); });
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

void setcolourinforce(bool inforce) { colourshown = inforce ? 1 : 0; }
bool colourinforce() { return colourshown != 0; }

void preparesignals() {
  ::signal(SIGPIPE, SIG_IGN);
  ::signal(SIGXFSZ, SIG_IGN);
  struct sigaction action {};
  action.sa_handler = restoreterminal;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    struct sigaction previous {};
    sigaction(signal, nullptr, &previous);
    // A signal ignored by whoever started us stays ignored.
    if (previous.sa_handler != SIG_IGN) sigaction(signal, &action, nullptr);
  }
}

void pause(int milliseconds) {
  // 1500 gives 1 second and 500000000 nanoseconds. An interrupted nanosleep leaves the time
  // remaining in wait, so another try sleeps only for the rest.
  struct timespec wait {milliseconds / 1000, (milliseconds % 1000) * 1000000L};
  retried([&] { return nanosleep(&wait, &wait); });
}

void readkey() {
  // Fails when standard input is not a terminal; no key is then awaited.
  if (tcgetattr(0, &savedmode) != 0) return;
  struct termios keymode = savedmode;
  keymode.c_lflag &= ~(ICANON | ECHO);
  keymode.c_cc[VMIN] = 1;
  keymode.c_cc[VTIME] = 0;
  // Set before the mode changes and cleared after it is restored, so a signal in between finds
  // savedmode filled and puts it back.
  keymodeon = 1;
  // TCSAFLUSH discards whatever was typed ahead.
  if (tcsetattr(0, TCSAFLUSH, &keymode) == 0) {
    char key;
    retried([&] { return ::read(0, &key, 1); });
  }
  tcsetattr(0, TCSANOW, &savedmode);
  keymodeon = 0;
}

}  // namespace corvane::host
