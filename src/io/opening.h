// Steps shared by every kind of opening: the checks on the name and the
// channel, the host file found or created, and the checks on what was opened.
#pragma once

#include <memory>
#include <string_view>

#include "io/channels.h"
#include "io/filename.h"
#include "io/hosterrors.h"

namespace corvane {

// The name's full path for opening a single file: "Bad file name or number"
// for an empty name, "Bad file name" for a pattern. A device name comes back
// with its `device` set.
FullPath pathforopening(host::Host& host, std::string_view name, Where where);

// Opens the host file of the path with the access that the operation needs;
// create makes a missing last component. The host file is checked: a directory,
// or a file with the read-only attribute opened for writing, is refused.
std::unique_ptr<OpenFile> openhostfile(host::Host& host, const FullPath& path, Operation operation,
                                       bool create, Where where);

// As openhostfile, creating a missing file, for a file that must be only
// itself: "File already open" when it is the same file as one open on a
// channel; "Path/File access error" when its last component is a symbolic
// link or it is a regular file with other hard links. Nothing is written.
std::unique_ptr<OpenFile> openownfile(host::Host& host, const FullPath& path, Operation operation,
                                      Where where);

// A device of the console (KYBD:, SCRN:, CONS:) opened on a copy of the
// standard stream; the other device names, and any other use of these, are
// "Device unavailable".
std::unique_ptr<OpenFile> opendevice(host::FileSystem& files, const FullPath& path,
                                     Operation operation, Where where);

}  // namespace corvane
