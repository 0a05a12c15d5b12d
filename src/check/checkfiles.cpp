// The forecasts of the named files. Reading goes through the run's own text
// layer; for writing, the name is resolved as a run resolves it and the
// kernel is asked what it would allow, each refusal given the number the
// run's error table gives it.
#include "check/checkfiles.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "host/system.h"
#include "io/closing.h"
#include "io/filename.h"
#include "io/opening.h"
#include "io/textfile.h"

namespace corvane {

namespace {

host::Access accessof(Operation operation) {
  return operation == Operation::openrecord ? host::Access::readwrite : host::Access::write;
}

// The run's own checks of a name for opening: empty, the DOS rules, a
// pattern. 0 when it passes.
int namestop(std::string_view name) {
  try {
    pathforopening(name, kChecked);
  } catch (const FatalError& error) {
    return error.number;
  }
  return 0;
}

bool sameasany(const FileIdentity& identity, std::span<const FileIdentity> others) {
  return std::any_of(others.begin(), others.end(),
                     [&](const FileIdentity& other) { return identity.sameas(other); });
}

// The identity an opening of the named file gives it: its full path and,
// when it exists, its host file.
FileIdentity identityof(const NameExplanation& name) {
  FileIdentity identity{.path = name.fullpath};
  host::FileInfo info;
  host::EntryInfo entry;
  int error = 0;
  if (name.exists && host::system().statpath(name.hostpath, info, entry, error))
    identity = {
        .path = name.fullpath, .regular = info.regular, .device = info.device, .inode = info.inode};
  return identity;
}

void forecastexisting(FileForecast& file, WriteRules rules, std::span<const FileIdentity> open) {
  host::FileInfo info;
  host::EntryInfo entry;
  int error = 0;
  if (!host::system().statpath(file.name.hostpath, info, entry, error)) {
    file.stop = hosterror(rules.operation, error);
    return;
  }
  file.size = info.size;
  file.identity = {.path = file.name.fullpath,
                   .regular = info.regular,
                   .device = info.device,
                   .inode = info.inode};
  if (sameasany(file.identity, open)) {
    file.stop = kFileAlreadyOpen;
    file.state = "the same file as one the run has open";
    return;
  }
  if (info.chardevice) {
    file.state = "a character device";
    return;
  }
  if (info.directory || (rules.scratch && (entry.symlink || entry.links > 1))) {
    file.stop = kPathFileAccessError;
    file.state = info.directory ? "a directory" : "a link (refused for the scratch file)";
    return;
  }
  if (info.regular && !info.ownerwritable) {
    file.stop = kPathFileAccessError;
    file.state = "read-only (its owner-write bit is clear)";
    return;
  }
  error = host::system().accesserror(file.name.hostpath, accessof(rules.operation));
  if (error != 0) {
    file.stop = hosterror(rules.operation, error);
    file.state = "exists, but " + std::string(std::strerror(error));
    return;
  }
  file.state = rules.operation == Operation::openrecord ? "exists, can be read and written"
                                                        : "exists, can be written";
}

void forecastmissing(FileForecast& file, WriteRules rules, std::span<const FileIdentity> open) {
  file.identity.path = file.name.fullpath;
  if (sameasany(file.identity, open)) {
    file.stop = kFileAlreadyOpen;
    file.state = "the same name as a file the run has open";
    return;
  }
  std::string directory = hostdirectory(file.name);
  if (directory.empty()) {
    file.stop =
        directoryerror(rules.operation, file.name.walkerror != 0 ? file.name.walkerror : ENOENT);
    file.state = "its directory does not exist";
    return;
  }
  int error = host::system().accesserror(directory, host::Access::write);
  if (error != 0) {
    file.stop = hosterror(rules.operation, error);
    file.state = "does not exist and cannot be created: " + std::string(std::strerror(error));
    return;
  }
  file.created = true;
  file.state = "does not exist, a run creates it";
}

}  // namespace

void release(int channel) {
  try {
    closefile(channel, kChecked);
  } catch (const FatalError&) {}
}

std::string hostdirectory(const NameExplanation& name) {
  if (name.fullpatherror != 0 || !name.rootfound || name.hostpath.empty()) return "";
  if (name.exists) {
    size_t slash = name.hostpath.find_last_of('/');
    return slash == 0 ? "/" : name.hostpath.substr(0, slash);
  }
  if (name.walkerror != ENOENT) return "";
  // Resolution went as far as the directory that holds the last component
  // when it entered one directory fewer than the path has components.
  auto count = [](std::string_view text, char separator) {
    size_t parts = 0;
    for (size_t i = 0; i < text.size(); ++i)
      parts += text[i] != separator && (i == 0 || text[i - 1] == separator);
    return parts;
  };
  size_t components =
      static_cast<size_t>(std::count(name.fullpath.begin(), name.fullpath.end(), '\\'));
  size_t entered = count(std::string_view(name.hostpath).substr(name.driveroot.size()), '/');
  return entered + 1 == components ? name.hostpath : "";
}

FileForecast forecastwrite(std::string_view name, WriteRules rules,
                           std::span<const FileIdentity> open) {
  FileForecast file;
  file.name = explainname(name);
  file.stop = namestop(name);
  if (file.stop != 0) return file;
  if (isdevicename(name)) {
    file.state = "a DOS device, not checked";
  } else if (!file.name.drivemapped || !file.name.rootfound) {
    file.stop =
        directoryerror(rules.operation, file.name.walkerror != 0 ? file.name.walkerror : ENOENT);
  } else if (file.name.exists) {
    forecastexisting(file, rules, open);
  } else if (file.name.walkerror == ENOENT) {
    forecastmissing(file, rules, open);
  } else {
    file.stop = directoryerror(rules.operation, file.name.walkerror);
  }
  return file;
}

ReadForecast forecastread(int channel, std::string_view name, int headinglines,
                          std::span<const FileIdentity> written) {
  ReadForecast file;
  file.name = explainname(name);
  if (file.name.isdevice) {
    file.state = "a device, not read by the check";
    return file;
  }
  // A file being written as text exists by then, though perhaps not yet
  // here, and the run refuses to read it.
  if (namestop(name) == 0 && sameasany(identityof(file.name), written)) {
    file.stop = kFileAlreadyOpen;
    file.state = "the same file as one the run is writing";
    return file;
  }
  try {
    openinput(channel, name, kChecked);
    for (int i = 0; i < headinglines; ++i) readline(channel, kChecked);
    while (!atend(channel, kChecked)) {
      readline(channel, kChecked);
      ++file.lines;
    }
  } catch (const FatalError& error) {
    file.stop = error.number;
  }
  release(channel);
  if (file.stop != 0) return file;
  file.state = std::to_string(file.lines) + (file.lines == 1 ? " line" : " lines");
  if (headinglines > 0) file.state += " after " + std::to_string(headinglines) + " heading lines";
  return file;
}

}  // namespace corvane
