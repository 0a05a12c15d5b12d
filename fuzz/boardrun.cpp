// Running the program in-process on a board.
#include "boardrun.h"

#include <fcntl.h>
#include <unistd.h>

#include "host/host.h"
#include "io/channels.h"
#include "io/commandtail.h"
#include "io/console.h"
#include "io/fatal.h"
#include "run/rundriver.h"
#include "run/runscript.h"
#include "sandbox.h"
#include "verdict.h"

namespace corvane::fuzz {

namespace {

// The run as main() makes it: the driver, then the normal end or the end
// after a fatal error. (startup() is left out: its signal handlers would
// stand in libFuzzer's way, and NO87 is not set.)
int runprogram() {
  host::Host& host = host::realhost();
  setcommandline({});
  consolestart(host.console);
  host::Host* runhost = &host;
  return runthenend(runhost, [&] { rundriver(host, {}, runhost); });
}

// Runs the program with standard output going to a file outside the sandbox.
int runcaptured(std::string& output) {
  std::string capture = outsidefile("console.out");
  int saved = dup(1);
  int fd = open(capture.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  FUZZ_CHECK(saved >= 0 && fd >= 0, "standard output cannot be captured");
  dup2(fd, 1);
  close(fd);
  int status = runprogram();
  dup2(saved, 1);
  close(saved);
  output = readfile(capture);
  return status;
}

void checkclosed(int descriptors) {
  for (int channel = 1; validchannel(channel); ++channel)
    FUZZ_CHECK(channelfile(channel) == nullptr,
               "channel " + std::to_string(channel) + " left open");
  FUZZ_CHECK(testing::openfiledescriptors() == descriptors, "a descriptor was left open");
}

}  // namespace

BoardRun runboard(const BoardInput& board) {
  BoardRun run;
  Sandbox sandbox;
  writeboard(board, sandbox.path());
  run.expected = expectationsof(board.script);
  run.before = snapshot(sandbox.path());
  int descriptors = testing::openfiledescriptors();
  run.status = runcaptured(run.output);
  checkclosed(descriptors);
  run.after = snapshot(sandbox.path());
  return run;
}

}  // namespace corvane::fuzz
