// The dry host's file system: opens and calls by name through the overlay.
// Files that the run creates, writes, truncates, renames or deletes live in
// the overlay; real files are opened only for reading; devices and other
// special files get the answer the run would get, without an open that
// could block or act. A directory given as `at` is one of the dry host's
// own files (or kAtWorkingDirectory).
#pragma once

#include <string>

#include "dryrun/overlay.h"

namespace corvane::dryrun {

class DryFileSystem final : public host::FileSystem {
 public:
  explicit DryFileSystem(Overlay& overlay) : overlay_(overlay) {}

  OwnedFile opendirectory(host::File* at, const std::string& name, int& error) override;
  OwnedFile openfile(host::File* at, const std::string& name, const OpenMode& mode,
                     int& error) override;
  OwnedFile openstream(const std::string& path, host::Stream stream, int& error) override;
  OwnedFile openstandard(int stream, int& error) override;

  bool stat(host::File* at, const std::string& name, FileInfo& info, int& error) override;
  bool statpath(const std::string& path, FileInfo& info, EntryInfo& entry, int& error) override;
  bool linktarget(host::File* at, const std::string& name, std::string& target,
                  int& error) override;
  bool ownership(host::File* at, const std::string& name, Ownership& ownership,
                 int& error) override;
  std::string realpath(const std::string& path, int& error) override;

  bool unlink(host::File* at, const std::string& name, int& error) override;
  bool rename(host::File* at, const std::string& from, const std::string& to, int& error) override;
  bool link(host::File* at, const std::string& from, const std::string& to, int& error) override;
  bool removable(host::File* directory, const std::string& name) override;

  int noteleftover(host::File* at, const std::string& name) override;
  void forgetleftover(int note) override;

 private:
  // The calls by name from a directory of the real host (`in`).
  bool statin(host::File* in, const std::string& name, FileInfo& info, int& error);
  bool linktargetin(host::File* in, const std::string& name, std::string& target, int& error);
  // The opens of a name that the overlay does not hold.
  OwnedFile openexisting(const Place& place, const FileInfo& info, const OpenMode& mode,
                         int& error);
  OwnedFile opencreated(const Place& place, const OpenMode& mode, int& error);
  OwnedFile openspecial(const Place& place, const FileInfo& info, const OpenMode& mode, int& error);
  // A real file that the run reads, as a file of the dry host.
  OwnedFile readthrough(OwnedFile real);

  Overlay& overlay_;
};

}  // namespace corvane::dryrun
