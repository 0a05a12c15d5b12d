// Drive roots from the environment, and the working directory as a drive and
// a directory on it, kept open for the run.
#include "io/drives.h"

namespace corvane {

namespace {

bool isletter(char letter) { return letter >= 'A' && letter <= 'Z'; }

// True when path is root itself or lies below it; rest gets what follows.
bool isbelow(const std::string& path, const std::string& root, std::string& rest) {
  if (root == "/") {
    rest = path.substr(1);
    return !path.empty() && path[0] == '/';
  }
  if (path.compare(0, root.size(), root) != 0) return false;
  if (path.size() == root.size()) {
    rest.clear();
    return true;
  }
  if (path[root.size()] != '/') return false;
  rest = path.substr(root.size() + 1);
  return true;
}

std::vector<std::string> splitpath(const std::string& path) {
  std::vector<std::string> components;
  size_t start = 0;
  while (start < path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    if (slash > start) components.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return components;
}

}  // namespace

std::string drivevariable(char letter) { return std::string("CORVANE_DRIVE_") + letter; }

const char* drivesetting(host::Surroundings& surroundings, char letter) {
  if (!isletter(letter)) return nullptr;
  const char* value = surroundings.environment(drivevariable(letter).c_str());
  return value == nullptr || *value == '\0' ? nullptr : value;
}

std::string driveroot(host::Host& host, char letter) {
  if (!isletter(letter)) return "";
  const char* value = drivesetting(host.surroundings, letter);
  if (value == nullptr) return letter == 'C' ? "/" : "";
  int ignored = 0;
  std::string resolved = host.files.realpath(value, ignored);
  if (!resolved.empty()) return resolved;
  std::string root = value;
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  return root;
}

namespace {

// The working directory as read last, by every reading of this file.
std::string& lastworkingdirectory() {
  static std::string path;
  return path;
}

const std::string& readworkingdirectory(host::Surroundings& surroundings) {
  return lastworkingdirectory() = surroundings.currentdirectory();
}

// The drive whose root holds the working directory cwd, or 0.
char driveholding(host::Host& host, const std::string& cwd) {
  if (cwd.empty()) return 0;
  char best = 0;
  size_t bestlength = 0;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    std::string root = driveroot(host, letter);
    std::string rest;
    if (root.empty() || !isbelow(cwd, root, rest)) continue;
    if (best == 0 || root.size() > bestlength) {
      best = letter;
      bestlength = root.size();
    }
  }
  return best;
}

}  // namespace

char currentdrive(host::Host& host) {
  return driveholding(host, readworkingdirectory(host.surroundings));
}

const std::string& workingdirectorypath() { return lastworkingdirectory(); }

bool currentdriveanddirectory(host::Host& host, char& letter,
                              std::vector<std::string>& components) {
  components.clear();
  const std::string& cwd = readworkingdirectory(host.surroundings);
  letter = driveholding(host, cwd);
  if (letter == 0) return false;
  std::string rest;
  if (isbelow(cwd, driveroot(host, letter), rest)) components = splitpath(rest);
  return true;
}

bool drivedirectory(host::Host& host, char letter, std::vector<std::string>& components,
                    bool& working) {
  components.clear();
  working = false;
  std::string root = driveroot(host, letter);
  if (root.empty()) return false;
  const std::string& cwd = readworkingdirectory(host.surroundings);  // read once for both questions
  if (letter != driveholding(host, cwd)) return true;
  std::string rest;
  if (!isbelow(cwd, root, rest)) return true;
  components = splitpath(rest);
  working = true;
  return true;
}

namespace {

// The kept open working directory and the path it was opened for.
struct KeptDirectory {
  host::OwnedFile file;
  std::string path;
  host::FileSystem* files = nullptr;  // the file system it was opened on
};

// Never destroyed: a directory still kept when the process ends is the
// system's to close, not that of a destructor that may outlive its host.
KeptDirectory& kept() {
  static KeptDirectory* directory = new KeptDirectory;
  return *directory;
}

}  // namespace

host::File* workingdirectoryfile(host::FileSystem& files) {
  KeptDirectory& directory = kept();
  const std::string& now = lastworkingdirectory();
  if (now.empty()) return nullptr;
  if (directory.file && directory.path == now && directory.files == &files)
    return directory.file.get();
  releaseworkingdirectoryfile();
  int error = 0;
  directory.file = files.opendirectory(host::kAtWorkingDirectory, ".", error);
  if (directory.file) {
    directory.path = now;
    directory.files = &files;
  }
  return directory.file.get();
}

void releaseworkingdirectoryfile() {
  KeptDirectory& directory = kept();
  directory.file.reset();  // closed quietly: nothing was written through it
  directory.path.clear();
  directory.files = nullptr;
}

}  // namespace corvane
