// Telling another board family's user file where a VBBS run expected
// userfile.dat: by its own name beside the missing userfile.dat (Mystic's
// users.dat and Renegade's USERS.DAT, one name in any case, told apart by
// their record sizes and content), or by the content of a userfile.dat that
// is another family's file (WWIV's unused record 0, Renegade's template
// record, RemoteAccess's USERSIDX.BBS checksums, Mystic 1.12's password
// record, Synchronet's numbered lines).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/filesystem.h"
#include "users/family.h"

namespace corvane {

struct FamilyFile {
  const Family* family = nullptr;
  std::string hostpath;  // the file found; "" when the guess is of the file itself
  std::string sign;      // what gave it away, for the operator
};

// The families whose user file, by its own name and plausible content, the
// host directory holds.
std::vector<FamilyFile> familyfilesin(host::FileSystem& files, const std::string& hostdirectory);

// The host path of a VBBS userfile.dat (in any case, a regular file) in the
// host directory, "" for none.
std::string vbbsfilein(host::FileSystem& files, const std::string& hostdirectory);

// The family whose user file the open file (size bytes, in the host
// directory) is, when its content shows it; no family when none does.
FamilyFile familyoffile(host::FileSystem& files, host::File& file, uint64_t size,
                        const std::string& hostdirectory);

// For a run of the chosen family: the other family whose user file the open
// file is, when its content shows that and not the chosen family's signs
// (Mystic's users.dat read with --board=renegade).
FamilyFile otherfamilyoffile(host::FileSystem& files, const Family& chosen, host::File& file,
                             uint64_t size, const std::string& hostdirectory);

}  // namespace corvane
