// A program run as a child process, with its working directory,
// environment and standard input, and what it writes captured.
#include "support/process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <stdexcept>

// Starts a program in a forked child and gathers its output, error output and exit status. The
// options first become one argument list, the child sets up its descriptors and environment and
// executes it, and the parent runs a single poll loop that feeds input and drains both outputs
// until they close or the deadline passes. The child is reaped before the result is returned.
extern char** environ;

namespace corvane::testing {

namespace {

std::string shellquote(const std::string& word) {
  std::string quoted = "'";
  for (char c : word) {
    if (c == '\'') quoted += "'\\''";
    else quoted += c;
  }
  return quoted + "'";
}

std::vector<std::string> commandline(const std::string& program,
                                     const std::vector<std::string>& args,
                                     const RunOptions& options) {
  // The wrapper comes first, so it starts the shell or the program as its own command.
  std::vector<std::string> words = options.wrapper;
  if (!options.shellprefix.empty()) {
    // With exec the program replaces the shell, so its exit status is the one seen. The prefix
    // "ulimit -S -n 8;" with program p and argument "a b" gives: ulimit -S -n 8; exec 'p' 'a b'.
    std::string script = options.shellprefix + " exec " + shellquote(program);
    for (const std::string& arg : args) script += " " + shellquote(arg);
    words.insert(words.end(), {"/bin/sh", "-c", script});
    return words;
  }
  words.push_back(program);
  words.insert(words.end(), args.begin(), args.end());
  return words;
}

// Runs in the forked child and leaves only through exec or _exit, so the test's exit handlers and
// buffered output are not run a second time. Status 126 means the directory could not be entered,
// 127 that exec failed.
[[noreturn]] void execchild(const std::vector<std::string>& words, const RunOptions& options) {
  if (!options.cwd.empty() && chdir(options.cwd.c_str()) != 0) _exit(126);
  // Removal comes before the additions, so a name in both lists ends up set.
  for (const std::string& name : options.unsetenv) ::unsetenv(name.c_str());
  for (const std::string& entry : options.env) {
    // Only the first equals sign splits, so A=b=c sets A to b=c.
    size_t equals = entry.find('=');
    ::setenv(entry.substr(0, equals).c_str(), entry.substr(equals + 1).c_str(), 1);
  }
  std::vector<char*> argv;
  for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  execvp(argv[0], argv.data());
  _exit(127);
}

}  // namespace

RunResult runprogram(const std::string& program, const std::vector<std::string>& args,
                     const RunOptions& options) {
  std::vector<std::string> words = commandline(program, args, options);
  int inpipe[2], outpipe[2], errpipe[2];
  // Close-on-exec keeps the spare pipe ends out of the program; holding the write end of its own
  // input, it would never see end of file.
  if (pipe2(inpipe, O_CLOEXEC) || pipe2(outpipe, O_CLOEXEC) || pipe2(errpipe, O_CLOEXEC))
    throw std::runtime_error("pipe failed");
  // Without bytes and with stdinnull off, the child gets a pipe that is closed at once, not
  // /dev/null.
  bool feedstdin = !options.stdinbytes.empty() || !options.stdinnull;
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    // A group of its own, so that a timeout ends wrappers and what they
    // started alike.
    setpgid(0, 0);
    if (feedstdin) {
      dup2(inpipe[0], 0);
    } else {
      int null = open("/dev/null", O_RDONLY);
      dup2(null, 0);
    }
    dup2(outpipe[1], 1);
    dup2(errpipe[1], 2);
    // A pipe may have landed on 0, 1 or 2 itself (the test started without
    // them), where dup2 leaves its close-on-exec flag set.
    for (int fd = 0; fd <= 2; ++fd) fcntl(fd, F_SETFD, 0);
    execchild(words, options);
  }
  // The parent must drop the child's ends, or its reads would never reach end of file.
  close(inpipe[0]);
  close(outpipe[1]);
  close(errpipe[1]);
  // A child that ends without reading its input then makes write fail with EPIPE instead of
  // killing the test.
  signal(SIGPIPE, SIG_IGN);

  // Standard input is fed inside the same wait as the output is read, so a
  // child that writes while it reads never blocks on a full pipe, and the
  // timeout covers the feeding too.
  const std::string& input = options.stdinbytes;
  size_t fed = 0;
  int feed = inpipe[1];
  if (input.empty()) {
    close(feed);
    feed = -1;
  } else {
    // POLLOUT promises only some room, so a blocking write of a large input could still stall.
    fcntl(feed, F_SETFL, O_NONBLOCK);
  }

  RunResult result;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.timeoutseconds);
  pollfd fds[3] = {{outpipe[0], POLLIN, 0}, {errpipe[0], POLLIN, 0}, {feed, POLLOUT, 0}};
  // Counts the two output pipes only; unfinished input does not keep the loop going.
  int open = 2;
  bool killed = false;
  while (open > 0) {
    int ms = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                  deadline - std::chrono::steady_clock::now())
                                  .count());
    if (ms <= 0) {
      // The negative number signals the child's whole process group.
      kill(-pid, SIGKILL);
      killed = true;
      break;
    }
    if (poll(fds, 3, ms) < 0 && errno != EINTR) break;
    if (fds[2].fd >= 0 && (fds[2].revents & (POLLOUT | POLLHUP | POLLERR))) {
      ssize_t n = write(fds[2].fd, input.data() + fed, input.size() - fed);
      if (n > 0) fed += static_cast<size_t>(n);
      // A full pipe or an interruption is retried next round; another error, such as EPIPE, ends
      // the feeding while the output is still read.
      if ((n < 0 && errno != EAGAIN && errno != EINTR) || fed == input.size()) {
        close(fds[2].fd);
        // poll skips negative descriptors, which retires this slot.
        fds[2].fd = -1;
      }
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buffer[4096];
      ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        (i == 0 ? result.out : result.err).append(buffer, static_cast<size_t>(n));
      } else {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
  for (pollfd& fd : fds)
    if (fd.fd >= 0) close(fd.fd);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
  // A timeout gives -1, which keeps it apart from a SIGKILL from elsewhere, reported as 128 + 9 =
  // 137.
  if (killed) result.status = -1;
  else if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  else if (WIFSIGNALED(status)) result.status = 128 + WTERMSIG(status);
  return result;
}

std::string corvanepath() { return CORVANE_EXE; }

RunResult runcorvane(const std::vector<std::string>& args, const RunOptions& options) {
  return runprogram(corvanepath(), args, options);
}

bool commandworks(const std::string& shellcommand) {
  RunResult result = runprogram("/bin/sh", {"-c", shellcommand + " >/dev/null 2>&1"});
  return result.status == 0;
}

}  // namespace corvane::testing
