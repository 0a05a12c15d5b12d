// Writing and reading the note of the family a table was dumped from.
#include "familynote.h"

namespace corvane::usertable {

namespace {

constexpr std::string_view kNoteStart = "# A ";
constexpr std::string_view kNoteEnd = " board's user file, read as the fields above;";

}  // namespace

std::string familynote(std::string_view family) {
  return std::string(kNoteStart) + std::string(family) + std::string(kNoteEnd);
}

// The result is a view into the comment's own bytes, so it lives no longer than they do.
std::string_view notedfamily(std::string_view comment) {
  if (!comment.starts_with(kNoteStart)) return "";
  // Looked for anywhere after the start, because dump puts more text behind the semicolon. For a
  // wwiv note it is found at 8, which leaves the 4 bytes from 4.
  const size_t end = comment.find(kNoteEnd);
  if (end == std::string_view::npos) return "";
  return comment.substr(kNoteStart.size(), end - kNoteStart.size());
}

std::string familyfiletext(const Family* board) {
  if (board == nullptr) return "VBBS's userfile.dat";
  return "a " + std::string(board->name) + " board's " + std::string(board->filename);
}

}  // namespace corvane::usertable
