// Fuzz target: a whole run in a fresh directory, from a fuzzed script, user
// file, listing, text file and stale scratch file (see boardinput.h). The
// real run driver runs in-process with its standard output captured. Every
// run must end with status 0 and the greeting or status 1 and report lines
// of the message table, with nothing after them; close every channel and
// descriptor it opened; write or delete no file but the bulletin, the mail
// lists, the scratch file and a user file created empty; leave a bulletin
// of whole lines (complete after a normal end, without footer after an
// error); and leave no scratch file after a normal end that ran statestat.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>

#include "boardinput.h"
#include "bulletinshape.h"
#include "consoleform.h"
#include "driver/rundriver.h"
#include "io/channels.h"
#include "io/commandtail.h"
#include "io/console.h"
#include "io/ending.h"
#include "io/fatal.h"
#include "runexpectations.h"
#include "sandbox.h"
#include "treesnapshot.h"
#include "verdict.h"

namespace {

using corvane::fuzz::Change;
using corvane::fuzz::RunExpectations;
using corvane::fuzz::TreeChange;
using corvane::fuzz::TreeSnapshot;
using corvane::fuzz::printable;

struct RunResult {
  int status = -1;
  std::string output;
};

// The run as main() makes it: the driver, then the normal end or the end
// after a fatal error.
int runprogram() {
  static const char* const arguments[] = {"corvane"};
  corvane::setcommandline(1, arguments);
  corvane::consolestart();
  try {
    corvane::rundriver();
  } catch (const corvane::FatalError& error) {
    return corvane::failrun(error);
  } catch (const std::bad_alloc&) {
    return corvane::failrun(corvane::FatalError{corvane::kOutOfMemory, corvane::Where::current()});
  }
  return corvane::finish();
}

// Runs the program with standard output going to a file outside the sandbox.
RunResult runcaptured() {
  std::string capture = corvane::fuzz::outsidefile("console.out");
  int saved = dup(1);
  int fd = open(capture.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  FUZZ_CHECK(saved >= 0 && fd >= 0, "standard output cannot be captured");
  dup2(fd, 1);
  close(fd);
  RunResult result;
  result.status = runprogram();
  dup2(saved, 1);
  close(saved);
  result.output = corvane::fuzz::readfile(capture);
  return result;
}

void checkconsole(const RunResult& run) {
  corvane::fuzz::ConsoleForm form = corvane::fuzz::consoleform(run.output);
  FUZZ_CHECK(form.banner, "no banner: " + printable(run.output));
  if (run.status == 0) {
    FUZZ_CHECK(form.greeting, "no greeting at the end: " + printable(run.output));
  } else {
    FUZZ_CHECK(run.status == 1, "exit status " + std::to_string(run.status));
    FUZZ_CHECK(!form.reports.empty(), "no report at the end: " + printable(run.output));
  }
}

void checkclosed(int descriptors) {
  for (int channel = 1; channel <= 255; ++channel)
    FUZZ_CHECK(corvane::channelfile(channel) == nullptr, "channel " + std::to_string(channel));
  FUZZ_CHECK(corvane::fuzz::openfiledescriptors() == descriptors, "a descriptor was left open");
}

void checkbulletin(const TreeChange& change, const RunExpectations& expected, int status) {
  if (expected.scratch == expected.bulletin) return;  // the census writes its records into it
  FUZZ_CHECK(change.change != Change::deleted, "the bulletin was deleted");
  corvane::fuzz::BulletinShape shape =
      corvane::fuzz::bulletinshape(change.after->bytes, expected.bbsname);
  FUZZ_CHECK(shape.wellformed, shape.problem + ": " + printable(change.after->bytes, 2000));
  if (status == 0) FUZZ_CHECK(shape.complete(), "incomplete bulletin after a normal end");
  else FUZZ_CHECK(shape.footerlines == 0, "a footer after a fatal error");
}

// One created, changed or deleted entry, against what the script allows.
void checkchange(const TreeChange& change, const RunExpectations& expected, int status) {
  const std::string& name = change.identity;
  FUZZ_CHECK(name != "C:\\CORVANE.DAT", "the script was changed");
  FUZZ_CHECK(change.change == Change::deleted || !change.after->directory,
             "a directory appeared: " + printable(name));
  if (name == expected.userfile) {
    FUZZ_CHECK(change.change == Change::created && change.after->bytes.empty(),
               "the user file was written");
  } else if (name == expected.bulletin) {
    checkbulletin(change, expected, status);
  } else if (name == expected.scratch) {
    return;
  } else if (expected.maillists.count(name) > 0) {
    FUZZ_CHECK(change.change != Change::deleted, "a mail list was deleted");
  } else {
    FUZZ_CHECK(false, "a file no command names was touched: " + printable(name));
  }
}

void checkfiles(const TreeSnapshot& before, const TreeSnapshot& after,
                const RunExpectations& expected, int status) {
  for (const TreeChange& change : corvane::fuzz::changes(before, after))
    checkchange(change, expected, status);
  if (status != 0) return;
  if (expected.bulletin)
    FUZZ_CHECK(after.count(*expected.bulletin) > 0, "no bulletin after a normal end");
  if (expected.scratch)
    FUZZ_CHECK(after.count(*expected.scratch) == 0, "the scratch file stayed after a normal end");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  corvane::fuzz::BoardInput board =
      corvane::fuzz::splitboardinput(std::string_view(reinterpret_cast<const char*>(data), size));
  corvane::fuzz::Sandbox sandbox;
  corvane::fuzz::writeboard(board, sandbox.path());
  RunExpectations expected = corvane::fuzz::expectationsof(board.script);
  TreeSnapshot before = corvane::fuzz::snapshot(sandbox.path());
  int descriptors = corvane::fuzz::openfiledescriptors();

  RunResult run = runcaptured();

  checkclosed(descriptors);
  checkconsole(run);
  checkfiles(before, corvane::fuzz::snapshot(sandbox.path()), expected, run.status);
  return 0;
}
