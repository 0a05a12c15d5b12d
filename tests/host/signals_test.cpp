// Signals on a real pseudo-terminal: every signal that ends the process,
// during the key wait and in the middle of a run, leaves the terminal in the
// mode it had and its colour reset, and ends the process by that signal; a
// stop during the key wait gives the terminal its normal mode while stopped
// and the key wait's mode back when the process continues.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "support/buildkind.h"
#include "support/probe.h"
#include "support/pty.h"

namespace corvane {
namespace {

using testing::PtySession;

const char kColour[] = "\x1b[0;91;40m";
const char kColourReset[] = "\x1b[0m";
const char kPrompt[] = "\r\nHit any key to return to system";

bool iskeymode(const termios& mode) { return !testing::iscooked(mode); }

// Who else may hold a signal: the sanitizers' runtime takes the faults in a
// sanitized build, memcheck keeps two signals for its own use.
enum class Keeper { none, sanitizer, memcheck };

struct EndingSignal {
  int number;
  const char* name;
  Keeper keeper = Keeper::none;
};

bool keptfromus(const EndingSignal& signal) {
  return (signal.keeper == Keeper::sanitizer && testing::kSanitizedBuild) ||
         (signal.keeper == Keeper::memcheck && testing::undermemcheck());
}

// Every signal whose default action ends the process, but SIGKILL (which
// cannot be caught) and SIGPIPE and SIGXFSZ (ignored by the program).
std::vector<EndingSignal> endingsignals() {
  const Keeper sanitizer = Keeper::sanitizer;
  const Keeper memcheck = Keeper::memcheck;
  return {
      {SIGHUP, "HUP"},
      {SIGINT, "INT"},
      {SIGQUIT, "QUIT"},
      {SIGILL, "ILL"},
      {SIGTRAP, "TRAP"},
      {SIGABRT, "ABRT"},
      {SIGBUS, "BUS", sanitizer},
      {SIGFPE, "FPE", sanitizer},
      {SIGSEGV, "SEGV", sanitizer},
      {SIGUSR1, "USR1"},
      {SIGUSR2, "USR2"},
      {SIGALRM, "ALRM"},
      {SIGTERM, "TERM"},
      {SIGSTKFLT, "STKFLT", memcheck},
      {SIGXCPU, "XCPU"},
      {SIGVTALRM, "VTALRM"},
      {SIGPROF, "PROF"},
      {SIGIO, "IO"},
      {SIGPWR, "PWR"},
      {SIGSYS, "SYS"},
      {SIGRTMIN, "RTMIN"},
      {SIGRTMAX, "RTMAX", memcheck},
  };
}

// No core files from the signals that dump one; the old limit comes back.
class NoCoreFiles {
 public:
  NoCoreFiles() {
    getrlimit(RLIMIT_CORE, &saved_);
    rlimit none = saved_;
    none.rlim_cur = 0;
    setrlimit(RLIMIT_CORE, &none);
  }
  ~NoCoreFiles() { setrlimit(RLIMIT_CORE, &saved_); }

 private:
  rlimit saved_{};
};

// Where in its run the probe is when the signal comes, and how to tell that
// it has got there.
struct Moment {
  const char* name;
  std::vector<std::string> operations;
  bool atkeyprompt;
};

const Moment kMoments[] = {
    // Standard input read as a file: the run waits in the middle, in colour.
    {"mid-run", {"setconsolecolour", "12", "0", "openinput", "1", "KYBD:", "readline", "1"}, false},
    {"at the key prompt", {"setconsolecolour", "12", "0", "fail", "53"}, true},
};

bool ready(PtySession& session, const Moment& moment) {
  if (!moment.atkeyprompt) return session.waitfor(kColour);
  return session.waitfor(kPrompt) && session.waitformode(iskeymode);
}

TEST(Signals, EveryEndingSignalRestoresModeAndColour) {
  NoCoreFiles nocores;
  for (const Moment& moment : kMoments) {
    // One session per signal, all started together.
    std::vector<EndingSignal> signals = endingsignals();
    std::vector<std::unique_ptr<PtySession>> sessions;
    for (size_t i = 0; i < signals.size(); ++i)
      sessions.push_back(std::make_unique<PtySession>(testing::probepath(), moment.operations));
    for (auto& session : sessions) ASSERT_TRUE(ready(*session, moment)) << session->output();
    // Time to get from the colour to the read that waits.
    if (!moment.atkeyprompt) {
      ASSERT_TRUE(sessions[0]->stillrunningafter(200));
    }
    for (size_t i = 0; i < signals.size(); ++i) {
      const EndingSignal& signal = signals[i];
      PtySession& session = *sessions[i];
      SCOPED_TRACE(std::string(signal.name) + " " + moment.name);
      if (keptfromus(signal)) continue;
      session.signal(signal.number);
      EXPECT_EQ(session.wait(), 128 + signal.number);
      EXPECT_TRUE(testing::samemode(session.mode(), session.startmode()));
      const std::string& output = session.output();
      size_t reset = output.rfind(kColourReset);
      ASSERT_NE(reset, std::string::npos) << output;
      EXPECT_GT(reset, output.rfind(kColour)) << output;
    }
  }
}

// As under nohup: a hangup that whoever started the program ignores stays
// ignored, and the key wait goes on.
TEST(Signals, SignalIgnoredAtTheStartStaysIgnored) {
  struct sigaction ignore {
  }, saved{};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGHUP, &ignore, &saved);
  PtySession session(testing::probepath(), {"setconsolecolour", "12", "0", "fail", "53"});
  sigaction(SIGHUP, &saved, nullptr);
  ASSERT_TRUE(session.waitfor(kPrompt)) << session.output();
  ASSERT_TRUE(session.waitformode(iskeymode));
  session.signal(SIGHUP);
  EXPECT_TRUE(session.stillrunningafter(300));
  session.type("k");
  EXPECT_EQ(session.wait(), 1);
  EXPECT_TRUE(testing::samemode(session.mode(), session.startmode()));
}

// A shell with job control runs the probe as its foreground job, as a
// person's shell does, and tells its process number; each time the job
// stops the shell says so ("stopped 1", "stopped 2"), waits for a line, sets
// the terminal's normal mode as shells do, and brings the job back to the
// foreground.
constexpr int kStops = 2;

std::string stopped(int stop) { return "stopped " + std::to_string(stop) + "\n"; }

std::string jobscript(const std::vector<std::string>& operations) {
  std::string command = testing::probepath();
  for (const std::string& word : operations) command += " " + word;
  std::string script = "set -m; " + command + " & echo pid=$!; fg >/dev/null; ";
  for (int stop = 1; stop <= kStops; ++stop) {
    script += "echo stopped " + std::to_string(stop) + "; read line; stty icanon echo; ";
    script += stop < kStops ? "fg >/dev/null; " : "fg >/dev/null; exit $?";
  }
  return script;
}

int jobpid(const std::string& output) {
  size_t at = output.find("pid=");
  return at == std::string::npos ? -1 : std::atoi(output.c_str() + at + 4);
}

// The second stop and continue (the handlers put back after the first)
// behaves as the first.
TEST(Signals, StopAndContinueDuringTheKeyWait) {
  if (testing::undermemcheck())
    GTEST_SKIP() << "memcheck runs the program's stop signals through handlers of its own";
  if (!testing::commandworks("sh -c 'set -m' </dev/null"))
    GTEST_SKIP() << "the shell has no job control here";
  struct Stop {
    const char* name;
    int signal;  // 0: the suspend key typed on the terminal
  } stops[] = {{"Ctrl-Z", 0}, {"TSTP", SIGTSTP}, {"TTIN", SIGTTIN}, {"TTOU", SIGTTOU}};
  for (const Stop& stop : stops) {
    SCOPED_TRACE(stop.name);
    PtySession session("/bin/sh", {"-c", jobscript({"setconsolecolour", "12", "0", "fail", "53"})});
    ASSERT_TRUE(session.waitfor(kPrompt)) << session.output();
    ASSERT_TRUE(session.waitformode(iskeymode));
    int pid = jobpid(session.output());
    ASSERT_GT(pid, 0) << session.output();
    for (int round = 1; round <= kStops; ++round) {
      SCOPED_TRACE(round);
      if (stop.signal == 0) session.type("\x1a");
      else ::kill(pid, stop.signal);
      ASSERT_TRUE(session.waitfor(stopped(round))) << session.output();
      EXPECT_TRUE(testing::samemode(session.mode(), session.startmode()));

      session.type("\n");  // the shell continues the job
      ASSERT_TRUE(session.waitformode(iskeymode)) << session.output();
    }
    size_t before = session.output().size();
    session.type("k");  // one key, no Enter
    EXPECT_EQ(session.wait(5000), 1) << session.output();
    EXPECT_EQ(session.output().find('k', before), std::string::npos) << "the key was echoed";
    EXPECT_TRUE(testing::samemode(session.mode(), session.startmode()));
  }
}

}  // namespace
}  // namespace corvane
