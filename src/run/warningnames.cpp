// The table of warning names.
#include "run/warningnames.h"

namespace corvane {

namespace {

using enum WarningName;

// Ties each warning kind to its printed name and its meaning; the lookups below scan this one
// table from the top. Rows are found by their kind, not by position, so their order matters only
// to listings. A new kind needs a row here as well as its enumerator, as nothing at compile time
// asks for one.
constexpr WarningNameRow kNames[] = {
    {byteordermark, "bom", "the script starts with a UTF-8 byte-order mark"},
    {lineends, "lf-ends", "the script or a text read has lines that end in LF without CR"},
    {bbspath, "bbspath", "the data directory does not end in \\, / or :"},
    {typedapart, "typed-apart", "a skipped line is a keyword typed apart"},
    {notablank, "not-a-blank", "a keyword is followed by a tab or another blank look-alike"},
    {attached, "attached", "a keyword has punctuation or a digit attached"},
    {didyoumean, "did-you-mean", "a skipped line's first word is near a keyword"},
    {skippedfile, "skipped-file", "a skipped line names a file that exists"},
    {nonumber, "no-number", "a numeric argument holds no number and reads as 0"},
    {afternumber, "after-number", "something after a number is ignored"},
    {nolistnumber, "no-list-number", "multimail has no list number (the list is mm1.0)"},
    {noaddress, "no-address", "multimail has no address"},
    {utf8, "utf8", "a text the page shows is written in UTF-8, not code page 437"},
    {casetwin, "case-twin", "a name used has a twin spelt in another case beside it"},
    {emptytwin, "empty-twin", "the file used is empty, its twin in another case is not"},
    {nouserfile, "no-user-file", "the user file is missing and is created empty"},
    {emptyuserfile, "empty-user-file",
     "the user file is empty, shorter than a record or without a user"},
    {notauserfile, "not-a-user-file", "the user file is plainly a text file"},
    {partrecord, "part-record", "the user file ends in a part of a record"},
    {hardlinks, "hard-links", "under --atomic, a file replaced has other names"},
    {device, "device", "the check cannot foretell what a device gives or takes"},
    {otherboard, "other-board", "the user file is another board family's"},
    {notkept, "not-kept", "a command needs a field the board family does not keep"},
};

}  // namespace

// The span views static storage, so it stays valid for the whole run.
std::span<const WarningNameRow> warningnames() { return kNames; }

std::string_view nameof(WarningName kind) {
  for (const WarningNameRow& row : kNames)
    if (row.kind == kind) return row.name;
  // Reached only by a kind without a row; its warnings would then begin with "[] ".
  return "";
}

// The match is exact, case included: "bom" finds the first row, "BOM" gives nullptr. The row
// belongs to the table and is not to be freed.
const WarningNameRow* findwarningname(std::string_view name) {
  for (const WarningNameRow& row : kNames)
    if (row.name == name) return &row;
  return nullptr;
}

std::string namedwarning(std::string_view name, std::string_view text) {
  return "[" + std::string(name) + "] " + std::string(text);
}

std::string listedwarningnames() {
  std::string text;
  // The text is empty only at the first row, so the list starts "bom, lf-ends" with no leading
  // comma. Without the parentheses the + would join the second branch alone, and the first name
  // would be lost.
  for (const WarningNameRow& row : kNames)
    text += (text.empty() ? "" : ", ") + std::string(row.name);
  return text;
}

}  // namespace corvane
