// Fuzz target: a whole run in a fresh directory, from a fuzzed script, user
// file, listing, text file and stale scratch file (see boardinput.h), with
// the real run driver in-process. Every run must
// - end with status 0 and the greeting, or status 1 and report lines of the
//   message table with nothing after them;
// - close every channel and descriptor it opened;
// - write or delete no file but the bulletin, the mail lists, the scratch
//   file and a user file created empty;
// - leave a bulletin of whole lines: complete after a normal end; after a
//   fatal error without footer, and holding every line that the commands
//   before the failing one wrote (the bulletin of the script cut before the
//   failing command, less its footer, begins it);
// - leave no scratch file after a normal end that ran statestat.
#include <cstddef>
#include <cstdint>
#include <string>

#include "boardinput.h"
#include "boardrun.h"
#include "bulletinshape.h"
#include "consoleform.h"
#include "linemodel.h"
#include "page/frame.h"
#include "verdict.h"

namespace {

using corvane::fuzz::BoardInput;
using corvane::fuzz::BoardRun;
using corvane::fuzz::Change;
using corvane::fuzz::printable;
using corvane::fuzz::RunExpectations;
using corvane::fuzz::TreeChange;

void checkconsole(const BoardRun& run) {
  corvane::fuzz::ConsoleForm form = corvane::fuzz::consoleform(run.output);
  FUZZ_CHECK(form.banner, "no banner: " + printable(run.output));
  if (run.status == 0) {
    FUZZ_CHECK(form.greeting, "no greeting at the end: " + printable(run.output));
  } else {
    FUZZ_CHECK(run.status == 1, "exit status " + std::to_string(run.status));
    FUZZ_CHECK(!form.reports.empty(), "no report at the end: " + printable(run.output));
  }
}

bool bulletinisscratch(const RunExpectations& expected) {
  return expected.bulletin && expected.scratch == expected.bulletin;
}

void checkbulletin(const TreeChange& change, const RunExpectations& expected, int status) {
  if (bulletinisscratch(expected)) return;  // the census writes its records into it
  FUZZ_CHECK(change.change != Change::deleted, "the bulletin was deleted");
  corvane::fuzz::BulletinShape shape =
      corvane::fuzz::bulletinshape(change.after->bytes, expected.bbsname);
  FUZZ_CHECK(shape.wellformed, shape.problem + ": " + printable(change.after->bytes, 2000));
  if (status == 0) FUZZ_CHECK(shape.complete(), "incomplete bulletin after a normal end");
  else FUZZ_CHECK(shape.footerlines == 0, "a footer after a fatal error");
  // Opened, it got the first three title lines, which cannot fail.
  if (change.change == Change::created) FUZZ_CHECK(shape.titlelines >= 3, "lost title lines");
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

void checkfiles(const BoardRun& run) {
  for (const TreeChange& change : corvane::fuzz::changes(run.before, run.after))
    checkchange(change, run.expected, run.status);
  if (run.status != 0) return;
  if (run.expected.bulletin)
    FUZZ_CHECK(run.after.count(*run.expected.bulletin) > 0, "no bulletin after a normal end");
  if (run.expected.scratch)
    FUZZ_CHECK(run.after.count(*run.expected.scratch) == 0,
               "the scratch file stayed after a normal end");
}

// The bulletin file a run left, or nullptr.
const std::string* bulletinof(const BoardRun& run) {
  if (!run.expected.bulletin) return nullptr;
  auto entry = run.after.find(*run.expected.bulletin);
  return entry == run.after.end() || entry->second.directory ? nullptr : &entry->second.bytes;
}

// The board with its script cut after the header and `commands` command lines.
BoardInput cutscript(const BoardInput& board, const corvane::fuzz::ModelLines& lines,
                     size_t commands) {
  BoardInput cut = board;
  size_t lastline = 3 + commands;
  if (lastline < lines.ends.size()) cut.script = board.script.substr(0, lines.ends[lastline]);
  return cut;
}

std::string withoutfooter(std::string bulletin) {
  for (int line = corvane::kFooterLines; line >= 1; --line) {
    std::string footer = corvane::footerline(line) + "\r\n";
    if (bulletin.size() >= footer.size() &&
        bulletin.compare(bulletin.size() - footer.size(), footer.size(), footer) == 0)
      bulletin.resize(bulletin.size() - footer.size());
  }
  return bulletin;
}

// After a fatal error in a command: finds the first command that fails (the
// script cut before it runs to a normal end) and checks that the failed
// run's bulletin begins with everything the commands before it wrote.
void checkwrittenbeforefailure(const BoardInput& board, const BoardRun& failed) {
  const std::string* bulletin = bulletinof(failed);
  if (failed.status != 1 || bulletin == nullptr || bulletinisscratch(failed.expected)) return;
  if (failed.before.count(*failed.expected.bulletin) > 0 &&
      failed.before.at(*failed.expected.bulletin).bytes == *bulletin)
    return;  // an old file, never opened: nothing of this run's is in it
  corvane::fuzz::ModelLines lines = corvane::fuzz::readlines(board.script);
  size_t commands = lines.lines.size() - 4;
  BoardRun good = runboard(cutscript(board, lines, 0));
  if (good.status != 0) return;                // the failure is not a command's
  size_t passing = 0, failing = commands + 1;  // commands + 1: the whole script
  while (failing - passing > 1) {
    size_t middle = (passing + failing) / 2;
    BoardRun cut = runboard(cutscript(board, lines, middle));
    if (cut.status == 0) {
      passing = middle;
      good = cut;
    } else {
      failing = middle;
    }
  }
  const std::string* complete = bulletinof(good);
  if (complete == nullptr) return;
  std::string before = withoutfooter(*complete);
  FUZZ_CHECK(bulletin->compare(0, before.size(), before) == 0,
             "command " + std::to_string(failing) +
                 " failed and lines before it are missing: " + printable(*bulletin, 2000) +
                 "\n*** instead of beginning with " + printable(before, 2000));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  BoardInput board =
      corvane::fuzz::splitboardinput(std::string_view(reinterpret_cast<const char*>(data), size));
  BoardRun run = corvane::fuzz::runboard(board);
  checkconsole(run);
  checkfiles(run);
  checkwrittenbeforefailure(board, run);
  return 0;
}
