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

void showbanner(host::Console& console) {
  clearconsole(console);
  writeconsoleline(console, "");
  setconsolecolour(console, 12, 0);  // light red on black
  writeconsoleline(console, "");
  writeconsoleline(console, std::string("Corvane for VBBS Version ") + kVersionText);
  writeconsoleline(console, "");
  writeconsoleline(console, "Corvane being compiled...");
  writeconsoleline(console, "");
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
void runcommands(host::Host& host) {
  for (int number = headerline::count + 1; !atend(kScriptChannel); ++number) {
    notestep(Step::readline, number);
    std::string line = readline(kScriptChannel);
    notestep(Step::command, number, line);
    warnline(host, number, line);
    runcommand(host, line);
    warnshown(host, number);
  }
}

// The greeting says the bulletin is on disk: under --atomic that is true
// only once the ending has put it in place, so it is held until then.
void greet(host::Console& console) {
  UserRecord record;
  readuser(1, record);
  if (replacing()) holdconsole();
  writeconsoleline(
      console, "Corvane file written to disk, " + std::string(trimblanks(record.name())) + "....");
  writeconsoleline(console, "");
}

// The banner, the script's header and the run's locks. A run that may not
// wait has its console held until it has the locks (runscript); a failure
// before then shows what was held, as a run that waits would have.
ScriptHeader openscript(host::Host& host, const RunChoices& choices) {
  try {
    showbanner(host.console);
    const std::string script = scriptname();
    notescript(script);
    warnscript(host, script);
    notestep(Step::openscript);
    openinput(host, kScriptChannel, script);
    const ScriptHeader header = readscriptheader(host, kScriptChannel);
    if (RunWatch* watch = runwatch()) watch->header(header);
    lockrun(host, {header.outfile}, {datadirectoryname(header.bbspath)}, choices.wait);
    releaseconsole(host.console);
    return header;
  } catch (const FatalError&) {
    releaseconsole(host.console);
    throw;
  } catch (const std::bad_alloc&) {
    releaseconsole(host.console);
    throw;
  }
}

}  // namespace

void rundriver(host::Host& given, const RunChoices& choices, host::Host*& runhost) {
  runhost =
      &setreplacing(given, choices.atomic, [&given](const std::string& path, uint64_t others) {
        warnreplacedlinks(given, path, others);
      });
  host::Host& host = *runhost;
  if (RunWatch* watch = runwatch()) watch->runningon(host);
  settoday(choices.today);
  chooseboard(choices.board);
  setpagecodes(choices.codes);
  const ScriptHeader header = openscript(host, choices);
  notestep(Step::openuserfile, headerline::bbspath, header.bbspath);
  openuserfile(host, header.bbspath,
               choices.readonlyusers ? UserAccess::read : UserAccess::readwrite);
  notestep(Step::openbulletin, headerline::outfile, header.outfile);
  openoutput(host, kBulletinChannel, header.outfile);
  notestep(Step::title, headerline::bbsname, header.bbsname);
  writetitle(header.bbsname);
  runcommands(host);
  notestep(Step::footer);
  writefooter();
  notestep(Step::closebulletin, headerline::outfile, header.outfile);
  closefile(kBulletinChannel);
  notestep(Step::greeting);
  greet(host.console);
}

}  // namespace corvane
