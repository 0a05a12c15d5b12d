// The publishing of the run's files, in four steps: the old files kept
// under second names (hard links beside them), the renames, the sync of each
// directory, and the second names let go. Until the last step every target
// can be put back. The files of one directory go side by side, and every
// step ends in the directory where the next begins, so that each directory
// is opened once a step, and one at a time.
#include "io/publish.h"

#include <algorithm>
#include <cerrno>
#include <string>

#include "io/failurenote.h"
#include "io/fatal.h"
#include "io/hosterrors.h"
#include "io/pendingdirectory.h"
#include "io/resolve.h"
#include "io/temporaryname.h"

namespace corvane {

namespace {

// Where one file is in the publishing.
struct Publishing {
  PendingFile* file = nullptr;
  std::string keptold;   // the second name of the old file, "" while none
  bool undoable = true;  // false: an old file that could not be kept
  bool renamed = false;
};

// The errors of a file system that cannot give a file a second name (FAT),
// or this file another one: such a file is replaced without a way back.
bool cannotlink(int error) {
  return error == EPERM || error == EMLINK || error == ENOTSUP || error == EOPNOTSUPP ||
         error == ENOSYS;
}

// The error number of a failure while publishing. No handle free (for a
// directory opened again, or opened for its sync) is reported as an open
// for writing reports it; any other failure as a close's.
int publishingerror(int error) {
  bool nohandlefree = error == EMFILE || error == ENFILE;
  return hosterror(nohandlefree ? Operation::openwrite : Operation::close, error);
}

class Publisher {
 public:
  Publisher(host::FileSystem& files, host::Surroundings& surroundings,
            std::vector<PendingFile>& pending, std::vector<LeftFile>& left)
      : files_(files), surroundings_(surroundings), left_(left), directories_(files) {
    std::vector<FileKey> places;
    for (const PendingFile& file : pending)
      if (std::find(places.begin(), places.end(), file.place) == places.end())
        places.push_back(file.place);
    for (const FileKey& place : places) {
      for (PendingFile& file : pending) {
        if (file.place != place) continue;
        Publishing step;
        step.file = &file;
        steps_.push_back(step);
      }
    }
  }

  void run() {
    surroundings_.holdsignals(true);
    int error = 0;
    Publishing* failed = attempt(error);
    bool signalled = failed == nullptr && surroundings_.signalheld();
    if (failed == nullptr && !signalled) {
      letgo();
      surroundings_.holdsignals(false);
      return;
    }
    // A failure, or a signal to end the run that came while its files were
    // put in place: every target goes back to its old file before signals
    // are let through. The renames have used up the temporary files, so
    // there is no second attempt: letting the signal through ends the
    // process, and a run it did not end stops as interrupted.
    undo();
    surroundings_.holdsignals(false);
    if (signalled) fatal(hosterror(Operation::close, EINTR));
    noteopenfile(failed->file->dospath,
                 host::joinedhostpath(failed->file->hostdirectory, failed->file->target));
    fatal(publishingerror(error));
  }

 private:
  // The steps up to the sync of the directories; the file of a failure, or
  // nullptr.
  Publishing* attempt(int& error) {
    for (auto step = steps_.rbegin(); step != steps_.rend(); ++step) {
      if (!keepold(*step, error)) return &*step;
    }
    // The files that cannot be put back go last: a failure before them
    // leaves every target as it was.
    std::stable_partition(steps_.begin(), steps_.end(),
                          [](const Publishing& step) { return step.undoable; });
    for (Publishing& step : steps_) {
      PendingFile& file = *step.file;
      host::File* directory = directories_.of(file, error);
      if (directory == nullptr || !files_.rename(directory, file.temporary, file.target, error))
        return &step;
      step.renamed = true;
    }
    for (auto step = steps_.rbegin(); step != steps_.rend(); ++step) {
      if (!firstinitsdirectory(*step)) continue;
      host::File* directory = directories_.of(*step->file, error);
      if (directory == nullptr || !directory->syncdirectory(error)) return &*step;
    }
    return nullptr;
  }

  bool keepold(Publishing& step, int& error) {
    PendingFile& file = *step.file;
    if (!file.existed) return true;  // put back by taking the new one away
    host::File* directory = directories_.of(file, error);
    if (directory == nullptr) return false;
    // A second name that could not be taken away again (an append-only
    // directory, a sticky one and another user's file) would outlast the run.
    if (!files_.removable(directory, file.target)) {
      step.undoable = false;
      return true;
    }
    std::string keptold = keptoldname(file.temporary);
    if (files_.link(directory, file.target, keptold, error)) {
      step.keptold = keptold;
      return true;
    }
    if (!cannotlink(error)) return false;
    step.undoable = false;
    return true;
  }

  // Whether no file before it in the order shares its directory.
  bool firstinitsdirectory(const Publishing& step) const {
    for (const Publishing& other : steps_) {
      if (&other == &step) return true;
      if (other.file->place == step.file->place) return false;
    }
    return true;
  }

  // Every target as it was: an old file kept is renamed back over the new
  // one, a new target goes back to its temporary name.
  void undo() {
    for (Publishing& step : steps_) {
      PendingFile& file = *step.file;
      int ignored = 0;
      if (step.renamed && !file.existed) {
        host::File* directory = directories_.of(file, ignored);
        if (directory != nullptr) files_.rename(directory, file.target, file.temporary, ignored);
      } else if (!step.keptold.empty()) {
        host::File* directory = directories_.of(file, ignored);
        if (!step.renamed) remove(file, step.keptold);
        else if (directory != nullptr) files_.rename(directory, step.keptold, file.target, ignored);
      }
      step.renamed = false;
      step.keptold.clear();
    }
    for (auto step = steps_.rbegin(); step != steps_.rend(); ++step) {
      int ignored = 0;
      if (!firstinitsdirectory(*step)) continue;
      host::File* directory = directories_.of(*step->file, ignored);
      if (directory != nullptr) directory->syncdirectory(ignored);
    }
  }

  // The old files' second names go: the new files are in place for good.
  void letgo() {
    for (Publishing& step : steps_)
      if (!step.keptold.empty()) remove(*step.file, step.keptold);
  }

  void remove(const PendingFile& file, const std::string& name) {
    int error = 0;
    host::File* directory = directories_.of(file, error);
    if (directory == nullptr || !files_.unlink(directory, name, error))
      left_.push_back({host::joinedhostpath(file.hostdirectory, name), error});
  }

  host::FileSystem& files_;
  host::Surroundings& surroundings_;
  std::vector<LeftFile>& left_;
  std::vector<Publishing> steps_;
  PendingDirectory directories_;  // the one directory open, where the last call was
};

}  // namespace

void publish(host::FileSystem& files, host::Surroundings& surroundings,
             std::vector<PendingFile>& pending, std::vector<LeftFile>& left) {
  if (!pending.empty()) Publisher(files, surroundings, pending, left).run();
}

}  // namespace corvane
