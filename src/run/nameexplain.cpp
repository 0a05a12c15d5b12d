// The explanation of a name, built from the name rules, the drive mapping and
// the directory walk that opening a file uses.
#include "run/nameexplain.h"

#include <cerrno>
#include <cstring>

#include "cli/quoting.h"
#include "io/drives.h"
#include "io/fatal.h"
#include "io/filename.h"
#include "io/resolve.h"

namespace corvane {

namespace {

void explaindrive(host::Host& host, char drive, NameExplanation& explanation) {
  explanation.drive = drive;
  // With no drive the remaining drive fields keep their defaults; drivemapped stays false, which
  // makes explainhost return at once.
  if (drive == 0) return;
  explanation.drivevariable = drivevariable(drive);
  const char* setting = drivesetting(host.surroundings, drive);
  if (setting != nullptr) explanation.drivesetting = setting;
  explanation.driveroot = driveroot(host, drive);
  explanation.drivemapped = !explanation.driveroot.empty();
  // This tests the pointer, not the stored text: drivesetting is "" both for an unset variable and
  // for one set to nothing, and only the unset one counts as the default.
  explanation.drivedefault = explanation.drivemapped && setting == nullptr;
}

// Follows the path through the host directories as far as entries exist.
void explainhost(host::Host& host, const FullPath& path, NameExplanation& explanation) {
  if (!explanation.drivemapped) return;
  DirectoryWalk walk = walkdirectories(host, path);
  explanation.hostpath = walk.root;
  // The path is built from the entries the walk found, so it carries the host's own spelling, not
  // the upper case of the DOS path.
  for (const std::string& entry : walk.found)
    explanation.hostpath = host::joinedhostpath(explanation.hostpath, entry);
  explanation.walkerror = walk.error;
  explanation.rootfound = walk.directory != nullptr;
  if (!explanation.rootfound) return;
  if (walk.error != 0) {
    // The count of directories found is also the index of the component that stopped the walk:
    // with components A, B, C and only A found, it is 1, which is B.
    const std::string& stopped = path.components[walk.found.size()];
    // For a missing entry hostpath stays at the last directory found, since hosttext words it as
    // "no entry B in" that directory. For other errors the refused entry is appended, so that the
    // system's message follows the path it concerns.
    if (walk.error == ENOENT) explanation.missing = stopped;
    else
      explanation.hostpath =
          host::joinedhostpath(explanation.hostpath, walk.refused.empty() ? stopped : walk.refused);
    return;
  }
  const std::string last = path.components.empty() ? std::string() : path.components.back();
  int error = 0;
  std::string entry = findentry(host.files, walk.directory.get(), last, error);
  if (entry.empty()) {
    // No entry and no error means the directory was searched without a match. It is stored as
    // ENOENT so that hosttext takes its "no entry" branch.
    explanation.walkerror = error != 0 ? error : ENOENT;
    if (error == 0) explanation.missing = last;
    else explanation.hostpath = host::joinedhostpath(explanation.hostpath, last);
    return;
  }
  explanation.hostpath = host::joinedhostpath(explanation.hostpath, entry);
  host::FileInfo info;
  explanation.exists = host.files.stat(walk.directory.get(), entry, info, error);
  // The entry was just found, so ENOENT from stat points to a link with no target, and reading the
  // link confirms it. The order of the tests matters, as linktarget is handed the same error
  // variable.
  explanation.danglinglink =
      !explanation.exists && error == ENOENT &&
      host.files.linktarget(walk.directory.get(), entry, explanation.linktarget, error);
  explanation.isdirectory = explanation.exists && info.directory;
  explanation.isdevice = explanation.exists && info.chardevice;
  explanation.readonly = explanation.exists && info.regular && !info.ownerwritable;
}

std::string drivetext(const NameExplanation& explanation) {
  std::string letter = std::string(1, explanation.drive) + ":";
  std::string setting = explanation.drivevariable + "=" + shown(explanation.drivesetting);
  if (!explanation.drivemapped) {
    if (explanation.drivesetting.empty())
      return "drive " + letter + " is not mapped (set " + explanation.drivevariable + ")";
    return "drive " + letter + " is " + setting;
  }
  if (explanation.drivedefault) return letter + " is /, " + explanation.drivevariable + " unset";
  std::string text = letter + " is " + setting;
  // The root is added only where it differs from the setting, so that the same path is not told
  // twice.
  if (explanation.driveroot != explanation.drivesetting)
    text += ", " + shown(explanation.driveroot);
  return text;
}

// Where the name leads on the host, or where its resolution stops.
std::string hosttext(const NameExplanation& explanation) {
  if (!explanation.drivemapped) return drivetext(explanation);
  std::string text = shown(explanation.hostpath);
  // This comes first and replaces the path: with no handle free the walk says nothing about
  // whether the name exists.
  if (nohandlefree(explanation.walkerror)) {
    text = "not looked up: no file handle is free (" +
           std::string(std::strerror(explanation.walkerror)) + ")";
  } else if (explanation.walkerror == 0) {
    if (explanation.isdirectory) text += " (a directory)";
    if (explanation.danglinglink)
      text += ", a symbolic link to " + quoted(explanation.linktarget) + ", which does not exist";
  } else if (explanation.rootfound && explanation.walkerror == ENOENT) {
    text = "no entry " + quoted(explanation.missing) + " in " + text;
  } else {
    text += ": " + std::string(std::strerror(explanation.walkerror));
  }
  return text + " (" + drivetext(explanation) + ")";
}

// The working directory by its path, or why it has none.
std::string workingdirectorytext(host::Host& host) {
  std::string path = host.surroundings.currentdirectory();
  if (path.empty())
    return "the working directory, whose path cannot be had (longer than a path may be, or "
           "removed),";
  return "the working directory " + shown(path);
}

}  // namespace

// EMFILE is the process's own limit on open files, ENFILE the whole system's.
bool nohandlefree(int error) { return error == EMFILE || error == ENFILE; }

NameExplanation explainname(host::Host& host, std::string_view name) {
  NameExplanation explanation;
  explanation.written = name;
  if (isdevicename(name)) {
    explanation.isdevice = true;
    return explanation;
  }
  // The drive is explained before fullpath can throw, because describename needs it to tell a
  // missing or unmapped drive from a badly formed name.
  explaindrive(host, driveofname(host, name), explanation);
  FullPath path;
  try {
    path = fullpath(host, name);
  } catch (const FatalError& error) {
    explanation.fullpatherror = error.number;
    return explanation;
  }
  explanation.fullpath = path.text();
  explainhost(host, path, explanation);
  return explanation;
}

NameExplanation explainopenfile(host::Host& host, std::string_view dospath,
                                std::string_view hostpath) {
  NameExplanation explanation;
  explanation.written = dospath;
  if (isdevicename(dospath)) {
    explanation.isdevice = true;
    return explanation;
  }
  // The path is already a full one, so its drive is read off the text: "C:\X" gives C, and a path
  // without a colon in second place gives 0.
  explaindrive(host, dospath.size() >= 2 && dospath[1] == ':' ? dospath[0] : 0, explanation);
  explanation.fullpath = dospath;
  explanation.hostpath = hostpath;
  explanation.rootfound = true;
  explanation.exists = true;
  return explanation;
}

std::string describename(host::Host& host, const NameExplanation& explanation) {
  // explainhost also sets isdevice, for a path that leads to a character device. Only a DOS device
  // name leaves fullpath empty, so both are tested.
  if (explanation.isdevice && explanation.fullpath.empty())
    return quoted(explanation.written) + " is a DOS device name";
  if (explanation.fullpatherror != 0) {
    std::string text = quoted(explanation.written) + ": ";
    // The causes are tried from the outside in: no drive at all, then a drive without a mapping,
    // and only then the name itself.
    if (explanation.drive == 0)
      return text + workingdirectorytext(host) + " is on no drive (no CORVANE_DRIVE_X holds it)";
    if (!explanation.drivemapped) return text + drivetext(explanation);
    return text + "not a valid DOS name (" + errortext(explanation.fullpatherror) + ")";
  }
  return "DOS path " + shown(explanation.fullpath) + " -> " + hosttext(explanation);
}

}  // namespace corvane
