// The bulletin fixture: a temporary directory as drive Q: and a bulletin
// open on its channel there.
#include "support/bulletinfile.h"

#include <cstdlib>

#include "io/channel_numbers.h"
#include "io/closing.h"
#include "io/textfile.h"

namespace corvane::testing {

void BulletinFile::SetUp() {
  setenv("CORVANE_DRIVE_Q", dir_.path().c_str(), 1);
  openoutput(host::realhost(), kBulletinChannel, "Q:\\BULLETIN.TXT");
}

void BulletinFile::TearDown() {
  closeall();
  unsetenv("CORVANE_DRIVE_Q");
}

std::string BulletinFile::closeandread() {
  closefile(kBulletinChannel);
  return readfile(dir_.file("BULLETIN.TXT"));
}

}  // namespace corvane::testing
