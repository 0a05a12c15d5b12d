// Splitting the whole-run input and writing the board it describes.
#include "boardinput.h"

#include <vector>

#include "sandbox.h"

namespace corvane::fuzz {

namespace {

constexpr size_t kParts = 5;

// Returns one to five pieces: even empty input gives one empty piece, so the caller can take
// found[0] unchecked. The line feed before "#--#" belongs to the separator and is dropped from the
// piece.
std::vector<std::string> parts(std::string_view input) {
  std::vector<std::string> found;
  // Stops at four pieces, since the rest is added after the loop; a fifth separator therefore
  // stays as plain bytes in the last piece.
  while (found.size() + 1 < kParts) {
    size_t separator = input.find(kPartSeparator);
    if (separator == std::string_view::npos) break;
    found.emplace_back(input.substr(0, separator));
    input.remove_prefix(separator + kPartSeparator.size());
  }
  found.emplace_back(input);
  return found;
}

// An empty part still writes an empty file; only an absent one writes none.
void writepart(const std::optional<std::string>& part, const std::string& path) {
  if (part) writefile(path, *part);
}

}  // namespace

BoardInput splitboardinput(std::string_view input) {
  std::vector<std::string> found = parts(input);
  BoardInput board;
  board.script = found[0];
  // For "a\n#--#\n\n#--#\nb" the user file is present but empty, the listing is "b", and text and
  // scratch stay unset.
  if (found.size() > 1) board.userfile = found[1];
  if (found.size() > 2) board.listing = found[2];
  if (found.size() > 3) board.text = found[3];
  if (found.size() > 4) board.scratch = found[4];
  return board;
}

void writeboard(const BoardInput& board, const std::string& directory) {
  writefile(directory + "/corvane.dat", board.script);
  writepart(board.userfile, directory + "/userfile.dat");
  writepart(board.listing, directory + "/list.txt");
  writepart(board.text, directory + "/text.txt");
  writepart(board.scratch, directory + "/bbsdata.tmp");
  makedirectory(directory + "/sub");
  writefile(directory + "/old.bul", "an old bulletin\r\n");
}

}  // namespace corvane::fuzz
