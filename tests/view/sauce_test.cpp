// The SAUCE record's bytes, read back field by field with the tests' own
// reader of the public layout.
#include "view/sauce.h"

#include <gtest/gtest.h>

#include "support/view/ansireader.h"

namespace corvane::view {
namespace {

using testing::splitsauce;

TEST(SauceTest, EveryFieldReadsBackAtItsOffset) {
  SauceRecord record;
  record.title = "Lighthouse stats";
  record.author = "Dana";
  record.group = std::string(25, 'g');  // longer than its field
  record.date = "19960314";
  // All four bytes differ, so a wrong byte order cannot go unnoticed.
  record.filesize = 0x01020304;
  record.datatype = 1;
  record.filetype = 1;
  record.tinfo1 = 80;
  record.tinfo2 = 0x0123;
  record.tinfo3 = 7;
  // The largest 16-bit value shows that the field is not read or written as signed.
  record.tinfo4 = 0xFFFF;
  record.comments = 0;
  record.tflags = sauce::kNinePixelLetters;
  record.tinfos = "IBM VGA";
  std::string bytes = saucebytes(record);
  // One end-of-file character comes before the 128 bytes of the SAUCE record. That shifts the file
  // size from offset 90 in the record to 91 here.
  ASSERT_EQ(bytes.size(), 129u);
  EXPECT_EQ(bytes.substr(91, 4), "\x04\x03\x02\x01");  // FileSize, little-endian
  testing::SplitFile split = splitsauce("art" + bytes);
  ASSERT_TRUE(split.found);
  EXPECT_EQ(split.art, "art");
  const testing::SauceFields& read = split.sauce;
  EXPECT_EQ(read.id, "SAUCE");
  EXPECT_EQ(read.version, "00");
  // Title, author and group are filled up with blanks to 35, 20 and 20 characters. The group of 25
  // is cut to 20 and does not spill into the date.
  EXPECT_EQ(read.title, "Lighthouse stats" + std::string(19, ' '));
  EXPECT_EQ(read.author, "Dana" + std::string(16, ' '));
  EXPECT_EQ(read.group, std::string(20, 'g'));
  EXPECT_EQ(read.date, "19960314");
  EXPECT_EQ(read.filesize, 0x01020304u);
  EXPECT_EQ(read.datatype, 1);
  EXPECT_EQ(read.filetype, 1);
  EXPECT_EQ(read.tinfo1, 80);
  EXPECT_EQ(read.tinfo2, 0x0123);
  EXPECT_EQ(read.tinfo3, 7);
  EXPECT_EQ(read.tinfo4, 0xFFFF);
  EXPECT_EQ(read.comments, 0);
  EXPECT_EQ(read.tflags, 0b100);
  // Unlike the text fields above, this one is filled with zero bytes, 7 characters and 15 zeros
  // making 22.
  EXPECT_EQ(read.tinfos, std::string("IBM VGA") + std::string(15, '\0'));
}

TEST(SauceTest, LetterSpacingIsInBitsOneAndTwo) {
  EXPECT_EQ(sauce::kEightPixelLetters, 0b010);
  EXPECT_EQ(sauce::kNinePixelLetters, 0b100);
}

}  // namespace
}  // namespace corvane::view
