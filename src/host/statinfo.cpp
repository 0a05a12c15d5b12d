// The stat of the system turned into the host's FileInfo and Ownership.
#include "host/statinfo.h"

namespace corvane::host {

void fillinfo(const struct stat& st, FileInfo& info) {
  // A FIFO, socket or block device leaves all three type flags false.
  info.regular = S_ISREG(st.st_mode);
  info.directory = S_ISDIR(st.st_mode);
  info.chardevice = S_ISCHR(st.st_mode);
  // Only the mode bit: 0444 gives false even where root could write.
  info.ownerwritable = (st.st_mode & S_IWUSR) != 0;
  info.size = static_cast<uint64_t>(st.st_size);
  info.device = static_cast<uint64_t>(st.st_dev);
  info.inode = static_cast<uint64_t>(st.st_ino);
  info.links = static_cast<uint64_t>(st.st_nlink);
  info.modified = static_cast<int64_t>(st.st_mtim.tv_sec);
}

void fillownership(const struct stat& st, Ownership& ownership) {
  // The mask drops the file type and keeps the set-id and sticky bits: 0104755 becomes 04755.
  ownership.mode = static_cast<unsigned>(st.st_mode & 07777);
  ownership.user = st.st_uid;
  ownership.group = st.st_gid;
}

}  // namespace corvane::host
