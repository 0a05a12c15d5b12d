// The crontab line of each board family's section of corvane(1), run as cron
// runs it (sh -c, from /, with nothing of the environment but PATH) on a
// board of that family laid out as the section says: the data directory
// named through drive C: and in another letter case than on disk. The
// boards' directories are moved below a temporary directory, the line left
// as written otherwise. A good run is silent, writes the bulletin and the
// mail list, and creates no userfile.dat.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/boardfiles.h"
#include "support/files.h"
#include "support/manpage.h"
#include "support/process.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace corvane {
namespace {

using testing::BoardUser;
using testing::TempDir;

// The crontab line shown in the section of a family, "" for none.
std::string cronlineof(const std::string& page, const std::string& family) {
  size_t section = page.find("\n.Ss " + family + "\n");
  if (section == std::string::npos) return "";
  size_t next = page.find("\n.S", section + 1);
  size_t display = page.find(".Bd -literal", section);
  if (display == std::string::npos || display > next) return "";
  size_t start = page.find('\n', display) + 1;
  return testing::manunescaped(page.substr(start, page.find('\n', start) - start));
}

struct FamilyBoard {
  std::string family;
  std::string directory;                                   // the board's, as the line's -C names it
  std::string bbspath;                                     // the script's line 2
  std::vector<std::pair<std::string, std::string>> files;  // below the board's directory
};

std::vector<BoardUser> users() {
  return {{.name = "SYSOP",
           .location = "Winchester, VA",
           .state = "VA",
           .birthyear = 1972,
           .birthmonth = 2,
           .birthday = 29,
           .level = 255,
           .minutes = 60,
           .terminal = {.ansi = true, .colour = true},
           .credits = 10},
          {.name = "GUEST", .location = "Ft. Worth tx", .state = "tx", .level = 10}};
}

TEST(FamilyCron, EachFamilysCrontabLineRunsAsCronRunsIt) {
  const std::string page = testing::readfile(std::string(CORVANE_SOURCE_DIR) + "/man/corvane.1");
  const std::vector<BoardUser> two = users();
  const FamilyBoard boards[] = {
      {"wwiv", "/srv/wwiv", "Data\\", {{"DATA/USER.LST", testing::wwivfile(two)}}},
      {"synchronet", "/sbbs", "data\\", {{"Data/User/User.Tab", testing::synchronetfile(two)}}},
      {"remoteaccess",
       "/dos/ra",
       "C:\\RA\\MSGBASE\\",
       {{"msgbase/users.bbs", testing::remoteaccessfile(two)},
        {"msgbase/userspb.bbs", testing::proboardfile(two)}}},
      {"renegade", "/dos/rg", "c:\\rg\\data\\", {{"DATA/USERS.DAT", testing::renegadefile(two)}}},
      {"mystic", "/mystic", "DATA\\", {{"data/users.dat", testing::mysticfile(two)}}},
  };
  const std::string bin = testing::corvanepath().substr(0, testing::corvanepath().rfind('/'));
  for (const FamilyBoard& board : boards) {
    SCOPED_TRACE(board.family);
    std::string line = cronlineof(page, board.family);
    ASSERT_FALSE(line.empty()) << "corvane(1) shows no crontab line for " << board.family;
    // The five time fields, then the command.
    std::smatch parts;
    ASSERT_TRUE(std::regex_match(line, parts, std::regex("(\\S+\\s+){5}(.*)")));
    std::string command = parts[2].str();
    ASSERT_NE(command.find(board.directory), std::string::npos) << command;

    TempDir root("cvcron");
    command = std::regex_replace(command, std::regex("(=| )/"), "$1" + root.path() + "/");
    const std::string directory = root.path() + board.directory;
    for (const auto& [name, bytes] : board.files) {
      std::string path = directory + "/" + name;
      std::filesystem::create_directories(path.substr(0, path.rfind('/')));
      testing::writefile(path, bytes);
    }
    testing::writefile(directory + "/corvane.dat",
                       "Cron Board\r\n" + board.bbspath +
                           "\r\nbulletin.txt\r\n(not used)\r\nnumusers\r\nsecsub 10\r\n"
                           "bdaymonth\r\nstatestat\r\nmultimail 5 1234\r\n");

    testing::RunOptions options;
    options.cwd = "/";
    testing::RunResult cron = testing::runprogram(
        "/usr/bin/env", {"-i", "PATH=" + bin + ":/usr/bin:/bin", "/bin/sh", "-c", command},
        options);
    EXPECT_EQ(cron.status, 0) << command << "\n" << cron.err;
    EXPECT_EQ(cron.out + cron.err, "") << command;
    // In the family's own colour codes: the figure and the words around it.
    EXPECT_TRUE(std::regex_search(testing::readfile(directory + "/bulletin.txt"),
                                  std::regex("There are.* 2 .*users on this BBS")));
    const std::string datadirectory =
        directory + "/" + board.files.front().first.substr(0, board.files.front().first.find('/'));
    EXPECT_TRUE(testing::fileexists(datadirectory + "/mm1.5"));
    EXPECT_EQ(testing::directorynames(datadirectory).count("userfile.dat"), 0u);
  }
}

}  // namespace
}  // namespace corvane
