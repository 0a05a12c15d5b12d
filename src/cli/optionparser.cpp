// Reading a command line against a table of options, in the manner of GNU
// getopt_long, and the texts that go with it.
#include "cli/optionparser.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "cli/quoting.h"
#include "cli/version.h"
#include "host/wholefile.h"

namespace corvane {

namespace {

constexpr int kStandardOutput = 1;

// The row whose long name is `name`, or else the one whose long name begins
// with it (at least its shortest beginning); a beginning that more than one
// row shares is ambiguous.
const OptionRow* findlong(std::span<const OptionRow> table, std::string_view name,
                          const std::string& word) {
  if (name.empty()) return nullptr;
  std::vector<const OptionRow*> begun;
  for (const OptionRow& row : table) {
    if (row.longname == name) return &row;
    if (name.size() >= row.shortest && row.longname.starts_with(name)) begun.push_back(&row);
  }
  if (begun.size() <= 1) return begun.empty() ? nullptr : begun.front();
  std::string problem = "option " + quoted(word) + " is ambiguous; possibilities:";
  for (const OptionRow* row : begun) problem += " " + quoted("--" + std::string(row->longname));
  throw usageerror(problem);
}

const OptionRow* findshort(std::span<const OptionRow> table, char name) {
  for (const OptionRow& row : table)
    if (row.shortname != '\0' && row.shortname == name) return &row;
  return nullptr;
}

// Reads the arguments one at a time; `next` is the index of the argument
// after the one being read.
class Reader {
 public:
  Reader(std::span<const OptionRow> table, const std::vector<std::string>& args)
      : table_(table), args_(args) {}

  // The argument of a row whose value was not joined to its name: the next
  // argument, or a usage error when there is none.
  std::string nextvalue(const OptionRow& row, const std::string& missing) {
    if (next_ >= args_.size()) throw usageerror(missing);
    return checkedvalue(row, args_[next_++], missing);
  }

  // A value as given; an empty one is a missing one unless the row takes it.
  static std::string checkedvalue(const OptionRow& row, const std::string& value,
                                  const std::string& missing) {
    if (value.empty() && !row.emptyvalue) throw usageerror(missing);
    return value;
  }

  // --name, --name=VALUE or --name VALUE.
  GivenOption readlong(const std::string& word) {
    size_t equals = word.find('=');
    std::string name = word.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
    const OptionRow* row = findlong(table_, name, word);
    if (row == nullptr) throw usageerror("unrecognized option " + quoted(word));
    std::string spelled = "--" + std::string(row->longname);
    if (row->argument.empty()) {
      if (equals != std::string::npos)
        throw usageerror("option " + quoted(spelled) + " doesn't allow an argument");
      return {row->key, "", spelled};
    }
    std::string missing = "option " + quoted(spelled) + " requires an argument";
    if (equals == std::string::npos) return {row->key, nextvalue(*row, missing), spelled};
    return {row->key, checkedvalue(*row, word.substr(equals + 1), missing), spelled};
  }

  // -x, several letters without arguments together (-hV), -xVALUE or -x VALUE.
  void readshorts(const std::string& word, std::vector<GivenOption>& given) {
    for (size_t i = 1; i < word.size(); ++i) {
      const OptionRow* row = findshort(table_, word[i]);
      if (row == nullptr) throw usageerror("invalid option -- " + quoted(word.substr(i, 1)));
      std::string spelled = std::string("-") + word[i];
      if (row->argument.empty()) {
        given.push_back({row->key, "", spelled});
        continue;
      }
      std::string missing = "option requires an argument -- " + quoted(word.substr(i, 1));
      std::string value = i + 1 < word.size() ? word.substr(i + 1) : nextvalue(*row, missing);
      given.push_back({row->key, value, spelled});
      return;
    }
  }

  ParsedArguments readall(OperandOrder order) {
    ParsedArguments parsed;
    bool optionsended = false;
    while (next_ < args_.size()) {
      const std::string& word = args_[next_++];
      bool isoption = !optionsended && word.size() > 1 && word[0] == '-';
      if (!isoption) {
        parsed.operands.push_back(word);
        if (order == OperandOrder::optionsfirst) optionsended = true;
      } else if (word == "--") {
        optionsended = true;
      } else if (word.starts_with("--")) {
        parsed.options.push_back(readlong(word));
      } else {
        readshorts(word, parsed.options);
      }
    }
    return parsed;
  }

 private:
  std::span<const OptionRow> table_;
  const std::vector<std::string>& args_;
  size_t next_ = 0;
};

// "-C, --directory DIR", "    --title TEXT", "-h, --help".
std::string optionspelling(const OptionRow& row) {
  std::string text = row.shortname != '\0' ? std::string("-") + row.shortname : "  ";
  if (!row.longname.empty())
    text += (row.shortname != '\0' ? ", --" : "  --") + std::string(row.longname);
  if (!row.argument.empty()) text += " " + std::string(row.argument);
  return text;
}

}  // namespace

ParsedArguments parsearguments(std::span<const OptionRow> table,
                               const std::vector<std::string>& args, OperandOrder order) {
  return Reader(table, args).readall(order);
}

std::string usageerrortext(std::string_view program, std::string_view problem) {
  std::string name(program);
  return name + ": " + std::string(problem) + "\nTry '" + name + " --help' for more information.\n";
}

std::string optionhelptext(std::span<const OptionRow> table) {
  size_t width = 0;
  for (const OptionRow& row : table) width = std::max(width, optionspelling(row).size());
  std::string text;
  for (const OptionRow& row : table) {
    std::string spelling = optionspelling(row);
    text += "  " + spelling + std::string(width - spelling.size() + 2, ' ');
    for (char c : row.help)
      text += c == '\n' ? "\n" + std::string(width + 4, ' ') : std::string(1, c);
    text += "\n";
  }
  return text;
}

std::string versiontext(std::string_view program) {
  return std::string(program) + " " + kVersionText + "\n" + kCopyrightLine + "\n" + kLicenceLine +
         "\n";
}

std::string bugreporttext() { return std::string("\nReport bugs to: ") + kBugAddress + "\n"; }

int printtostdout(std::string_view program, std::string_view text, host::Host& host) {
  int error = 0;
  host::OwnedFile output = host.files.openstandard(kStandardOutput, error);
  if (output && host::writewholefile(*output, text, error)) return kExitDone;
  reportfailure(program, std::string("standard output: ") + std::strerror(error), host.console);
  return kExitFailed;
}

void reportfailure(std::string_view program, std::string_view message, host::Console& console) {
  console.writestandarderror(std::string(program) + ": " + std::string(message) + "\n");
}

void reportusage(std::string_view program, std::string_view problem, host::Console& console) {
  console.writestandarderror(usageerrortext(program, problem));
}

}  // namespace corvane
