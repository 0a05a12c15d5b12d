// The command line's detectors. A line is looked at through the run's own
// splitter, command table and number reading, so a warning speaks of the
// line exactly as the run takes it.
#include "run/commandwarnings.h"

#include <algorithm>
#include <optional>

#include "cli/quoting.h"
#include "io/trim.h"
#include "page/numtext.h"
#include "page/numvalue.h"
#include "page/storesingle.h"
#include "run/commandtable.h"
#include "run/runcommand.h"
#include "users/maillist.h"

namespace corvane {

namespace {

// The first bytes of a line that is plainly a note to the reader.
constexpr std::string_view kCommentStarts = ";#'*/-:[";
// A word this short is no typing of a keyword, and a guess further away
// than this is no guess; a whole first word one character away from a
// keyword is always a guess.
constexpr size_t kShortestGuess = 4;
constexpr size_t kFarthestGuess = 2;
constexpr size_t kNearMiss = 1;

constexpr std::string_view kSkipped = "the line is no command and is skipped";

// Bytes that look like a blank after a keyword but do not end it.
struct LookalikeBlank {
  std::string_view bytes;
  std::string_view name;
};

constexpr LookalikeBlank kLookalikeBlanks[] = {
    {"\t", "a tab"},
    {"\v", "a vertical tab"},
    {"\f", "a form feed"},
    {"\xC2\xA0", "a no-break space (UTF-8 C2 A0)"},
    {"\xA0", "a no-break space (byte A0 hex)"},
    {"\xFF", "a no-break space (byte FF hex)"},
};

// Letters typed where a digit was meant, as the first byte after a number.
struct DigitLookalike {
  char letter;
  std::string_view words;
};

constexpr DigitLookalike kDigitLookalikes[] = {
    {'o', "the letter O for a zero?"},
    {'l', "the letter l for a one?"},
    {'i', "the letter I for a one?"},
};

bool isletter(char c) { return c >= 'a' && c <= 'z'; }

// The characters of a text for comparing spellings: a UTF-8 sequence
// counts as one (a lead byte and the continuation bytes after it), any
// other byte as one.
std::vector<std::string_view> characters(std::string_view text) {
  std::vector<std::string_view> units;
  for (size_t at = 0; at < text.size();) {
    size_t length = 1;
    if (static_cast<unsigned char>(text[at]) >= 0xC0)
      while (at + length < text.size() &&
             (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80)
        ++length;
    units.push_back(text.substr(at, length));
    at += length;
  }
  return units;
}

// Insertions, deletions, substitutions and swaps of two neighbours, one
// each (the optimal string alignment distance), counted in characters.
size_t editdistance(const std::vector<std::string_view>& a, std::string_view keyword) {
  const std::vector<std::string_view> b = characters(keyword);
  const size_t columns = b.size() + 1;
  std::vector<size_t> d((a.size() + 1) * columns);
  auto at = [&](size_t i, size_t j) -> size_t& { return d[i * columns + j]; };
  for (size_t i = 0; i <= a.size(); ++i) at(i, 0) = i;
  for (size_t j = 0; j <= b.size(); ++j) at(0, j) = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      at(i, j) = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + 1);
    }
  }
  return at(a.size(), b.size());
}

// The keyword nearest the word, if it lies within `farthest`. A keyword
// whose length differs by more than that cannot, and is passed over.
const Command* nearestcommand(std::string_view word, size_t farthest) {
  const std::vector<std::string_view> units = characters(word);
  const Command* nearest = nullptr;
  size_t best = farthest + 1;
  for (const Command& command : commandtable()) {
    size_t length = command.keyword.size();
    if (units.size() > length + farthest || length > units.size() + farthest) continue;
    size_t distance = editdistance(units, command.keyword);
    if (distance < best) {
      best = distance;
      nearest = &command;
    }
  }
  return nearest;
}

// The keyword the first word is probably a typing of, or nullptr: its
// letters within two of a keyword, or the whole word within one.
const Command* guessedcommand(std::string_view keyword, std::string_view letters) {
  if (letters.size() >= kShortestGuess)
    if (const Command* command = nearestcommand(letters, kFarthestGuess)) return command;
  return nearestcommand(keyword, kNearMiss);
}

const LookalikeBlank* lookalikeblankat(std::string_view text) {
  for (const LookalikeBlank& blank : kLookalikeBlanks)
    if (text.starts_with(blank.bytes)) return &blank;
  return nullptr;
}

// A note to the reader: it starts with a comment mark, or its first word
// holds no letter at all.
bool plaincomment(std::string_view line, std::string_view keyword) {
  if (kCommentStarts.find(line[0]) != std::string_view::npos) return true;
  return std::none_of(keyword.begin(), keyword.end(), isletter);
}

Warning didyoumean(std::string_view written, const Command& command) {
  return {WarningName::didyoumean, cutquoted(written) +
                                       " is no keyword and the line is skipped; did you mean " +
                                       quoted(command.keyword) + "?"};
}

// The first two words as typed, and run together.
struct TwoWords {
  std::string written, joined;
};

TwoWords firsttwowords(const CommandLine& split) {
  std::string_view second = std::string_view(split.argument).substr(0, split.argument.find(' '));
  if (second.empty()) return {};
  return {split.keyword + " " + std::string(second), split.keyword + std::string(second)};
}

// Why a line whose keyword is in no row of the table may have been meant as
// a command, or "" when it looks like none: a keyword typed apart ("total
// min", "bday today 1"), a keyword with something other than a blank after
// it, a near spelling of one in its first word or in its first two words
// run together.
std::optional<Warning> skippedlinewarning(std::string_view line, const CommandLine& split) {
  const std::string& keyword = split.keyword;
  if (keyword.empty() || plaincomment(line, keyword)) return {};
  const TwoWords two = firsttwowords(split);
  if (const Command* command = findcommand(two.joined, commandtable()))
    return Warning{WarningName::typedapart, cutquoted(two.written) + " is " +
                                                quoted(command->keyword) +
                                                " typed apart: " + std::string(kSkipped)};
  size_t letters = 0;
  while (letters < keyword.size() && isletter(keyword[letters])) ++letters;
  std::string_view word = std::string_view(keyword).substr(0, letters);
  std::string_view rest = std::string_view(keyword).substr(letters);
  if (const Command* command = findcommand(word, commandtable())) {
    if (const LookalikeBlank* blank = lookalikeblankat(rest))
      return Warning{WarningName::notablank, quoted(command->keyword) + " is followed by " +
                                                 std::string(blank->name) +
                                                 ", not a blank: " + std::string(kSkipped)};
    return Warning{WarningName::attached, cutquoted(keyword) + " is " + quoted(command->keyword) +
                                              " with " + quoted(rest.substr(0, 1)) +
                                              " attached: " + std::string(kSkipped)};
  }
  if (const Command* command = guessedcommand(keyword, word)) return didyoumean(keyword, *command);
  if (two.joined.empty()) return {};
  if (const Command* command = nearestcommand(two.joined, kNearMiss))
    return didyoumean(two.written, *command);
  return {};
}

// The value a number's text reads as, as the page shows it; "" when the
// reading stops the run (the run's own report tells that).
std::string readas(std::string_view text) {
  try {
    return std::string(trimblanks(numtext(storesingle(numvalue(text)))));
  } catch (const FatalError&) {
    return "";
  }
}

// What is wrong with a number's text, said of `what` ("the argument of
// secsub"): no digits at all, or something after the number.
std::optional<Warning> numbertextwarning(std::string_view what, std::string_view text,
                                         std::string_view fallsto) {
  std::string_view written = trimblanks(text);
  if (!holdsnumber(text))
    return Warning{WarningName::nonumber, std::string(what) + ", " + cutquoted(written) +
                                              ", holds no number and reads as 0" +
                                              std::string(fallsto)};
  std::string_view junk = trimwhitespace(leftafternumber(text));
  std::string value = readas(text);
  if (junk.empty() || value.empty()) return {};
  Warning warning{WarningName::afternumber, std::string(what) + ", " + cutquoted(written) +
                                                ", reads as " + value + ": the " + cutquoted(junk) +
                                                " after the number is ignored"};
  for (const DigitLookalike& lookalike : kDigitLookalikes)
    if (junk[0] == lookalike.letter) warning.text += " (" + std::string(lookalike.words) + ")";
  return warning;
}

std::optional<Warning> numberwarning(const Command& command, std::string_view argument) {
  if (trimwhitespace(argument).empty()) return {};
  return numbertextwarning("the argument of " + std::string(command.keyword), argument, "");
}

// The mail list's number and address, each as the run splits them.
std::vector<Warning> maillistwarnings(std::string_view argument) {
  std::vector<Warning> warnings;
  std::string_view number = maillistnumbertext(argument);
  if (number.empty())
    warnings.push_back({WarningName::nolistnumber,
                        argument.empty()
                            ? "multimail has no list number, which reads as 0 (the mail list mm1.0)"
                            : "the argument of multimail starts with a blank, so its list number "
                              "is empty and reads as 0 (the mail list mm1.0)"});
  else if (std::optional<Warning> warning =
               numbertextwarning("the list number of multimail", number, " (the mail list mm1.0)"))
    warnings.push_back(std::move(*warning));
  if (maillistaddress(argument).empty())
    warnings.push_back(
        {WarningName::noaddress,
         "multimail has no address after its list number, so every line of the mail list reads "
         "'NUMBER@ /1 VirtualNET'"});
  return warnings;
}

}  // namespace

std::vector<Warning> commandwarnings(std::string_view line) {
  CommandLine split = splitcommand(line);
  const Command* command = findcommand(split.keyword, commandtable());
  std::optional<Warning> warning;
  if (command == nullptr) warning = skippedlinewarning(line, split);
  else if (command->files.writesmaillist) return maillistwarnings(split.argument);
  else if (command->argument == ArgumentKind::kNumber)
    warning = numberwarning(*command, split.argument);
  if (!warning) return {};
  return {std::move(*warning)};
}

bool plainnote(std::string_view line) {
  CommandLine split = splitcommand(line);
  return split.keyword.empty() || plaincomment(line, split.keyword);
}

}  // namespace corvane
