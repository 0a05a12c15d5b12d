#include "support/fakeclock.h"

namespace corvane::testing {

bool clockcanbefaked() {
  static const bool works = [] {
    RunOptions options;
    fakeclock(options, "2024-02-29 12:00:00");
    options.timeoutseconds = 20;
    RunResult date = runprogram("date", {"+%m-%d-%Y"}, options);
    if (date.status != 0 || date.out != "02-29-2024\n") return false;
    return runcorvane({"--version"}, options).status == 0;
  }();
  return works;
}

void fakeclock(RunOptions& options, const std::string& moment) {
  options.env.push_back("LD_PRELOAD=/usr/$LIB/faketime/libfaketime.so.1");
  options.env.push_back("FAKETIME=@" + moment);
  // libfaketime is preloaded ahead of the sanitizer's runtime.
  options.env.push_back("ASAN_OPTIONS=verify_asan_link_order=0");
}

}  // namespace corvane::testing
