// The terminal, the console streams and the signals on the real system,
// over POSIX termios and sigaction: whether a standard stream is a terminal,
// unbuffered writes to standard output and standard error, the key wait,
// and the signals that must never leave the terminal in raw mode or in
// colour, nor a stopped prompt in its own mode, held back while files are
// put in place.
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>

#include "host/leftovers.h"
#include "host/realconsole.h"
#include "host/realsurroundings.h"
#include "host/retry.h"

namespace corvane::host {

namespace {

constexpr char kColourReset[] = "\x1b[0m";

// The signals whose default action ends the process, apart from SIGPIPE and
// SIGXFSZ, which the start of the process ignores, and SIGKILL, which cannot be caught. The
// faults of the program itself (SEGV, BUS, ILL, FPE, ABRT, TRAP, SYS) are
// among them: their handler only resets the terminal and ends the process
// as the fault would have. The real-time signals are added in a loop.
constexpr int kEndingSignals[] = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT,   SIGBUS,  SIGFPE, SIGUSR1,
    SIGSEGV,   SIGUSR2, SIGALRM, SIGTERM, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,  SIGSYS,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};

// The signals that stop the process by default.
constexpr int kStoppingSignals[] = {SIGTSTP, SIGTTIN, SIGTTOU};

// The faults of the program itself: never held back, as a fault that
// arrives held kills the process outright.
constexpr int kFaultSignals[] = {SIGILL, SIGTRAP, SIGABRT, SIGBUS, SIGFPE, SIGSEGV, SIGSYS};

// The ending signals that others send: those that holdsignals() holds back.
sigset_t sentsignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kEndingSignals) sigaddset(&set, signal);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) sigaddset(&set, signal);
  for (int signal : kFaultSignals) sigdelset(&set, signal);
  return set;
}

// What the handlers need, kept by the real console and surroundings as they
// act: a signal handler has no context to be given a host, so this is the
// process's own state, not a host that the program's calls use.
volatile sig_atomic_t colourshown = 0;
volatile sig_atomic_t keymodeon = 0;
struct termios savedmode;
struct termios keymode;

// The handlers use only async-signal-safe calls: write, tcgetpgrp, getpgrp,
// tcsetattr, sigaction, sigprocmask, unlinkat and raise.

// True when the process is in the terminal's foreground, where changing the
// terminal's mode does not stop it and does not disturb another job.
bool inforeground() { return ::tcgetpgrp(0) == ::getpgrp(); }

void setmode(const struct termios& mode) {
  if (keymodeon && inforeground()) tcsetattr(0, TCSANOW, &mode);
}

void resetcolour() {
  if (colourshown) {
    ssize_t ignored = ::write(1, kColourReset, sizeof kColourReset - 1);
    (void)ignored;
  }
}

// Installed with SA_RESETHAND: the default action is back in place, and the
// signal raised here is delivered by it as soon as the handler returns.
void endbysignal(int signal) {
  removeleftovers();
  setmode(savedmode);
  resetcolour();
  ::raise(signal);
}

void catchstop(int signal);

void installstophandler(int signal) {
  struct sigaction action {};
  action.sa_handler = catchstop;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

// Gives the terminal its normal mode back, stops by the signal's default
// action, and once continued puts the key prompt's mode back. (A process
// group without a parent shell ignores stops; the mode comes back then too.)
void catchstop(int signal) {
  int savederrno = errno;
  setmode(savedmode);
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  sigaction(signal, &standard, nullptr);
  sigset_t stopping;
  sigemptyset(&stopping);
  sigaddset(&stopping, signal);
  ::raise(signal);
  sigprocmask(SIG_UNBLOCK, &stopping, nullptr);  // the process stops here
  installstophandler(signal);
  setmode(keymode);
  errno = savederrno;
}

void catchcontinue(int) {
  int savederrno = errno;
  setmode(keymode);
  errno = savederrno;
}

// Installs the handler unless the signal's action is not the default one:
// one ignored by whoever started us stays ignored, and a handler of a
// sanitizer's runtime stays in place.
void takeover(int signal, void (*handler)(int), int flags) {
  struct sigaction previous {};
  if (sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler != SIG_DFL) return;
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

// Holds back the signals whose handlers change the terminal's mode while the
// prompt's own mode changes are under way.
class HeldSignals {
 public:
  HeldSignals() {
    sigset_t held;
    sigfillset(&held);
    sigprocmask(SIG_BLOCK, &held, &before_);
  }
  ~HeldSignals() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

 private:
  sigset_t before_;
};

// Writes all the bytes to a standard stream; failures are ignored (the
// console is for people, standard error is the last resort).
bool writeall(int fd, std::string_view bytes, int& error) {
  while (!bytes.empty()) {
    ssize_t n = retried([&] { return ::write(fd, bytes.data(), bytes.size()); });
    if (n < 0) error = errno;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

bool RealConsole::isterminal(int stream) {
  return stream >= 0 && stream <= 2 && ::isatty(stream) == 1;
}

bool RealConsole::writeconsole(std::string_view bytes, int& error) {
  return writeall(1, bytes, error);
}

void RealConsole::writestandarderror(std::string_view text) {
  int ignored = 0;
  writeall(2, text, ignored);
}

void RealConsole::setcolourinforce(bool inforce) { colourshown = inforce ? 1 : 0; }
bool RealConsole::colourinforce() { return colourshown != 0; }

void RealSurroundings::preparesignals() {
  for (int signal : kEndingSignals) takeover(signal, endbysignal, SA_RESETHAND);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
    takeover(signal, endbysignal, SA_RESETHAND);
  for (int signal : kStoppingSignals) takeover(signal, catchstop, SA_RESTART);
  takeover(SIGCONT, catchcontinue, SA_RESTART);
}

void RealSurroundings::holdsignals(bool hold) {
  sigset_t set = sentsignals();
  sigprocmask(hold ? SIG_BLOCK : SIG_UNBLOCK, &set, nullptr);
}

// A held signal that is ignored (a hangup under nohup) stays pending while
// held, and goes when let through: it ends nothing, so it does not count.
bool RealSurroundings::signalheld() {
  sigset_t pending, sent = sentsignals();
  if (sigpending(&pending) != 0) return false;
  for (int signal = 1; signal <= SIGRTMAX; ++signal) {
    if (sigismember(&sent, signal) != 1 || sigismember(&pending, signal) != 1) continue;
    struct sigaction action {};
    if (sigaction(signal, nullptr, &action) == 0 && action.sa_handler != SIG_IGN) return true;
  }
  return false;
}

void RealConsole::pause(int milliseconds) {
  struct timespec wait {
    milliseconds / 1000, (milliseconds % 1000) * 1000000L
  };
  retried([&] { return nanosleep(&wait, &wait); });
}

void RealConsole::readkey() {
  if (tcgetattr(0, &savedmode) != 0) return;
  keymode = savedmode;
  keymode.c_lflag &= ~(ICANON | ECHO);
  keymode.c_cc[VMIN] = 1;
  keymode.c_cc[VTIME] = 0;
  // From here on a signal puts the saved mode back; TCSAFLUSH discards
  // whatever was typed ahead.
  keymodeon = 1;
  if (tcsetattr(0, TCSAFLUSH, &keymode) == 0) {
    char key;
    retried([&] { return ::read(0, &key, 1); });
  }
  HeldSignals held;  // no handler may set the key mode again after this
  tcsetattr(0, TCSANOW, &savedmode);
  keymodeon = 0;
}

}  // namespace corvane::host
