// A program run on a real pseudo-terminal: its output read, keys typed
// into it, its terminal mode watched.
#include "support/pty.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace corvane::testing {

namespace {

using Clock = std::chrono::steady_clock;

// Drives a child on a pseudo-terminal: the constructor sets the terminal's mode and forks, and the
// waiting methods then alternate between checking for the child's end and reading the terminal in
// short slices until a deadline. Output gathers in one string that is never cleared, and the exit
// status is kept once the child is reaped. Both ends stay open in the parent until destruction.
int remainingms(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  // Never negative, since poll would take a negative timeout as no limit.
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

[[noreturn]] void startchild(int slave, const std::string& program,
                             const std::vector<std::string>& args, const PtyOptions& options) {
  // Makes the terminal the controlling one of a new session and puts it on descriptors 0, 1 and 2,
  // so the redirections below must come after it.
  if (login_tty(slave) != 0) _exit(126);
  if (options.stdinnull) {
    int null = open("/dev/null", O_RDONLY);
    if (null < 0 || dup2(null, 0) < 0) _exit(126);
  }
  if (!options.stdoutfile.empty()) {
    int out = open(options.stdoutfile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || dup2(out, 1) < 0) _exit(126);
  }
  if (!options.cwd.empty() && chdir(options.cwd.c_str()) != 0) _exit(126);
  for (const std::string& entry : options.env) {
    size_t equals = entry.find('=');
    setenv(entry.substr(0, equals).c_str(), entry.substr(equals + 1).c_str(), 1);
  }
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  // execv does not search PATH, so the program must be given as a path.
  execv(program.c_str(), argv.data());
  _exit(127);
}

}  // namespace

PtySession::PtySession(const std::string& program, const std::vector<std::string>& args,
                       const PtyOptions& options) {
  struct winsize size {};
  size.ws_row = 25;
  size.ws_col = 80;
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0)
    throw std::runtime_error("openpty failed");
  termios mode{};
  tcgetattr(slave_, &mode);
  mode.c_oflag &= ~OPOST;  // the bytes as written, no CR added before LF
  tcsetattr(slave_, TCSANOW, &mode);
  // Read back after the change and before the fork, so it is the mode the program starts with.
  tcgetattr(slave_, &startmode_);
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    close(master_);
    startchild(slave_, program, args, options);
  }
  // Keeps programs the test starts later from holding this terminal open.
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  fcntl(slave_, F_SETFD, FD_CLOEXEC);
  if (!options.typeahead.empty()) type(options.typeahead);
}

PtySession::~PtySession() {
  // Skipped when the child has been reaped, or when wait timed out and set pid_ to -1.
  if (status_ < 0 && pid_ > 0) {
    kill(pid_, SIGKILL);
    reap(true);
  }
  close(master_);
  close(slave_);
}

// Does at most one read of up to 4096 bytes; a timeout or an error leaves the output as it was.
void PtySession::readavailable(int timeoutms) {
  pollfd fd{master_, POLLIN, 0};
  if (poll(&fd, 1, timeoutms) <= 0) return;
  char buffer[4096];
  ssize_t n = read(master_, buffer, sizeof buffer);
  if (n > 0) output_.append(buffer, static_cast<size_t>(n));
}

bool PtySession::reap(bool block) {
  // A child can be waited for only once, so later calls rely on the stored status.
  if (status_ >= 0) return true;
  int status = 0;
  pid_t done;
  do {
    done = waitpid(pid_, &status, block ? 0 : WNOHANG);
  } while (done < 0 && errno == EINTR);
  // Without blocking, waitpid returns 0 while the child still runs.
  if (done != pid_) return false;
  status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return true;
}

bool PtySession::waitfor(std::string_view text, int timeoutms) {
  Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutms);
  // Searches everything read so far, so text that was already seen matches at once.
  while (output_.find(text) == std::string::npos) {
    if (reap(false)) {
      // Output written just before the end may still be in the terminal, so it is read before the
      // verdict.
      readavailable(0);
      return output_.find(text) != std::string::npos;
    }
    if (remainingms(deadline) == 0) return false;
    // Slices of at most 50 ms let a silent child's end be noticed early.
    readavailable(std::min(50, remainingms(deadline)));
  }
  return true;
}

bool PtySession::waitformode(const std::function<bool(const termios&)>& test, int timeoutms) {
  Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutms);
  while (!test(mode())) {
    // Tests once more, because the mode may have changed between the loop's test and the child's
    // end.
    if (reap(false) || remainingms(deadline) == 0) return test(mode());
    // Reading while waiting keeps the program from blocking on a full terminal.
    readavailable(std::min(20, remainingms(deadline)));
  }
  return true;
}

bool PtySession::stillrunningafter(int milliseconds) {
  Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
  while (remainingms(deadline) > 0) {
    if (reap(false)) return false;
    readavailable(std::min(20, remainingms(deadline)));
  }
  return !reap(false);
}

void PtySession::type(std::string_view keys) {
  while (!keys.empty()) {
    // A write may take only part of the keys; the rest goes in the next round.
    ssize_t n = write(master_, keys.data(), keys.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw std::runtime_error("cannot type into the terminal");
    keys.remove_prefix(static_cast<size_t>(n));
  }
}

void PtySession::signal(int number) { kill(pid_, number); }

int PtySession::wait(int timeoutms) {
  Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutms);
  while (!reap(false)) {
    if (remainingms(deadline) == 0) {
      kill(pid_, SIGKILL);
      reap(true);
      status_ = -1;
      // Keeps the destructor from signalling a process number that is already reaped.
      pid_ = -1;
      return -1;
    }
    readavailable(std::min(20, remainingms(deadline)));
  }
  // What the program wrote before it ended is still in the terminal.
  for (;;) {
    // Repeats until a read adds nothing, since one read may not empty the terminal.
    size_t before = output_.size();
    readavailable(0);
    if (output_.size() == before) break;
  }
  return status_;
}

termios PtySession::mode() const {
  termios now{};
  tcgetattr(slave_, &now);
  return now;
}

bool iscooked(const termios& mode) {
  return (mode.c_lflag & ICANON) != 0 && (mode.c_lflag & ECHO) != 0;
}

// Of the control characters only VMIN and VTIME count; a different interrupt key or line speed
// field goes unnoticed.
bool samemode(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && a.c_cc[VMIN] == b.c_cc[VMIN] && a.c_cc[VTIME] == b.c_cc[VTIME];
}

}  // namespace corvane::testing
