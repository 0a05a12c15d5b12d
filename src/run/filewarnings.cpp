// The file warnings, as a watch of the file layer in front of the run's.
// Every file a run opens by name is looked at for a spelling in another
// case, not the user file alone: the bulletin, a listing or an included
// text has the same trap (the board shows BULLETIN.TXT while the run writes
// bulletin.txt), and a board copied from DOS, where the two were one name,
// meets it without knowing. The scratch file is left out: the run creates
// and deletes it.
#include "run/filewarnings.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cli/quoting.h"
#include "host/file.h"
#include "io/ascii.h"
#include "io/channel_numbers.h"
#include "io/drives.h"
#include "io/filewatch.h"
#include "io/openfile.h"
#include "io/resolve.h"
#include "run/commandtable.h"
#include "run/currentstep.h"
#include "run/mendingcommands.h"
#include "run/runcommand.h"
#include "run/runwatch.h"
#include "run/warnings.h"
#include "users/familyguess.h"
#include "users/userfile.h"
#include "users/userrecord.h"

namespace corvane {

namespace {

// The host path cut at its separators: "/a/b" gives "", "a", "b".
std::vector<std::string> hostcomponents(const std::string& path) {
  std::vector<std::string> components;
  size_t start = 0;
  for (size_t slash; (slash = path.find('/', start)) != std::string::npos; start = slash + 1)
    components.push_back(path.substr(start, slash - start));
  components.push_back(path.substr(start));
  return components;
}

std::string joined(const std::vector<std::string>& components, size_t count) {
  if (count == 1 && components[0].empty()) return "/";
  std::string path;
  for (size_t i = 0; i < count; ++i) path += (i > 0 ? "/" : "") + components[i];
  return path;
}

// How many leading components of the host path came from the drive's root
// or the working directory rather than from resolving the name.
size_t givencomponents(host::Host& host, const std::string& hostpath, char drive) {
  for (const std::string& base : {workingdirectorypath(), driveroot(host, drive)}) {
    if (base.empty()) continue;
    if (base == "/") return 1;
    if (hostpath.starts_with(base + "/")) return hostcomponents(base).size();
  }
  return hostcomponents(hostpath).size();  // nothing to look at
}

// The entries of the directory spelt as `entry` is in another case.
std::vector<std::string> casetwins(host::FileSystem& files, const std::string& directory,
                                   const std::string& entry) {
  int error = 0;
  host::OwnedFile handle = files.opendirectory(host::kAtWorkingDirectory, directory, error);
  std::vector<std::string> names, twins;
  if (!handle || !handle->list(names, error)) return {};
  for (const std::string& name : names)
    if (name != entry && asciiequalfold(name, entry)) twins.push_back(name);
  return twins;
}

// A regular file's size, or -1 when it is none (or cannot be looked at).
int64_t regularsize(bool known, const host::FileInfo& info) {
  return known && info.regular ? static_cast<int64_t>(info.size) : -1;
}

int64_t regularsize(host::FileSystem& files, const std::string& hostpath) {
  host::FileInfo info;
  int error = 0;
  return regularsize(files.stat(host::kAtWorkingDirectory, hostpath, info, error), info);
}

int64_t regularsize(host::File* file) {
  host::FileInfo info;
  int error = 0;
  return regularsize(file != nullptr && file->stat(info, error), info);
}

std::string joinednames(const std::string& directory, const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names)
    text += (text.empty() ? "" : ", ") + shown(host::joinedhostpath(directory, name));
  return text;
}

// The host directory of a host path.
std::string hostdirectoryof(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string counted(int64_t count, const char* word) {
  return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

class FileWarnings : public FileWatch {
 public:
  // Warns on the console of `host`, the run's, and looks at names through it.
  explicit FileWarnings(host::Host& runhost) : host(runhost) {}

  void opening(int channel, std::string_view name) override {
    names_[channel] = std::string(name);
    if (FileWatch* watch = runwatch()) watch->opening(channel, name);
  }

  void opened(int channel, const OpenFile& file) override {
    if (FileWatch* watch = runwatch()) watch->opened(channel, file);
    if (file.chardevice || !file.identity.regular) return;
    // A file opened again (an included text on many lines) is looked at once.
    bool first = looked_.insert(file.hostpath).second;
    bool toldempty = first && channel != kScratchChannel && warncasetwins(channel, file);
    if (channel == kUserFileChannel && !toldempty) warnuserfile(file);
  }

  void closing(int channel, const OpenFile& file) override {
    if (FileWatch* watch = runwatch()) watch->closing(channel, file);
    // A stop leaves its listing to the ending, whose explanation tells it.
    if (channel != kListingChannel || activity().step != Step::command) return;
    if (file.linefeedsread) warnlinefeeds(channel, file);
    warnutf8(channel, file);
  }

  void deleting(std::string_view name) override {
    if (FileWatch* watch = runwatch()) watch->deleting(name);
  }

 private:
  // Each directory and the file of the path that the name resolved, beside
  // an entry that differs from it only in case. True when the file used is
  // empty while its twin is not, which says all there is about it.
  bool warncasetwins(int channel, const OpenFile& file) {
    const std::vector<std::string> components = hostcomponents(file.hostpath);
    const char drive = file.identity.path.empty() ? 0 : file.identity.path[0];
    bool toldempty = false;
    for (size_t i = givencomponents(host, file.hostpath, drive); i < components.size(); ++i) {
      std::string directory = joined(components, i);
      std::vector<std::string> twins = casetwins(host.files, directory, components[i]);
      std::string used = joined(components, i + 1);
      if (twins.empty() || !firsttimefor("case twin " + used)) continue;
      bool last = i + 1 == components.size();
      std::string others = joinednames(directory, twins);
      std::string lead = cutquoted(names_[channel]);
      if (!last) {
        warn(host, activity().line, WarningName::casetwin,
             lead + " goes through the directory " + shown(used) + "; " + others +
                 " beside it differs only in case and is not used");
        continue;
      }
      int64_t twinsize = regularsize(host.files, host::joinedhostpath(directory, twins[0]));
      if (regularsize(file.file.get()) == 0 && twinsize > 0) {
        toldempty = true;
        warn(host, activity().line, WarningName::emptytwin,
             lead + " is " + shown(used) + ", which is EMPTY, while " + others +
                 ", spelt in another case, holds " + std::to_string(twinsize) +
                 " bytes and is not used" +
                 (channel == kUserFileChannel ? ": the page counts no users" : "") +
                 "; remove the empty one");
        continue;
      }
      warn(host, activity().line, WarningName::casetwin,
           lead + " is " + shown(used) + "; " + others +
               " beside it differs only in case and is not used");
    }
    return toldempty;
  }

  // The user file: created, empty, not a whole number of records, text, or
  // another family's.
  void warnuserfile(const OpenFile& file) {
    const std::string lead = "the user file " + shown(file.hostpath);
    const int line = activity().line;
    const std::string directory = hostdirectoryof(file.hostpath);
    if (file.created) {
      warn(host, line, WarningName::nouserfile,
           lead + " is missing, so it is created empty and the page counts no users" +
               inworkingdirectory() + familiesbeside(directory));
      return;
    }
    int64_t size = regularsize(file.file.get());
    if (size == 0)
      warn(host, line, WarningName::emptyuserfile, lead + " is empty, so the page counts no users");
    if (size <= 0) return;
    const Family* family = boardfamily();
    const int length = family == nullptr ? kUserRecordLength : family->recordlength;
    UserRecord first;
    int error = 0;
    bool text = family == nullptr && size >= kUserRecordLength &&
                file.file->read(first.bytes, kUserRecordLength, 0, error) == kUserRecordLength &&
                first.holdstextinnumbers();
    const uint64_t bytes = static_cast<uint64_t>(size);
    FamilyFile other;
    if (family != nullptr)
      other = otherfamilyoffile(host.files, *family, *file.file, bytes, directory);
    else if (text || size % kUserRecordLength != 0)
      other = familyoffile(host.files, *file.file, bytes, directory);
    if (other.family != nullptr) {
      const std::string name(other.family->name);
      const std::string notthis =
          family == nullptr
              ? "a VBBS user file"
              : "a " + std::string(family->name) + " board's " + std::string(family->filename);
      warn(host, line, WarningName::otherboard,
           lead + " is a " + name + " board's " + std::string(other.family->filename) + ", not " +
               notthis + ": " + other.sign + "; run with --board=" + name +
               (family == nullptr ? " and give the file its own name" : ""));
      return;
    }
    if (text) {
      warn(host, line, WarningName::notauserfile,
           lead +
               " is plainly no user file: its first record holds text where a user record "
               "holds numbers (the security level, the minutes online, the terminal type)");
      return;  // its size says nothing more
    }
    const int64_t unused = family == nullptr ? 0 : family->firstrecord;
    int64_t records = size / length, left = size % length;
    if (left == 0 && records > unused) return;
    if (left == 0)
      warn(host, line, WarningName::emptyuserfile,
           lead + " holds only its record 0, which is no user's, so the page counts no users");
    else if (records <= unused)
      warn(host, line, WarningName::emptyuserfile,
           lead + " is " + std::to_string(size) + " bytes, less than " +
               (unused == 0 ? "one record" : "two records") + " of " + std::to_string(length) +
               " bytes, so the page counts no users");
    else
      warn(host, line, WarningName::partrecord,
           lead + " is " + std::to_string(size) + " bytes, not a whole number of " +
               std::to_string(length) + "-byte records: after " + counted(records, "record") +
               ", " + counted(left, "byte") + (left == 1 ? " is" : " are") +
               " left over and not read");
  }

  // Other families' user files beside a missing userfile.dat, and the option
  // that reads each.
  std::string familiesbeside(const std::string& directory) {
    std::string text;
    for (const FamilyFile& found : familyfilesin(host.files, directory))
      text += "; the directory holds a " + std::string(found.family->name) + " board's " +
              shown(found.hostpath) + ": run with --board=" + std::string(found.family->name);
    return text;
  }

  void warnlinefeeds(int channel, const OpenFile& file) {
    if (!firsttimefor("line feeds " + file.hostpath)) return;
    std::string command = conversioncommand(host.files, file);
    if (command.empty()) return;
    warn(host, activity().line, WarningName::lineends,
         cutquoted(names_[channel]) + " (" + shown(file.hostpath) +
             ") has lines that end in LF without CR, and a run reads such "
             "lines as one; convert it with: " +
             command);
  }

  // A text that the page shows, written in UTF-8.
  void warnutf8(int channel, const OpenFile& file) {
    const Command* command = findcommand(splitcommand(activity().text).keyword, commandtable());
    if (command == nullptr || !command->files.showstext) return;
    if (!firsttimefor("utf8 " + file.hostpath) || !writteninutf8(file)) return;
    warn(host, activity().line, WarningName::utf8,
         cutquoted(names_[channel]) + " (" + shown(file.hostpath) +
             ") is written in UTF-8, which the page shows as code page 437 (each letter as two "
             "or three others); recode it with: " +
             recodingcommand(file.hostpath));
  }

  host::Host& host;
  std::map<int, std::string> names_;
  std::set<std::string> looked_;
};

// The watch of the run in progress, made anew for each run on its host.
std::optional<FileWarnings> watch;

}  // namespace

std::string inworkingdirectory() {
  if (!activity().text.empty()) return "";
  return "; bbspath is empty, so it is looked for in the working directory: is this the board's "
         "directory? (-C DIR)";
}

void watchfilesforwarnings(host::Host& host) {
  watchfiles(nullptr);
  watch.emplace(host);
  watchfiles(&*watch);
}

}  // namespace corvane
