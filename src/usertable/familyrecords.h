// The records of a board family's user file, and of its companion, as make
// writes them: the records before user 1 (WWIV's unused record 0,
// Renegade's template) copied or made of zeros, each user's old bytes with
// the table's fields written over them, or a new record for a new user, and
// whatever followed the last user kept after it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "familyuser.h"
#include "host/filesystem.h"
#include "tablefile.h"
#include "userfilewriter.h"
#include "users/family.h"
#include "usertable.h"

namespace corvane::usertable {

// The companion file (ProBoard's USERSPB.BBS) beside the user file at
// `path` of `files`, its name in any letter case: its path, or "" when the
// family has none or it is not there. Throws Failure when the directory
// cannot be read.
std::string companionpath(host::FileSystem& files, const Family& family, const std::string& path);

// The file named `wanted` in any letter case beside the file at `path` of
// `files`: its path, or "" when there is none. Throws Failure when the
// directory cannot be read.
std::string filebeside(host::FileSystem& files, const std::string& path, std::string_view wanted);

// One of the two files: the old one (nullptr when made from the table
// alone) and the new one.
struct RecordFiles {
  UserFileReader* old = nullptr;
  UserFileWriter* writer = nullptr;
};

class FamilyRecords {
 public:
  // `companion`'s writer is nullptr when no companion is written.
  FamilyRecords(const Family& family, RecordFiles file, RecordFiles companion);

  // The users of the old file, and the bytes after its last whole record.
  uint64_t users() const;
  uint64_t rest() const { return file_.old != nullptr ? file_.old->rest() : 0; }
  // Whether the family keeps the field in the files written.
  bool keeps(UserFieldIndex field) const {
    return keepsfield(family_, field, companion_.writer != nullptr);
  }

  // User `number` (the next one) written from the row; returns what could
  // not be written, "" when all was.
  std::string write(uint64_t number, const TableRow& row);
  // Whether a user was added or given another name: a board's index of
  // names no longer matches the file.
  bool namesmoved() const { return namesmoved_; }
  // After the last user: the records before user 1 if no user was written,
  // and what followed the last user in each old file.
  void finish();

 private:
  void writelead();
  static std::string oldornew(UserFileReader* old, uint64_t number, std::string fresh);
  static void copyrest(const RecordFiles& files);

  const Family& family_;
  RecordFiles file_;
  RecordFiles companion_;
  bool leadwritten_ = false;
  bool namesmoved_ = false;
};

}  // namespace corvane::usertable
