// Keeps runs that share a directory or a file apart: the run's working
// directory (the census's scratch file), the bulletin (its directory, the
// directory of the file it really is when its name is a symbolic link, and
// the file itself by device and inode, for a hard link in another
// directory) and the board's data directory (the mail lists) are locked
// together, in one fixed order, before anything is opened for writing; each
// mail list's own file and real directory as it is about to be written. A
// later run waits for the earlier one, or stops at once when it may not
// wait. Holding the locks, the run then removes what runs that are gone left
// in those directories.
#pragma once

#include <string>
#include <vector>

#include "host/host.h"
#include "io/fatal.h"

namespace corvane {

// A run that may not wait, or not so long, found a directory or a file in
// use by another run.
struct RunInUse {
  std::string directory;  // the host path of what it found in use
};

// Locks the working directory, the written files (each with its directories
// as above) and the directories that hold the other named DOS files. A name
// whose directory cannot be found or opened is passed over: its own open
// reports that as it always has. Waiting is announced once on standard
// error. Throws RunInUse when another run holds one of the locks and still
// does after `waitseconds` (host::kWaitForever: no bound; 0: no wait). The
// locks last until unlockrun() or the process's end. Then
// the files that --atomic runs no longer alive left in the locked
// directories are removed, each told on standard error.
void lockrun(host::Host& host, const std::vector<std::string>& writtenfiles,
             const std::vector<std::string>& otherfiles, int waitseconds);

// Locks a file that a command is about to write (a mail list), before the
// first byte of it: the file by device and inode when it exists, its
// directory, and the directory it really lies in when its name is a link,
// each unless the run holds it already; what runs that are gone left in a
// directory newly locked is removed. These locks are held while the command
// writes the file and let go by unlockwrittenfiles(): a run holds those of
// one such file at a time, so runs that write the same files in another
// order never wait for each other without end. Waiting is announced as
// lockrun's, and bounded by the same seconds, counted anew; a run that may
// not wait, or not so long, and still finds one in use stops with a fatal
// error (the file cannot be written now), said on standard error.
void lockwrittenfile(host::Host& host, const std::string& filename, Where where = Where::current());
void unlockwrittenfiles();

// Lets the locks go: called by the ending, once every file is closed and in
// its place.
void unlockrun();

}  // namespace corvane
