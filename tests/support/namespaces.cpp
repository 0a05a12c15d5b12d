// A child process in a private user and mount namespace, for the faults
// that need a mount of their own.
#include "support/namespaces.h"

#include <cstdlib>
#include <stdexcept>

#include "support/files.h"

namespace corvane::testing {

// Composes shell text for a run in its own mount namespace: the mount and fill commands are
// strings that the caller joins and hands to inprivatemounts, which stores them in the options for
// runprogram. Only the probe runs anything here. Single quotes keep each path one word, so it's
// becomes 'it'\''s'.
std::string quoted(const std::string& word) {
  std::string text = "'";
  for (char c : word) {
    if (c == '\'') text += "'\\''";
    else text += c;
  }
  return text + "'";
}

bool privatemountsavailable() {
  // -1 means not probed yet; the answer then holds for the whole process.
  static int available = -1;
  if (available < 0) {
    TempDir probe;
    // The path is quoted twice because two shells read it, one inside the other.
    available = commandworks("unshare -rm sh -c " +
                             quoted("mount -t tmpfs -o size=64k none " + quoted(probe.path())))
                    ? 1
                    : 0;
  }
  return available == 1;
}

RunOptions inprivatemounts(const std::string& commands, RunOptions options) {
  options.wrapper = {"unshare", "-rm"};
  // The braces make the exit cover the whole list of commands.
  options.shellprefix = "{ " + commands + "; } || exit 99;";
  return options;
}

std::string mounttmpfs(const std::string& directory, const std::string& settings) {
  return "mount -t tmpfs -o " + settings + " none " + quoted(directory);
}

std::string mountreadonly(const std::string& directory, const std::string& readonlyview) {
  return "mount --bind " + quoted(directory) + " " + quoted(readonlyview) +
         " && mount -o remount,bind,ro " + quoted(readonlyview);
}

std::string fillup(const std::string& directory) {
  return "{ head -c 100000000 /dev/zero > " + quoted(directory + "/fill") + " 2>/dev/null; true; }";
}

}  // namespace corvane::testing
