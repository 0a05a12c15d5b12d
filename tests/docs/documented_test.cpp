// The words that the manual pages, --help, the README and the completion
// document are the ones the programs have: the script's keywords (the command
// table), each program's options (as its --help lists them), the messages
// of the message table (corvane(1)'s DIAGNOSTICS) and the warnings' names;
// --version gives the copyright and licence of LICENSE, and --help ends with
// the package's contact address.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "io/messages.h"
#include "run/commandtable.h"
#include "run/warningnames.h"
#include "support/files.h"
#include "support/process.h"

namespace corvane {
namespace {

using testing::readfile;
using testing::runprogram;
using Words = std::set<std::string>;

std::string sourcefile(const std::string& relative) {
  return readfile(std::string(CORVANE_SOURCE_DIR) + "/" + relative);
}

// Every match of the pattern's first group.
Words matches(const std::string& text, const std::string& pattern) {
  Words found;
  std::regex expression(pattern, std::regex::multiline);
  for (std::sregex_iterator it(text.begin(), text.end(), expression), end; it != end; ++it)
    found.insert((*it)[1].str());
  return found;
}

// The part of a text from the line that matches `start` up to the next line
// that matches `next` (or the end).
std::string section(const std::string& text, const std::string& start, const std::string& next) {
  std::smatch found;
  if (!std::regex_search(text, found, std::regex(start, std::regex::multiline))) return "";
  std::string rest = found.suffix().str();
  if (std::regex_search(rest, found, std::regex(next, std::regex::multiline)))
    return rest.substr(0, found.position(0));
  return rest;
}

// The options that a help text, a README passage or a completion's word list
// names: words that begin with - or -- and a letter, standing alone.
Words optionwords(const std::string& text) {
  return matches(text, R"((?:^|[\s\[|(,'])(--?[A-Za-z][A-Za-z0-9-]*))");
}

// The flags of an mdoc page: every word after a Fl macro up to the next macro,
// with \- read as -.
Words manflags(const std::string& page) {
  Words flags;
  std::istringstream lines(page);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] != '.') continue;
    std::istringstream words(line.substr(1));
    bool inflag = false;
    for (std::string word; words >> word;) {
      if (std::regex_match(word, std::regex("[A-Z][a-z]{1,2}"))) {
        inflag = word == "Fl";
        continue;
      }
      if (!inflag) continue;
      std::string flag = "-" + std::regex_replace(word, std::regex(R"(\\-)"), "-");
      if (std::regex_match(flag, std::regex("--?[A-Za-z][A-Za-z0-9-]*"))) flags.insert(flag);
    }
  }
  return flags;
}

// The option words that a completion function offers.
Words completionoptions(const std::string& script, const std::string& function) {
  std::string body = section(script, "^" + function + R"(\(\) \{$)", "^\\}$");
  Words offered;
  for (const std::string& list : matches(body, R"(_corvane_words '([^']*)')"))
    for (const std::string& word : optionwords(list)) offered.insert(word);
  return offered;
}

std::string helpof(const std::string& program) {
  testing::RunResult result = runprogram(program, {"--help"});
  EXPECT_EQ(result.status, 0) << program;
  return result.out;
}

Words keywords() {
  Words table;
  for (const Command& command : commandtable()) table.insert(std::string(command.keyword));
  return table;
}

TEST(Documented, KeywordsAreTheCommandTables) {
  Words table = keywords();
  EXPECT_EQ(matches(sourcefile("man/corvane-script.5"), R"(^\.It Ic ([a-z]+))"), table)
      << "corvane-script(5)";
  std::string readmescript = section(sourcefile("README.md"), "^## The script$", "^## ");
  EXPECT_EQ(matches(readmescript, R"(^\| `([a-z]+)[ `])"), table) << "README's command table";
  std::string help = helpof(CORVANE_EXE);
  for (const std::string& keyword : table)
    EXPECT_TRUE(std::regex_search(help, std::regex("\\b" + keyword + "\\b"))) << keyword;
}

TEST(Documented, MessagesAreTheMessageTables) {
  Words table;
  for (const Message& message : messages()) table.insert(message.text);
  std::string diagnostics = section(sourcefile("man/corvane.1"), "^\\.Sh DIAGNOSTICS$", "^\\.Sh ");
  EXPECT_EQ(matches(diagnostics, R"(^\.It (.+)$)"), table) << "corvane(1) DIAGNOSTICS";
}

// The names of corvane's warnings: corvane(1)'s table of them and the
// completion of --tolerate hold every name of the table, and no other.
TEST(Documented, WarningNamesAreTheTable) {
  Words table;
  for (const WarningNameRow& row : warningnames()) table.insert(std::string(row.name));
  std::string warnings = section(sourcefile("man/corvane.1"), "^\\.Sh WARNINGS$", "^\\.Sh ");
  EXPECT_EQ(matches(warnings, R"(^\.It Li ([a-z0-9-]+) Ta )"), table) << "corvane(1) WARNINGS";
  std::string list = section(sourcefile("completion/corvane"), "^_corvane_warningnames=\"", "\"");
  std::istringstream words(list.substr(0, list.find('"')));
  Words completed;
  for (std::string word; words >> word;) completed.insert(word);
  EXPECT_EQ(completed, table) << "the completion's _corvane_warningnames";
}

// Each program's options as its --help lists them, against its manual page,
// the completion and the README's passage on it.
TEST(Documented, OptionsAreThoseOfEachProgramsHelp) {
  struct Program {
    std::string path;
    std::string page;
    std::string completion;
    std::string readmesection;
  } programs[] = {
      {CORVANE_EXE, "man/corvane.1", "_corvane", "^## Running Corvane$"},
      {CORVANE_USERS_EXE, "man/corvane-users.1", "_corvane_users", "^## corvane-users"},
      {CORVANE_VIEW_EXE, "man/corvane-view.1", "_corvane_view", "^## corvane-view"},
  };
  std::string completion = sourcefile("completion/corvane");
  std::string readme = sourcefile("README.md");
  for (const Program& program : programs) {
    Words help = optionwords(helpof(program.path));
    ASSERT_FALSE(help.empty()) << program.path;
    EXPECT_EQ(manflags(sourcefile(program.page)), help) << program.page;
    EXPECT_EQ(completionoptions(completion, program.completion), help) << program.completion;
    // The README's code spans and command lines that start with an option.
    std::string passage = section(readme, program.readmesection, "^## ");
    Words inreadme = matches(passage, R"(`(--?[A-Za-z][A-Za-z0-9-]*)[ `=])");
    for (const std::string& word : inreadme) EXPECT_TRUE(help.count(word)) << "README: " << word;
  }
}

// The lines of a text, without their line feeds.
std::vector<std::string> textlines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// The usage lines of corvane-users' and corvane-view's --help name each
// option of their option list, by its long or its short form.
TEST(Documented, UsageLinesNameEveryOption) {
  for (const char* program : {CORVANE_USERS_EXE, CORVANE_VIEW_EXE}) {
    SCOPED_TRACE(program);
    std::string help = helpof(program);
    std::string usage;
    for (const std::string& line : textlines(help)) {
      if (!line.starts_with("Usage: ") && !(line.starts_with(" ") && !usage.empty())) break;
      usage += line + "\n";
    }
    Words named = optionwords(usage);
    std::regex option(R"(^  +(?:(-[A-Za-z]), )?(--[a-z0-9-]+))", std::regex::multiline);
    int listed = 0;
    for (std::sregex_iterator it(help.begin(), help.end(), option), end; it != end; ++it) {
      ++listed;
      std::string shortform = (*it)[1].str(), longform = (*it)[2].str();
      EXPECT_TRUE(named.count(longform) || (!shortform.empty() && named.count(shortform)))
          << longform << " is not in the usage lines:\n"
          << usage;
    }
    EXPECT_GT(listed, 3);
  }
}

// The exit statuses that each program's --help lists are those of its manual
// page's EXIT STATUS and of the README; corvane's also those of the package's
// README.
TEST(Documented, ExitStatusesAreListedAlike) {
  struct Program {
    std::string path;
    std::string page;
    std::string readmesection;
  } programs[] = {
      {CORVANE_EXE, "man/corvane.1", "^## The console, the exit status and errors$"},
      {CORVANE_USERS_EXE, "man/corvane-users.1", "^## corvane-users"},
      {CORVANE_VIEW_EXE, "man/corvane-view.1", "^## corvane-view"},
  };
  std::string readme = sourcefile("README.md");
  for (const Program& program : programs) {
    SCOPED_TRACE(program.path);
    Words help = matches(section(helpof(program.path), "^Exit status:", "^$"), R"(\b(\d+)\b)");
    EXPECT_FALSE(help.empty());
    std::string page = section(sourcefile(program.page), "^\\.Sh EXIT STATUS$", "^\\.Sh ");
    EXPECT_EQ(matches(page, R"(^\.It (\d+)$)"), help) << program.page;
    std::string passage = section(readme, program.readmesection, "^## ");
    Words inreadme = matches(passage, R"(^\| (\d+) \|)");
    inreadme.merge(matches(section(passage, "^Exit status: ", "^$"), R"(\b(\d+)\b)"));
    EXPECT_EQ(inreadme, help) << "README";
    if (program.path != CORVANE_EXE) continue;
    std::string package =
        section(sourcefile("packaging/README.in"), "^Exit status$", "^Also here$");
    EXPECT_EQ(matches(package, R"((?:^|; )(\d+) )"), help) << "packaging/README.in";
  }
}

TEST(Documented, VersionAndHelpNameTheLicenceAndTheContact) {
  std::vector<std::string> licence = textlines(sourcefile("LICENSE"));
  ASSERT_GE(licence.size(), 3u);
  ASSERT_EQ(licence[0], "MIT License");
  std::smatch contact;
  std::string copyright = sourcefile("packaging/copyright");
  ASSERT_TRUE(
      std::regex_search(copyright, contact, std::regex("\nUpstream-Contact: [^<]*<([^>]+)>")));
  for (const char* program : {CORVANE_EXE, CORVANE_USERS_EXE, CORVANE_VIEW_EXE}) {
    SCOPED_TRACE(program);
    testing::RunResult version = runprogram(program, {"--version"});
    std::vector<std::string> lines = textlines(version.out);
    ASSERT_EQ(lines.size(), 3u) << version.out;
    EXPECT_EQ(lines[1], licence[2]);
    EXPECT_TRUE(lines[2].starts_with("License: MIT ")) << lines[2];
    std::string help = helpof(program);
    std::string closing = "\n\nReport bugs to: " + contact[1].str() + "\n";
    EXPECT_TRUE(help.ends_with(closing))
        << help.substr(help.size() - std::min<size_t>(200, help.size()));
  }
}

}  // namespace
}  // namespace corvane
