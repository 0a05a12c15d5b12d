// Test helpers for faults that need a mount of their own: a child process
// run in a private user and mount namespace (unshare -rm), where it may mount
// a small tmpfs or a read-only bind mount that no one else sees and that
// vanishes with it.
#pragma once

#include <string>

#include "support/process.h"

namespace corvane::testing {

// True when unshare -rm and mounting a tmpfs inside it work on this machine.
bool privatemountsavailable();

// The options that run the child in a private namespace, after the shell
// commands (which end the child with status 99 when they fail). The commands
// below are joined with " && ".
RunOptions inprivatemounts(const std::string& commands, RunOptions options = {});

// Shell commands: a tmpfs with the given settings (e.g. "size=64k") at the
// directory, which must exist.
std::string mounttmpfs(const std::string& directory, const std::string& settings);

// Shell commands: the directory bound read-only at another existing one.
std::string mountreadonly(const std::string& directory, const std::string& readonlyview);

// Shell commands: fills the file system that holds the directory.
std::string fillup(const std::string& directory);

// The quoted form of a word for the shell.
std::string quoted(const std::string& word);

}  // namespace corvane::testing
