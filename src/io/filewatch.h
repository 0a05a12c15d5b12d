// Whoever watches the file layer as a run goes (the check of a script, which
// tells the operator what the run does with each file): told of each file
// that a channel opens, of its closing and of each deletion. Nobody watches
// a plain run.
#pragma once

#include <string_view>

namespace corvane {

class OpenFile;

class FileWatch {
 public:
  virtual ~FileWatch() = default;
  // A channel is about to open the named file, and has opened it.
  virtual void opening(int channel, std::string_view name) = 0;
  virtual void opened(int channel, const OpenFile& file) = 0;
  // A channel is about to let its file go (the file then tells how many
  // lines were read from it).
  virtual void closing(int channel, const OpenFile& file) = 0;
  // Files matching the name are about to be deleted.
  virtual void deleting(std::string_view name) = 0;
};

// The watch from now on; nullptr for none.
void watchfiles(FileWatch* watch);
FileWatch* filewatch();

}  // namespace corvane
