// The run driver. The bulletin is created only after the script header has
// been read and the user file opened, so a failure before leaves an old
// bulletin untouched.
#include "run/rundriver.h"

#include <new>
#include <string>

#include "cli/version.h"
#include "io/channel_numbers.h"
#include "io/closing.h"
#include "io/commandtail.h"
#include "io/console.h"
#include "io/datetext.h"
#include "io/replacement.h"
#include "io/textfile.h"
#include "io/trim.h"
#include "page/frame.h"
#include "run/currentstep.h"
#include "run/runcommand.h"
#include "run/runlock.h"
#include "run/runwatch.h"
#include "run/scriptheader.h"
#include "run/warnings.h"
#include "users/userfile.h"

namespace corvane {

namespace {

constexpr const char* kDefaultScript = "corvane.dat";

void showbanner() {
  clearconsole();
  writeconsoleline("");
  setconsolecolour(12, 0);  // light red on black
  writeconsoleline("");
  writeconsoleline(std::string("Corvane for VBBS Version ") + kVersionText);
  writeconsoleline("");
  writeconsoleline("Corvane being compiled...");
  writeconsoleline("");
}

}  // namespace

std::string scriptname() {
  std::string tail = typedcommandtail();
  if (tail.find_first_not_of(' ') == std::string::npos) return kDefaultScript;
  return tail;
}

namespace {

// Each line is noted with its number (the header's lines count) before it
// is read, and with its text before it runs.
void runcommands() {
  for (int number = headerline::count + 1; !atend(kScriptChannel); ++number) {
    notestep(Step::readline, number);
    std::string line = readline(kScriptChannel);
    notestep(Step::command, number, line);
    warnline(number, line);
    runcommand(line);
    warnshown(number);
  }
}

// The greeting says the bulletin is on disk: under --atomic that is true
// only once the ending has put it in place, so it is held until then.
void greet() {
  UserRecord record;
  readuser(1, record);
  if (replacing()) holdconsole();
  writeconsoleline("Corvane file written to disk, " + std::string(trimblanks(record.name())) +
                   "....");
  writeconsoleline("");
}

// The banner, the script's header and the run's locks. A run that may not
// wait has its console held until it has the locks (runscript); a failure
// before then shows what was held, as a run that waits would have.
ScriptHeader openscript(const RunChoices& choices) {
  try {
    showbanner();
    const std::string script = scriptname();
    notescript(script);
    warnscript(script);
    notestep(Step::openscript);
    openinput(kScriptChannel, script);
    const ScriptHeader header = readscriptheader(kScriptChannel);
    if (RunWatch* watch = runwatch()) watch->header(header);
    lockrun({header.outfile}, {datadirectoryname(header.bbspath)}, choices.wait);
    releaseconsole();
    return header;
  } catch (const FatalError&) {
    releaseconsole();
    throw;
  } catch (const std::bad_alloc&) {
    releaseconsole();
    throw;
  }
}

}  // namespace

void rundriver(const RunChoices& choices) {
  setreplacing(choices.atomic, warnreplacedlinks);
  settoday(choices.today);
  chooseboard(choices.board);
  setpagecodes(choices.codes);
  const ScriptHeader header = openscript(choices);
  notestep(Step::openuserfile, headerline::bbspath, header.bbspath);
  openuserfile(header.bbspath, choices.readonlyusers ? UserAccess::read : UserAccess::readwrite);
  notestep(Step::openbulletin, headerline::outfile, header.outfile);
  openoutput(kBulletinChannel, header.outfile);
  notestep(Step::title, headerline::bbsname, header.bbsname);
  writetitle(header.bbsname);
  runcommands();
  notestep(Step::footer);
  writefooter();
  notestep(Step::closebulletin, headerline::outfile, header.outfile);
  closefile(kBulletinChannel);
  notestep(Step::greeting);
  greet();
}

}  // namespace corvane
