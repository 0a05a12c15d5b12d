// Reading the command line of corvane-view.
#include "view/options.h"

#include "driver/version.h"

#include <string_view>

namespace corvane::view {

namespace {

// The option's value: the rest of an --name=VALUE or -oVALUE word, or the
// next argument.
std::string optionvalue(const std::vector<std::string>& args, size_t& index, size_t prefix) {
  const std::string& word = args[index];
  if (word.size() > prefix) {
    size_t start = (word[prefix] == '=' && word.starts_with("--")) ? prefix + 1 : prefix;
    if (start < word.size()) return word.substr(start);
  } else if (index + 1 < args.size() && !args[index + 1].empty()) {
    return args[++index];
  }
  throw UsageError{"option " + word.substr(0, prefix) + " needs a value"};
}

bool isoption(const std::string& word, std::string_view name) {
  if (!word.starts_with(name)) return false;
  return word.size() == name.size() || word[name.size()] == '=';
}

void setform(ViewOptions& options, OutputForm form, bool& formgiven) {
  if (formgiven && options.form != form)
    throw UsageError{"--html and --plain cannot be used together"};
  options.form = form;
  formgiven = true;
}

void setbulletin(ViewOptions& options, const std::string& name) {
  if (!options.bulletin.empty()) throw UsageError{"only one bulletin can be shown at a time"};
  options.bulletin = name;
}

}  // namespace

ViewOptions parseoptions(const std::vector<std::string>& args) {
  ViewOptions options;
  bool formgiven = false;
  bool optionsended = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (optionsended || word == "-" || !word.starts_with("-")) setbulletin(options, word);
    else if (word == "--") optionsended = true;
    else if (word == "--help" || word == "-h") options.help = true;
    else if (word == "--version") options.version = true;
    else if (word == "--html") setform(options, OutputForm::html, formgiven);
    else if (word == "--plain") setform(options, OutputForm::plain, formgiven);
    else if (word.starts_with("-o")) options.output = optionvalue(args, i, 2);
    else if (isoption(word, "--output")) options.output = optionvalue(args, i, 8);
    else if (isoption(word, "--palette")) options.palette = optionvalue(args, i, 9);
    else if (isoption(word, "--title")) options.title = optionvalue(args, i, 7);
    else throw UsageError{"unknown option " + word};
  }
  if (options.help || options.version) return options;
  if (options.bulletin.empty())
    throw UsageError{"no bulletin named (give a file, or - for standard input)"};
  return options;
}

std::string helptext() {
  return "Usage: corvane-view [--html [--title TEXT] | --plain] [--palette FILE] [-o FILE] BULLETIN\n"
         "Shows a Corvane bulletin as a caller sees it: code-page-437 glyphs in\n"
         "UTF-8, each colour code as its colour. BULLETIN - reads standard input.\n"
         "\n"
         "  (default)         for a terminal: glyphs and SGR colour sequences\n"
         "  --plain           the glyphs alone, colour codes left out\n"
         "  --html            a standalone web page\n"
         "  --title TEXT      the web page's title (default: the bulletin's file name)\n"
         "  --palette FILE    colours from FILE, one CODE=COLOUR a line; COLOUR is a\n"
         "                    PC colour number 0-15, a name such as lightred, or #rrggbb\n"
         "  -o, --output FILE write to FILE instead of standard output\n"
         "  -h, --help        show this help\n"
         "      --version     show the version\n"
         "\n"
         "Exit status: 0 done, 1 a file could not be read or written, 2 a bad command line.\n";
}

std::string versiontext() { return std::string("corvane-view ") + kVersionText + "\n"; }

}  // namespace corvane::view
