// Reading the command line of corvane-view: its options as a table, read by
// the programs' shared parser.
#include "view/options.h"

#include "cli/optionparser.h"
#include "cli/programs.h"

namespace corvane::view {

namespace {

enum class ViewOption { html, plain, title, palette, output, help, version };

constexpr int key(ViewOption option) { return static_cast<int>(option); }

constexpr OptionRow kOptions[] = {
    {key(ViewOption::plain), '\0', "plain", "", "the glyphs alone, colour codes left out"},
    {key(ViewOption::html), '\0', "html", "", "a standalone web page"},
    {key(ViewOption::title), '\0', "title", "TEXT",
     "the web page's title (default: the bulletin's file name)"},
    {key(ViewOption::palette), '\0', "palette", "FILE",
     "colours from FILE, one CODE=COLOUR a line; COLOUR is a PC colour\n"
     "number 0-15, a name such as lightred, or #rrggbb"},
    {key(ViewOption::output), 'o', "output", "FILE", "write to FILE instead of standard output"},
    {key(ViewOption::help), 'h', "help", "", "show this help"},
    {key(ViewOption::version), 'V', "version", "", "show the version"},
};

void setform(ViewOptions& options, OutputForm form, bool& formgiven) {
  if (formgiven && options.form != form)
    throw usageerror("--html and --plain cannot be used together");
  options.form = form;
  formgiven = true;
}

void applyoption(ViewOptions& options, const GivenOption& given, bool& formgiven) {
  switch (static_cast<ViewOption>(given.key)) {
    case ViewOption::html: setform(options, OutputForm::html, formgiven); break;
    case ViewOption::plain: setform(options, OutputForm::plain, formgiven); break;
    case ViewOption::title: options.title = given.value; break;
    case ViewOption::palette: options.palette = given.value; break;
    case ViewOption::output: options.output = given.value; break;
    case ViewOption::help: options.help = true; break;
    case ViewOption::version: options.version = true; break;
  }
}

}  // namespace

ViewOptions parseoptions(const std::vector<std::string>& args) {
  ParsedArguments parsed = parsearguments(kOptions, args, OperandOrder::mixed);
  ViewOptions options;
  bool formgiven = false;
  for (const GivenOption& given : parsed.options) applyoption(options, given, formgiven);
  if (options.help || options.version) return options;
  if (parsed.operands.size() > 1) throw usageerror("only one bulletin can be shown at a time");
  if (parsed.operands.empty() || parsed.operands[0].empty())
    throw usageerror("no bulletin named (give a file, or - for standard input)");
  options.bulletin = parsed.operands[0];
  return options;
}

std::string helptext() {
  return "Usage: corvane-view [--html [--title TEXT] | --plain] [--palette FILE] [-o FILE] "
         "BULLETIN\n"
         "Shows a Corvane bulletin as a caller sees it: code-page-437 glyphs in\n"
         "UTF-8, each colour code as its colour. BULLETIN - reads standard input.\n"
         "Without --plain or --html, the output is for a terminal: glyphs and SGR\n"
         "colour sequences.\n"
         "\n" +
         optionhelptext(kOptions) +
         "\n"
         "Exit status: 0 done, 1 a file could not be read or written, 2 a bad command line.\n";
}

std::string versiontext() { return versionline(kCorvaneView); }

}  // namespace corvane::view
