// The hints, one row each: when it applies and what it says. The first row
// that applies gives the hint. A cause that a warning has told already (LF
// line ends, a bbspath without its separator) gets no hint again.
#include "run/hints.h"

#include <cerrno>
#include <string_view>

#include "cli/quoting.h"
#include "io/ascii.h"
#include "io/channel_numbers.h"
#include "io/channels.h"
#include "io/drives.h"
#include "io/failurenote.h"
#include "io/messages.h"
#include "run/commandtable.h"
#include "run/directories.h"
#include "run/filewarnings.h"
#include "run/mendingcommands.h"
#include "run/noterminal.h"
#include "run/runcommand.h"
#include "run/warnings.h"
#include "users/familyguess.h"
#include "users/userfile.h"

namespace corvane {

namespace {

// Turns a stopped run into one sentence of advice. hintfor goes down kHints and returns the text
// of the first row whose test accepts the stop, so the order of the rows is part of the logic. The
// tests read the Stop and also state outside it: the drive settings, the working directory, the
// listing channel and the failure note. A row's text function leans on what its own test has just
// proved, such as a name that is not null. The helpers before the table mostly translate between
// DOS names and host directories.
constexpr size_t kNameLength = 8, kExtensionLength = 3;

// The colon counts because a name can follow a drive directly, as in C:USERS.DAT. Empty text gives
// false, so a caller that treats it differently must test for it first.
bool endsinseparator(std::string_view text) {
  return !text.empty() && (text.back() == '\\' || text.back() == '/' || text.back() == ':');
}

// The colon is left out here, unlike in endsinseparator: doscomponents takes the drive off before
// it splits.
bool isseparator(char c) { return c == '\\' || c == '/'; }

bool hasdriveletter(std::string_view name) { return name.size() >= 2 && name[1] == ':'; }

// The components of a DOS name as written, its drive letter left out.
std::vector<std::string_view> doscomponents(std::string_view name) {
  // Without this the two characters of the drive would count towards the eight of the first
  // component.
  if (hasdriveletter(name)) name.remove_prefix(2);
  std::vector<std::string_view> components;
  size_t start = 0;
  for (size_t i = 0; i <= name.size(); ++i) {
    if (i < name.size() && !isseparator(name[i])) continue;
    components.push_back(name.substr(start, i - start));
    start = i + 1;
  }
  return components;
}

// A component whose name part runs past 8 characters and which has a dot
// after them: DOS begins the extension at the ninth character, so that dot
// is a second one. "" for none.
std::string_view cutbeforedot(std::string_view name) {
  for (std::string_view component : doscomponents(name)) {
    size_t dot = component.find('.');
    // The dot's index is the length of the name part. In ABCDEFGH.TXT it is 8 and the name passes;
    // in ABCDEFGHI.TXT it is 9 and the component is returned. A long component without a dot
    // passes too, as it has no second dot.
    if (dot != std::string_view::npos && dot > kNameLength) return component;
  }
  return {};
}

// The component as DOS cuts it: eight characters, a dot, three more.
std::string dosform(std::string_view component) {
  // VBBSCORVANE.DAT becomes VBBSCORV.ANE. The component must have at least 8 characters, or the
  // second substr throws; what cutbeforedot returns, when not empty, is longer than that.
  return std::string(component.substr(0, kNameLength)) + "." +
         std::string(component.substr(kNameLength, kExtensionLength));
}

bool fitsdos(std::string_view component) {
  size_t dot = component.find('.');
  std::string_view name = component.substr(0, dot);
  std::string_view extension = dot == std::string_view::npos ? "" : component.substr(dot + 1);
  // The name part must not be empty, which turns away host names such as .config. The search for a
  // second dot is needed beside the length test: in A.B.C the extension B.C has just three
  // characters.
  return !name.empty() && name.size() <= kNameLength && extension.size() <= kExtensionLength &&
         extension.find('.') == std::string_view::npos &&
         component.find_first_of(" \"+,:;<=>[]|*?") == std::string_view::npos;
}

// The drive whose root holds a host directory (the longest root), 0 for
// none; `bestroot` gets that root.
char driveholding(host::Host& host, const std::string& directory, std::string& bestroot) {
  char best = 0;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    std::string root = driveroot(host, letter);
    bool holds = root == "/" || directory == root || directory.starts_with(root + "/");
    if (!root.empty() && holds && (best == 0 || root.size() > bestroot.size())) {
      best = letter;
      bestroot = root;
    }
  }
  return best;
}

// The DOS path, ending in \, of a host directory on the drive whose root
// holds it, or "" when none does or a component would not keep its name
// under the 8.3 rules.
std::string dosdirectory(host::Host& host, const std::string& directory) {
  std::string bestroot;
  char best = driveholding(host, directory, bestroot);
  if (best == 0) return "";
  std::string path = std::string(1, best) + ":\\";
  std::string_view rest = std::string_view(directory).substr(bestroot == "/" ? 1 : bestroot.size());
  for (std::string_view component : doscomponents(rest)) {
    if (component.empty()) continue;
    if (!fitsdos(component)) return "";
    path += std::string(component) + "\\";
  }
  return path;
}

// The first drive from D: on that no setting maps, for a new mapping.
char unmappeddrive(host::Host& host) {
  for (char letter = 'D'; letter < 'Z'; ++letter)
    if (drivesetting(host.surroundings, letter) == nullptr) return letter;
  return 'Z';
}

// The Linux directory that a name written as a Linux path names, when it
// exists; "" otherwise.
std::string linuxdirectoryof(host::Host& host, std::string_view name) {
  if (name.empty() || name[0] != '/') return "";
  std::string directory(name.substr(0, name.find_last_of('/')));
  if (directory.empty()) directory = "/";
  return isdirectory(host.files, directory) ? directory : "";
}

// The drive whose setting, a relative directory, is why the name found no
// drive root: the name's own drive, or when the name is on no drive, any
// drive set so.
char relativedrive(host::Host& host, const NameExplanation& name) {
  auto relative = [&host](char letter) {
    const char* setting = drivesetting(host.surroundings, letter);
    return setting != nullptr && setting[0] != '/';
  };
  if (name.drive != 0) return !name.rootfound && relative(name.drive) ? name.drive : 0;
  for (char letter = 'A'; letter <= 'Z'; ++letter)
    if (relative(letter)) return letter;
  return 0;
}

// A device name has to be excluded by hand: explainname returns before it fills in the drive, so
// its drive is 0 as well.
bool onnodrive(const Stop& stop) {
  return stop.number == kDeviceUnavailable && stop.name != nullptr && stop.name->drive == 0 &&
         !stop.name->isdevice;
}

// Whether the drive is set to an absolute directory that is not there.
bool settomissing(host::Host& host, char letter) {
  const char* setting = drivesetting(host.surroundings, letter);
  return setting != nullptr && setting[0] == '/' && !isdirectory(host.files, setting);
}

// The drive whose setting names a directory that does not exist, and is so
// why the stop came: the name's own drive, whose root was not found, or,
// for a working directory on no drive, any drive set so.
char missingdrive(const Stop& stop) {
  if (stop.name == nullptr) return 0;
  const NameExplanation& name = *stop.name;
  if (name.drive != 0 && stop.number == kPathNotFound)
    return !name.rootfound && settomissing(stop.host, name.drive) ? name.drive : 0;
  if (!onnodrive(stop)) return 0;
  for (char letter = 'A'; letter <= 'Z'; ++letter)
    if (settomissing(stop.host, letter)) return letter;
  return 0;
}

// A Linux directory's first component that does not keep its name as a
// DOS name ("." and ".." keep theirs), "" for none.
std::string_view nodoscomponent(std::string_view directory) {
  for (std::string_view component : doscomponents(directory))
    if (!component.empty() && component != "." && component != ".." && !fitsdos(component))
      return component;
  return {};
}

// The directory part of a script's name written as a Linux path, absolute
// or from the working directory ("lighthouse-bbs/corvane.dat"); "" for a
// name without one, or with a drive or a \, which are DOS names.
std::string_view typeddirectory(std::string_view script) {
  size_t slash = script.find_last_of('/');
  if (slash == std::string_view::npos || hasdriveletter(script)) return {};
  if (script.find('\\') != std::string_view::npos) return {};
  return script.substr(0, slash == 0 ? 1 : slash);
}

// That directory as an absolute path, when it exists; "" otherwise.
std::string scriptdirectory(host::Host& host, std::string_view script) {
  std::string_view typed = typeddirectory(script);
  if (typed.empty() || typed[0] == '/') return linuxdirectoryof(host, script);
  while (typed.starts_with("./")) typed.remove_prefix(2);
  std::string working = host.surroundings.currentdirectory();
  std::string directory = typed == "." ? working : working + "/" + std::string(typed);
  return !working.empty() && isdirectory(host.files, directory) ? directory : "";
}

// The script named by a Linux path whose directory exists on a drive but
// has a component that the DOS name rules cut or refuse: from that
// directory, the script's own name reaches it.
bool scriptinlinuxdirectory(const Stop& stop) {
  bool named = stop.number == kPathNotFound || stop.number == kBadFileName;
  if (stop.activity.step != Step::openscript || !named) return false;
  std::string directory = scriptdirectory(stop.host, stop.activity.script), root;
  return !directory.empty() && !nodoscomponent(typeddirectory(stop.activity.script)).empty() &&
         driveholding(stop.host, directory, root) != 0;
}

std::string runindirectory(const Stop& stop) {
  std::string_view script = stop.activity.script;
  std::string directory = scriptdirectory(stop.host, script);
  std::string_view base = script.substr(script.find_last_of('/') + 1);
  return "the script's name is a Linux path, and " +
         quoted(nodoscomponent(typeddirectory(script))) +
         " in it is no DOS name (at most 8 characters, a dot and 3 more), which the DOS name "
         "rules cut or refuse: run corvane in the script's directory, as in corvane -C " +
         shellword(directory) + " " + shellword(base);
}

// A command's file name that begins with a blank: the argument is all of
// the line after the blank that ends the keyword.
bool beginswithblank(const Stop& stop) {
  return stop.activity.step == Step::command && stop.name != nullptr &&
         stop.name->written.starts_with(' ');
}

// The command a listing's stop came from, when it reads a listing with a
// heading.
const Command* listingcommand(const Stop& stop) {
  if (stop.activity.step != Step::command) return nullptr;
  const Command* command = findcommand(splitcommand(stop.activity.text).keyword, commandtable());
  // Commands without a heading give nullptr, since for them a short listing is not explained by
  // skipped lines.
  return command != nullptr && command->files.headinglines > 0 ? command : nullptr;
}

std::string lines(long count) { return std::to_string(count) + (count == 1 ? " line" : " lines"); }

std::string shortlisting(const Stop& stop) {
  const Command& command = *listingcommand(stop);
  const OpenFile& listing = *channelfile(kListingChannel);
  std::string text =
      "the listing " + shown(listing.hostpath) +
      (listing.linesread == 0 ? " is empty" : " has only " + lines(listing.linesread)) + ", and " +
      std::string(command.keyword) + " skips its first " + lines(command.files.headinglines) +
      " as a heading before it counts";
  if (listing.linefeedsread && firsttimefor("line feeds " + listing.hostpath)) {
    std::string conversion = conversioncommand(stop.host.files, listing);
    if (!conversion.empty())
      text += "; its lines end in LF without CR, which reads as one line: convert it with: " +
              conversion;
  }
  return text;
}

// A stop at the opening of VBBS's user file, asked for as given (a board
// family's file is opened for reading only, whatever was asked).
bool vbbsuserfile(const Stop& stop, UserAccess asked) {
  return stop.activity.step == Step::openuserfile && boardfamily() == nullptr &&
         useraccess() == asked;
}

// The user file, opened for writing too as the DOS program opened it, that
// the job may not write: a read-only file, another user's, or one on a
// read-only file system. --ro-users opens it for reading only.
bool userfilenotwritable(const Stop& stop) {
  if (!vbbsuserfile(stop, UserAccess::readwrite)) return false;
  if (stop.name == nullptr || !stop.name->exists || stop.name->isdirectory) return false;
  bool refused =
      stop.number == kPathFileAccessError && (stop.name->readonly || stop.systemerror == EACCES);
  return refused || (stop.number == kPermissionDenied && stop.systemerror == EROFS);
}

std::string readonlyusers(const Stop& stop) {
  const std::string opened =
      ", and a run opens it for writing too, as the DOS program did, although it writes none "
      "of it: give --ro-users to open it for reading only";
  if (stop.name->readonly)
    return "the user file is read-only (owner-write bit clear)" + opened +
           ", or make it writable: chmod u+w " + shellword(stop.name->hostpath);
  if (stop.systemerror == EROFS) return "the user file lies on a read-only file system" + opened;
  return "this user may not write the user file" + opened +
         " (where this user may read it), or run as the board's user";
}

// Both members are plain function pointers, so the lambdas in the table cannot capture anything.
// Those that return a bare literal must spell out std::string, or their type would not fit.
struct Hint {
  bool (*applies)(const Stop& stop);
  std::string (*text)(const Stop& stop);
};

constexpr Hint kHints[] = {
    {[](const Stop& stop) { return !otherboardsinstead(stop).empty(); }, otherboardsinstead},
    {[](const Stop& stop) { return stop.systemerror == EMFILE; },
     [](const Stop&) -> std::string {
       return "no file handle was free: the process may have too few files open at once; raise "
              "its limit (ulimit -n) for the run";
     }},
    {[](const Stop& stop) { return stop.systemerror == ENFILE; },
     [](const Stop&) -> std::string {
       return "no file handle was free in the whole system: close other programs' files, or "
              "raise the system's limit (fs.file-max)";
     }},
    {[](const Stop& stop) { return stop.name != nullptr && stop.name->danglinglink; },
     [](const Stop&) -> std::string {
       return "a run creates no file through a symbolic link whose target is missing: create "
              "the target first, or remove the link";
     }},
    {[](const Stop& stop) {
       return stop.name != nullptr && noterminalfor(stop.host.files, stop.systemerror, *stop.name);
     },
     [](const Stop&) {
       return std::string(kNoControllingTerminal) +
              ": name a file instead (SCRN: writes standard output, KYBD: reads standard input)";
     }},
    {[](const Stop& stop) {
       return stop.number == kDeviceUnavailable && stop.name != nullptr && stop.name->isdevice &&
              stop.name->fullpath.empty();  // a DOS device name, not a host device
     },
     [](const Stop&) -> std::string {
       return "here only KYBD: (to read), SCRN: and CONS: (to write) stand for devices, and "
              "the other DOS device names are unavailable: name a file instead";
     }},
    {[](const Stop& stop) {
       return stop.name != nullptr && relativedrive(stop.host, *stop.name) != 0;
     },
     [](const Stop& stop) {
       char letter = relativedrive(stop.host, *stop.name);
       return drivevariable(letter) + "=" + shown(drivesetting(stop.host.surroundings, letter)) +
              " must be an absolute directory, a path from /: a relative one means a different "
              "directory from every working directory";
     }},
    {[](const Stop& stop) {
       return onnodrive(stop) && stop.host.surroundings.currentdirectory().empty();
     },
     [](const Stop&) -> std::string {
       return "the working directory's path cannot be had (it is longer than the 4095 bytes of "
              "a path, or removed): run corvane from a directory with a shorter path";
     }},
    {[](const Stop& stop) { return missingdrive(stop) != 0; },
     [](const Stop& stop) {
       char letter = missingdrive(stop);
       return drivevariable(letter) + "=" + shown(drivesetting(stop.host.surroundings, letter)) +
              " names a directory that does not exist: set it to the directory that stands for "
              "the board's " +
              std::string(1, letter) + ":";
     }},
    {[](const Stop& stop) { return onnodrive(stop) && directorygiven(); },
     [](const Stop&) -> std::string {
       return "no drive's directory holds the directory that -C gave: set CORVANE_DRIVE_C to "
              "the directory that stands for the board's C:, one that holds it";
     }},
    {onnodrive,
     [](const Stop&) -> std::string {
       return "the working directory is on no drive (cron starts in $HOME): run corvane with "
              "-C BOARD-DIRECTORY";
     }},
    {[](const Stop& stop) {
       std::string_view script = stop.activity.script;
       bool named = stop.number == kFileNotFound || stop.number == kPathNotFound ||
                    stop.number == kBadFileName;
       return stop.activity.step == Step::openscript && named &&
              script.find_first_of("\\/") == std::string_view::npos &&
              ((hasdriveletter(script) && script.size() > 2) || !cutbeforedot(script).empty());
     },
     [](const Stop& stop) {
       return "the script's name " + quoted(stop.activity.script) +
              " holds no \\: a shell takes each \\ out of a word that is not quoted, so that "
              "C:\\VBBS\\CORVANE.DAT typed bare arrives as C:VBBSCORVANE.DAT; put the name in "
              "single quotes, as in corvane 'C:\\VBBS\\CORVANE.DAT'";
     }},
    {scriptinlinuxdirectory, runindirectory},
    {beginswithblank,
     [](const Stop& stop) {
       return "the name " + quoted(stop.name->written) +
              " begins with a blank: a command's argument is all of the line after the blank "
              "that ends the keyword, so a second blank is part of the name; take it out";
     }},
    {[](const Stop& stop) {
       bool named = stop.number == kPathNotFound || stop.number == kBadFileName;
       return named && stop.name != nullptr &&
              !linuxdirectoryof(stop.host, stop.name->written).empty();
     },
     [](const Stop& stop) {
       std::string directory = linuxdirectoryof(stop.host, stop.name->written);
       std::string dos = dosdirectory(stop.host, directory);
       std::string text = quoted(stop.name->written) +
                          " is a Linux path, but a script names files by DOS paths on the "
                          "board's drives: ";
       if (!dos.empty()) return text + "write " + quoted(dos) + " for " + shown(directory);
       char letter = unmappeddrive(stop.host);
       return text + "map a drive to " + shown(directory) + " (" + drivevariable(letter) + "=" +
              shellword(directory) + ") and write '" + letter + ":\\' for it";
     }},
    {[](const Stop& stop) {
       bool bbspathtold = stop.activity.step == Step::openuserfile && !stop.activity.text.empty() &&
                          !endsinseparator(stop.activity.text);
       return stop.number == kBadFileName && stop.name != nullptr && !bbspathtold &&
              !cutbeforedot(stop.name->written).empty();
     },
     [](const Stop& stop) {
       std::string_view component = cutbeforedot(stop.name->written);
       std::string_view name = component.substr(0, component.find('.'));
       return "the name part " + quoted(name) + " of " + quoted(component) +
              " is longer than 8 characters, so DOS begins its extension at the ninth (" +
              quoted(dosform(component)) +
              ") and the dot that follows is a second one: use at most 8 characters before "
              "the dot";
     }},
    {userfilenotwritable, readonlyusers},
    {[](const Stop& stop) {
       return vbbsuserfile(stop, UserAccess::read) && stop.number == kFileNotFound;
     },
     [](const Stop&) {
       return "with --ro-users a missing user file is not created, as a run without it creates "
              "it empty" +
              inworkingdirectory();
     }},
    {[](const Stop& stop) {
       return stop.number == kPathFileAccessError && stop.name != nullptr && stop.name->readonly;
     },
     [](const Stop& stop) {
       return "the file is read-only (owner-write bit clear): chmod u+w " +
              shellword(stop.name->hostpath);
     }},
    {[](const Stop& stop) {
       return stop.number == kPathNotFound && stop.name != nullptr && stop.name->drivedefault &&
              stop.name->hostpath == "/";  // not even the first directory is there
     },
     [](const Stop&) -> std::string {
       return "C: is the root directory because CORVANE_DRIVE_C is not set; set it to the "
              "directory that stands for the board's C:";
     }},
    {[](const Stop& stop) {
       return stop.number == kInputPastEndOfFile && listingcommand(stop) != nullptr &&
              channelfile(kListingChannel) != nullptr;
     },
     shortlisting},
    {[](const Stop&) { return failurenote().streambound; },
     [](const Stop&) -> std::string {
       return "the file is not a regular one and seems to have no end: from a device, a FIFO "
              "or standard input a line holds at most 32,766 bytes, NUL bytes counted, and at "
              "most 1 MiB is read";
     }},
    {[](const Stop& stop) {
       return stop.number == kIllegalFunctionCall && stop.activity.step == Step::title;
     },
     [](const Stop&) -> std::string {
       return "the board's name (line 1) is wider than the 70 columns of the title";
     }},
};

}  // namespace

std::string otherboardsinstead(const Stop& stop) {
  const Family* family = boardfamily();
  bool missing = stop.number == kFileNotFound || stop.number == kPathNotFound;
  if (family == nullptr || !missing || stop.activity.step != Step::openuserfile ||
      stop.name == nullptr || stop.name->walkerror != ENOENT)
    return "";
  // Only where the family's own name begins to be missing, in the data
  // directory itself.
  std::string_view own = family->filename;
  if (!asciiequalfold(stop.name->missing, own.substr(0, own.find('\\')))) return "";
  const std::string& directory = stop.name->hostpath;
  std::string text;
  auto add = [&](const std::string& found, const std::string& option) {
    text += (text.empty() ? "the directory holds " : "; it holds ") + found + ": run " + option;
  };
  if (std::string vbbs = vbbsfilein(stop.host.files, directory); !vbbs.empty())
    add("VBBS's " + shown(vbbs), "without --board (or with --board=vbbs)");
  for (const FamilyFile& found : familyfilesin(stop.host.files, directory))
    if (found.family != family)
      add("a " + std::string(found.family->name) + " board's " + shown(found.hostpath),
          "with --board=" + std::string(found.family->name));
  return text;
}

// The text function runs for the first matching row alone, so a telling recorded by shortlisting
// happens only when its text is returned.
std::string hintfor(const Stop& stop) {
  for (const Hint& hint : kHints)
    if (hint.applies(stop)) return hint.text(stop);
  return "";
}

}  // namespace corvane
