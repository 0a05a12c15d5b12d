// The real system's files and directories by name: POSIX calls, with EINTR
// retried where a call can be interrupted. The files it opens are RealFiles,
// and the directories it is given as `at` must be its own.
#pragma once

#include "host/filesystem.h"

namespace corvane::host {

class RealFileSystem final : public FileSystem {
 public:
  // Each call does what its declaration in FileSystem says. Opens, calls by
  // name and the replacing's calls: realfilesystem.cpp; streams by Linux
  // path: stream.cpp; the notes of leftovers: leftovers.cpp.
  OwnedFile opendirectory(File* at, const std::string& name, int& error) override;
  OwnedFile openfile(File* at, const std::string& name, const OpenMode& mode, int& error) override;
  OwnedFile openstream(const std::string& path, Stream stream, int& error) override;
  OwnedFile openstandard(int stream, int& error) override;

  bool stat(File* at, const std::string& name, FileInfo& info, int& error) override;
  bool statpath(const std::string& path, FileInfo& info, EntryInfo& entry, int& error) override;
  bool linktarget(File* at, const std::string& name, std::string& target, int& error) override;
  bool ownership(File* at, const std::string& name, Ownership& ownership, int& error) override;
  std::string realpath(const std::string& path, int& error) override;

  bool unlink(File* at, const std::string& name, int& error) override;
  bool rename(File* at, const std::string& from, const std::string& to, int& error) override;
  bool link(File* at, const std::string& from, const std::string& to, int& error) override;
  bool removable(File* directory, const std::string& name) override;

  int noteleftover(File* at, const std::string& name) override;
  void forgetleftover(int note) override;
};

}  // namespace corvane::host
