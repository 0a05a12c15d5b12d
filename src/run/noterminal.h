// /dev/tty in a run that has no controlling terminal (started by cron, a
// service or setsid): the kernel refuses to open it (ENXIO, "Device
// unavailable"), which no DOS device name is the cause of.
#pragma once

#include <string_view>

#include "run/nameexplain.h"

namespace corvane {

// Why the open failed, in words.
constexpr std::string_view kNoControllingTerminal =
    "the run has no controlling terminal, as under cron, a service or setsid, and /dev/tty "
    "stands for that terminal";

// Whether the system's error on the named file is the missing terminal.
bool noterminalfor(host::FileSystem& files, int systemerror, const NameExplanation& name);

}  // namespace corvane
