// The run driver. The bulletin is created only after the script header has
// been read and the user file opened, so a failure before leaves an old
// bulletin untouched.
#include "driver/rundriver.h"

#include <string>

#include "driver/runcommand.h"
#include "driver/scriptheader.h"
#include "driver/version.h"
#include "driver/warnings.h"
#include "io/blanks.h"
#include "io/channel_numbers.h"
#include "io/commandtail.h"
#include "io/console.h"
#include "io/files.h"
#include "io/textfile.h"
#include "page/frame.h"
#include "users/userfile.h"

namespace corvane {

namespace {

constexpr const char* kDefaultScript = "corvane.dat";

void showbanner() {
  conclear();
  conline("");
  concolor(12, 0);  // light red on black
  conline("");
  conline(std::string("Corvane for VBBS Version ") + kVersionText);
  conline("");
  conline("Corvane being compiled...");
  conline("");
}

// The command tail names the script; an empty one or blanks only mean
// corvane.dat. The tail is used as it stands, trailing blanks and all.
std::string scriptname() {
  std::string tail = commandtail();
  if (tail.find_first_not_of(' ') == std::string::npos) return kDefaultScript;
  return tail;
}

void runcommands() {
  while (!atend(kScriptChannel)) {
    std::string line = readline(kScriptChannel);
    warncommandline(line);
    runcommand(line);
  }
}

void greet() {
  UserRecord record;
  readuser(1, record);
  conline("Corvane file written to disk, " + std::string(trimblanks(record.name())) + "....");
  conline("");
}

}  // namespace

void rundriver() {
  showbanner();
  openinput(kScriptChannel, scriptname());
  const ScriptHeader header = readscriptheader(kScriptChannel);
  warnheader(scriptname(), header);
  const bool userfilenew = userfilemissing(header.bbspath);
  openuserfile(header.bbspath);
  if (userfilenew) warnusercreated(header.bbspath);
  openoutput(kBulletinChannel, header.outfile);
  writetitle(header.bbsname);
  runcommands();
  writefooter();
  closefile(kBulletinChannel);
  greet();
}

}  // namespace corvane
