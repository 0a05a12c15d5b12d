// The user file that make writes, put in place whole or not at all. The
// records go to a new file beside the old one, which is synced, closed and
// renamed over it only when every record is written, and the directory is
// synced after the rename; until the rename the old file stays as it was,
// and a failure, or a signal that ends the program, removes the new file. A
// target that is no regular file (a device, a FIFO) has nothing to keep:
// the records are gathered in a temporary file and written to it at the end.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/fileinfo.h"
#include "host/host.h"
#include "tablefile.h"
#include "users/userrecord.h"

namespace corvane::usertable {

// What the user file's name leads to, and what make may do with it.
struct UserFileTarget {
  std::string path;  // as the user gave it
  bool exists = false;
  bool regular = false;
  std::string directory;  // of the file the path reaches, links followed
  std::string name;       // its name in that directory
  host::Ownership ownership;
  std::vector<std::string> warnings;  // each a line for standard error
};

// Looks at the target of `files` beside the open table. Throws Failure for
// a target that must not be replaced: the table itself (by any name), a
// directory, a read-only file (its owner-write bit clear, whoever runs make),
// a link to nothing.
UserFileTarget examinetarget(host::FileSystem& files, const std::string& path,
                             const host::FileInfo& table);

class UserFileWriter {
 public:
  // Makes the new file through `host`; throws Failure.
  UserFileWriter(host::Host& host, UserFileTarget target);
  ~UserFileWriter();
  UserFileWriter(const UserFileWriter&) = delete;
  UserFileWriter& operator=(const UserFileWriter&) = delete;

  void add(const UserRecord& record);  // throws Failure
  void addbytes(std::string_view bytes);
  // After the last record: the new file in the old one's place. Throws
  // Failure; the old file is whole then, unless the failure says otherwise.
  void commit();

 private:
  void createbeside();
  void createstaging();
  void commitbeside();
  void commitstaging();
  // Removes the new file unless it is in place.
  void discard();
  Failure failed(int error) const;

  host::Host& host_;
  UserFileTarget target_;
  host::OwnedFile directory_;
  host::OwnedFile file_;
  std::string temporary_;  // the new file's name beside the old one
  int leftover_ = -1;
  bool inplace_ = false;  // renamed into place, nothing left to remove
  std::optional<OutputBuffer> out_;
};

}  // namespace corvane::usertable
