// The whole-run target's input: one fuzz input split into the files of a
// small board at the separator line "#--#": the script, the user file, a
// listing, a text file and a stale scratch file, each present only when its
// part is.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvane::fuzz {

constexpr std::string_view kPartSeparator = "\n#--#\n";

struct BoardInput {
  std::string script;                  // corvane.dat
  std::optional<std::string> userfile;  // userfile.dat
  std::optional<std::string> listing;   // list.txt
  std::optional<std::string> text;      // text.txt
  std::optional<std::string> scratch;   // bbsdata.tmp, left by an earlier run
};

BoardInput splitboardinput(std::string_view input);

// Writes the board into the directory, with a directory sub\ and an old
// bulletin old.bul beside it.
void writeboard(const BoardInput& board, const std::string& directory);

}  // namespace corvane::fuzz
