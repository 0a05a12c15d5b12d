// The DOS file-name rules: drive, current directory, the 8.3 cut, "." and
// "..", the characters a name may not hold, and the length of a full path.
#include "io/filename.h"

#include <algorithm>

#include "io/ascii.h"
#include "io/drives.h"
#include "io/failurenote.h"

namespace corvane {

namespace {

constexpr size_t kLongestPath = 129;
constexpr const char* kDeviceNames[] = {"KYBD", "SCRN", "CONS", "COM1", "COM2",
                                        "LPT1", "LPT2", "LPT3", "PIPE"};

bool isseparator(char c) { return c == '\\' || c == '/'; }

bool isrefused(unsigned char c) {
  if (c < 32) return true;
  for (char refused : std::string_view("\"+,:;<=>[]|"))
    if (c == static_cast<unsigned char>(refused)) return true;
  return false;
}

// One component being built, character by character, by the 8.3 rules.
class ComponentBuilder {
 public:
  // Adds one character; false when the rules refuse it.
  bool add(char c) {
    if (dots_ > 0) {
      if (c != '.' || dots_ == 2) return false;  // ".x", "..x" or "..."
      dots_ = 2;
      return true;
    }
    if (c == '.') {
      if (text_.empty()) {
        dots_ = 1;
        return true;
      }
      if (hasdot_) return false;
      hasdot_ = true;
      text_ += c;
      return true;
    }
    if (!hasdot_) {
      if (namelength_ < 8) {
        text_ += c;
        ++namelength_;
        return true;
      }
      hasdot_ = true;  // a ninth character begins the extension
      text_ += '.';
    }
    if (extensionlength_ < 3) {
      text_ += c;
      ++extensionlength_;
    }
    return true;
  }

  // Ends the component, applying it to the path; false when the rules
  // refuse it (".." at the root).
  bool finish(std::vector<std::string>& components) {
    bool accepted = true;
    if (dots_ == 2) {
      if (components.empty()) accepted = false;
      else components.pop_back();
    } else if (dots_ == 0) {
      if (!text_.empty() && text_.back() == '.') text_.pop_back();  // "NAME." is NAME
      components.push_back(text_);
    }
    *this = ComponentBuilder();
    return accepted;
  }

 private:
  std::string text_;
  int dots_ = 0;  // 1 or 2 while the component is "." or ".."
  bool hasdot_ = false;
  int namelength_ = 0;
  int extensionlength_ = 0;
};

bool hasdriveletter(std::string_view name) { return name.size() >= 2 && name[1] == ':'; }

bool holdswildcard(const std::string& component) {
  return component.find_first_of("*?") != std::string::npos;
}

}  // namespace

std::string FullPath::text() const {
  if (!device.empty()) return device;
  std::string path(1, drive);
  path += ":\\";
  for (size_t i = 0; i < components.size(); ++i) {
    if (i > 0) path += '\\';
    for (char c : components[i]) path += asciiupper(c);
  }
  return path;
}

bool isdevicename(std::string_view name) {
  if (name.size() < 5 || name[4] != ':') return false;
  for (const char* device : kDeviceNames) {
    bool same = true;
    for (int i = 0; i < 4; ++i) same = same && asciiupper(name[i]) == device[i];
    if (same) return true;
  }
  return false;
}

char driveofname(host::Host& host, std::string_view name) {
  return hasdriveletter(name) ? asciiupper(name[0]) : currentdrive(host);
}

FullPath fullpath(host::Host& host, std::string_view name, Where where) {
  notename(name);
  FullPath path;
  if (isdevicename(name)) {
    path.device = std::string(name);
    return path;
  }
  std::string_view rest = name;
  if (hasdriveletter(rest)) rest.remove_prefix(2);
  bool fromroot = !rest.empty() && isseparator(rest[0]);
  bool working = false;  // the components so far name the working directory
  if (!hasdriveletter(name) && !fromroot) {
    // The usual name: the drive and its directory from one reading.
    if (!currentdriveanddirectory(host, path.drive, path.components))
      fatal(kDeviceUnavailable, where);
    working = true;
  } else {
    path.drive = driveofname(host, name);
    if (!hasdriveletter(name) && path.drive == 0) fatal(kDeviceUnavailable, where);
    if (fromroot) rest.remove_prefix(1);
    else if (!drivedirectory(host, path.drive, path.components, working))
      fatal(kDeviceUnavailable, where);
  }
  // ".." above the working directory leaves it.
  size_t depth = path.components.size(), lowest = depth;
  ComponentBuilder component;
  auto finish = [&] {
    if (!component.finish(path.components)) fatal(kBadFileName, where);
    lowest = std::min(lowest, path.components.size());
  };
  for (char c : rest) {
    if (isrefused(static_cast<unsigned char>(c))) fatal(kBadFileName, where);
    if (isseparator(c)) {
      finish();
    } else if (!component.add(c)) {
      fatal(kBadFileName, where);
    }
  }
  finish();
  if (working && lowest == depth) path.workingdepth = static_cast<int>(depth);
  path.pattern = !path.components.empty() && holdswildcard(path.components.back());
  if (path.text().size() > kLongestPath) fatal(kBadFileName, where);
  return path;
}

std::string fullpathtext(host::Host& host, std::string_view name, Where where) {
  return fullpath(host, name, where).text();
}

}  // namespace corvane
