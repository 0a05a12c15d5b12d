// The note of what a failing operation was about.
#include "io/failurenote.h"

namespace corvane {

namespace {

FailureNote current;

}  // namespace

const FailureNote& failurenote() { return current; }

void notename(std::string_view name) {
  current.name = name;
  current.hostpath.clear();
}

void noteopenfile(std::string_view dospath, std::string_view hostpath) {
  current.name = dospath;
  current.hostpath = hostpath;
}

void notesystemerror(int error) { current.systemerror = error; }

void notestreambound() { current.streambound = true; }

void clearfailurenote() { current = FailureNote(); }

}  // namespace corvane
