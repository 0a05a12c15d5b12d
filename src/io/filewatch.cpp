// The one watch of the file layer.
#include "io/filewatch.h"

namespace corvane {

namespace {

FileWatch* watching = nullptr;

}  // namespace

void watchfiles(FileWatch* watch) { watching = watch; }

FileWatch* filewatch() { return watching; }

}  // namespace corvane
