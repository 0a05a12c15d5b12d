// The fault matrix's board: its files set up in a temporary directory, the
// corvane executable run in it, and the checks of how a run ended.
#include "faults/faultboard.h"

#include <stdexcept>

#include "support/expectedpage.h"
#include "support/namespaces.h"
#include "support/reportline.h"
#include "users/smallboard.h"

namespace corvane::testing {

namespace {

// Both the board's own script and the one goodbulletin() runs are built here, so the two have the
// same layout. An empty bbspath still gives its line, which keeps the bulletin's name on the
// third.
std::string scripttext(const std::string& bulletin, const std::vector<std::string>& commands,
                       const std::string& bbspath) {
  std::string text =
      std::string(kBoardName) + "\r\n" + bbspath + "\r\n" + bulletin + "\r\n(unused)\r\n";
  for (const std::string& command : commands) text += command + "\r\n";
  return text;
}

RunOptions inboard(const TempDir& dir, RunOptions options) {
  // A directory the caller has chosen stays; only an empty one becomes the board. Drive C: is the
  // board either way.
  if (options.cwd.empty()) options.cwd = dir.path();
  options.env.push_back("CORVANE_DRIVE_C=" + dir.path());
  options.unsetenv.push_back("NO87");
  return options;
}

std::string quotedwords(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += " " + testing::quoted(word);
  return text;
}

}  // namespace

FaultBoard::FaultBoard() {
  std::vector<TestUser> users(3);
  users[0].name = "Sysop";
  users[0].state = "NY ";
  users[1].name = "Alice";
  users[1].state = "CA ";
  users[2].name = "Bob";
  users[2].seclevel = 0;
  write("userfile.dat", userfile(users));
  write("list.txt", "Subscribers\r\n===========\r\nName\r\n----\r\n  Alice\r\n  Bob\r\n");
}

void FaultBoard::script(const std::string& bulletin, const std::vector<std::string>& commands,
                        const std::string& bbspath) {
  // Kept so that goodbulletin() can run the same commands again without a fault.
  commands_ = commands;
  write("corvane.dat", scripttext(bulletin, commands, bbspath));
}

RunResult FaultBoard::run(RunOptions options, const std::vector<std::string>& args) const {
  return runcorvane(args, inboard(temp, options));
}

RunResult FaultBoard::runprivate(const std::string& setup, const std::string& afterwards,
                                 const std::string& from,
                                 const std::vector<std::string>& args) const {
  std::string directory = from.empty() ? temp.path() : host(from);
  // The braces make the exit 99 apply to the setup as a whole, though a setup joined by semicolons
  // is judged by its last command. The cd comes after the setup: done earlier, it would land in
  // the directory underneath a tmpfs mounted there. The status is saved before the afterwards
  // commands, so a corvane that ends with 1 followed by a cp that ends with 0 still gives 1.
  std::string commands = "{ " + setup + "; } || exit 99; cd " + testing::quoted(directory) +
                         " || exit 99; " + testing::quoted(corvanepath()) + quotedwords(args) +
                         "; status=$?; " + (afterwards.empty() ? "" : afterwards + "; ") +
                         "exit $status";
  RunOptions options;
  // The wrapper goes around the shell, so setup, corvane and the afterwards commands all see the
  // same mounts.
  options.wrapper = {"unshare", "-rm"};
  return runprogram("/bin/sh", {"-c", commands}, inboard(temp, options));
}

std::string FaultBoard::goodbulletin() const { return goodbulletin(commands_); }

// Runs the commands in a second directory with the board's present user file and listing, under a
// plain bulletin name and an empty bbspath. No other file of the board is there, so commands that
// read one fail and this throws.
std::string FaultBoard::goodbulletin(const std::vector<std::string>& commands) const {
  TempDir elsewhere;
  writefile(elsewhere.file("userfile.dat"), read("userfile.dat"));
  writefile(elsewhere.file("list.txt"), read("list.txt"));
  writefile(elsewhere.file("corvane.dat"), scripttext("good.txt", commands, ""));
  RunResult result = runcorvane({}, inboard(elsewhere, {}));
  if (result.status != 0)
    throw std::runtime_error("the script fails without a fault: " + result.out);
  return readfile(elsewhere.file("good.txt"));
}

void FaultBoard::makedirectory(const std::string& name) const {
  testing::makedirectory(host(name));
}

std::string pagestart(int blanklines) {
  std::string page = titleblock(kBoardName);
  for (int i = 0; i < blanklines; ++i) page += bodyline("");
  return page;
}

void expectfailure(const RunResult& run, const std::string& text) {
  EXPECT_EQ(run.status, 1) << run.out << run.err;
  std::vector<Report> reports = endreports(run.out);
  // back() on an empty vector is undefined, so the check must end this function here; the calling
  // test still goes on.
  ASSERT_FALSE(reports.empty()) << "no report at the end: " << run.out;
  EXPECT_EQ(reports.back().text, text);
  EXPECT_EQ(allreports(run.out).size(), 1u) << run.out;
}

void expectsuccess(const RunResult& run) {
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("Corvane file written to disk, Sysop....\r\n\r\n"), std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.find(" in module CORVANE "), std::string::npos) << run.out;
}

}  // namespace corvane::testing
