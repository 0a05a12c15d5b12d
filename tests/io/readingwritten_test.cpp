// A file that a channel is writing as text is not opened for reading in the
// same run: the reader would meet the writer's blocks as they land and, on
// a script that includes its own bulletin, chase them until the disk is
// full. Reading it is "File already open" under every name of the file;
// files held for reading or as record files stay readable.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "io/closing.h"
#include "io/fatal.h"
#include "io/recordfile.h"
#include "io/textfile.h"
#include "support/fatalcheck.h"
#include "support/iotest.h"

namespace corvane {
namespace {

using testing::fatalnumber;

class ReadingWritten : public testing::IoTest {};

TEST_F(ReadingWritten, FileBeingWrittenIsAlreadyOpenUnderEveryName) {
  testing::writefile(host("bull.txt"), "old bulletin\r\n");
  ASSERT_EQ(::symlink("bull.txt", host("link.txt").c_str()), 0);
  ASSERT_EQ(::link(host("bull.txt").c_str(), host("hard.txt").c_str()), 0);
  openoutput(seam(), 2, "bull.txt");
  writeline(2, "a line of the new bulletin");
  for (const char* name :
       {"bull.txt", "BULL.TXT", ".\\Bull.Txt", "C:\\bull.txt", "link.txt", "hard.txt"}) {
    EXPECT_EQ(fatalnumber([&] { openinput(seam(), 3, name); }), kFileAlreadyOpen) << name;
    closefile(3);
  }
  closefile(2);
  openinput(seam(), 3, "bull.txt");  // written and closed: readable again
  EXPECT_EQ(readline(3), "a line of the new bulletin");
}

TEST_F(ReadingWritten, FilesHeldForReadingOrAsRecordsStayReadable) {
  testing::writefile(host("list.txt"), "entry\r\n");
  testing::writefile(host("userfile.dat"), std::string(1048, 'u'));
  openinput(seam(), 3, "list.txt");
  openinput(seam(), 5, "LIST.TXT");
  openrecordfile(seam(), 9, "userfile.dat", 1048);
  openinput(seam(), 6, "userfile.dat");
  EXPECT_EQ(readline(5), "entry");
  EXPECT_EQ(readline(6), std::string(1048, 'u'));
}

}  // namespace
}  // namespace corvane
