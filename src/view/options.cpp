// Reading the command line of corvane-view: its options as a table, read by
// the programs' shared parser, and the rules of which options go together,
// as a table too.
#include "view/options.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

#include "cli/optionparser.h"
#include "cli/programs.h"
#include "cli/quoting.h"
#include "page/colourcodes.h"
#include "run/boardchoice.h"

namespace corvane::view {

namespace {

// Each enumerator ties three places together: its row in kOptions, the key that the parser hands
// back for that row, and its case in applyoption. A new option needs all three, and a row in
// kFormRules or kFormExclusions as well if only some forms can take it.
enum class ViewOption {
  html,
  plain,
  ansiart,
  picture,
  title,
  author,
  group,
  nosauce,
  fontwidth,
  palette,
  codes,
  output,
  help,
  version
};

// The rows hold plain int keys, and a scoped enum does not turn into an int by itself; applyoption
// casts the key back.
constexpr int key(ViewOption option) { return static_cast<int>(option); }

// Both parseoptions and helptext read this table, so a row's wording is also what --help prints. A
// '\0' stands where an option has no one-letter spelling, and an empty string where it takes no
// value.
constexpr OptionRow kOptions[] = {
    {key(ViewOption::plain), '\0', "plain", "", "the glyphs alone, colour codes left out"},
    {key(ViewOption::html), '\0', "html", "", "a standalone web page"},
    {key(ViewOption::ansiart), '\0', "ans", "",
     "ANSI art (.ANS): the code-page-437 bytes with SGR colours,\n"
     "and a SAUCE record at the end"},
    {key(ViewOption::picture), '\0', "png", "",
     "a PNG picture in the IBM VGA font, 80 columns, drawn by\nlibansilove"},
    {key(ViewOption::title), '\0', "title", "TEXT",
     "the web page's or the SAUCE record's title (default: the\n"
     "bulletin's file name)"},
    {key(ViewOption::author), '\0', "author", "TEXT", "the SAUCE record's author"},
    {key(ViewOption::group), '\0', "group", "TEXT", "the SAUCE record's group"},
    {key(ViewOption::nosauce), '\0', "no-sauce", "", "ANSI art without the SAUCE record"},
    {key(ViewOption::fontwidth), '\0', "font-width", "8|9",
     "glyphs 8 (the default) or 9 pixels wide: the picture's,\n"
     "or the letter spacing that the SAUCE record asks for"},
    {key(ViewOption::palette), '\0', "palette", "FILE",
     "colours from FILE, one CODE=COLOUR a line; COLOUR is a PC colour\n"
     "number 0-15, a name such as lightred, or #rrggbb"},
    {key(ViewOption::codes), '\0', "codes", "SET",
     "the bulletin's colour codes: vbbs, ansi, ctrl-a\n"
     "(Synchronet), pipe (Mystic, Renegade), heart (WWIV) or\n"
     "avatar (RemoteAccess, ProBoard); by default the own set\n"
     "of the family CORVANE_BOARD names, else vbbs"},
    {key(ViewOption::output), 'o', "output", "FILE", "write to FILE instead of standard output"},
    {key(ViewOption::help), 'h', "help", "", "show this help"},
    {key(ViewOption::version), 'V', "version", "", "show the version"},
};

// Each form and the option that asks for it.
struct FormOption {
  OutputForm form;
  // Null for the terminal form, which no option asks for.
  const char* spelled;
};

constexpr FormOption kForms[] = {
    {OutputForm::plain, "--plain"}, {OutputForm::html, "--html"},    {OutputForm::ansiart, "--ans"},
    {OutputForm::picture, "--png"}, {OutputForm::terminal, nullptr},
};

// Gives null for the terminal form, and adding a null pointer to a string is undefined. The
// callers keep clear of that: they pass only forms that an option has set or that the rule tables
// name.
const char* formspelling(OutputForm form) {
  for (const FormOption& entry : kForms)
    if (entry.form == form) return entry.spelled;
  return nullptr;
}

// The options that only some forms have: each given one must come with one
// of its forms, and those that fill the SAUCE record cannot come with
// --no-sauce.
struct FormRule {
  ViewOption option;
  const char* spelled;
  std::initializer_list<OutputForm> forms;
  // An option can fill the record and still serve another form, as --title does for a web page, so
  // checkrule looks at this only when the form is ANSI art.
  bool fillssauce;
};

const FormRule kFormRules[] = {
    {ViewOption::title, "--title", {OutputForm::html, OutputForm::ansiart}, true},
    {ViewOption::author, "--author", {OutputForm::ansiart}, true},
    {ViewOption::group, "--group", {OutputForm::ansiart}, true},
    {ViewOption::nosauce, "--no-sauce", {OutputForm::ansiart}, false},
    {ViewOption::fontwidth, "--font-width", {OutputForm::ansiart, OutputForm::picture}, true},
};

// Options that one form has no use for.
struct FormExclusion {
  ViewOption option;
  const char* spelled;
  OutputForm form;
};

constexpr FormExclusion kFormExclusions[] = {
    {ViewOption::palette, "--palette", OutputForm::plain},
};

// What was given: the options by their rows, and the form asked for.
struct Given {
  ViewOptions options;
  // An option given twice is in here twice, which does no harm: only membership is ever asked.
  std::vector<ViewOption> seen;
  bool formgiven = false;
  // A view that owns nothing; it stays empty when --codes was given or no board was named.
  std::string_view boardvariable;  // the family CORVANE_BOARD named, when it chose the codes
};

void setform(Given& given, OutputForm form) {
  // The same form twice passes; --html after --ans is refused as "--ans and --html cannot be used
  // together". Without formgiven, the first form option would clash with the default terminal
  // form, which has no spelling to print.
  if (given.formgiven && given.options.form != form)
    throw usageerror(std::string(formspelling(given.options.form)) + " and " + formspelling(form) +
                     " cannot be used together");
  given.options.form = form;
  given.formgiven = true;
}

int fontwidthof(const std::string& value) {
  // The whole text is compared, so "08" or "9 " is refused; for "9" the digit's distance from '0'
  // gives the number 9.
  if (value == "8" || value == "9") return value[0] - '0';
  throw usageerror("--font-width must be 8 or 9, not " + quoted(value));
}

CodeSet codesetof(const GivenOption& option) {
  std::optional<CodeSet> set = codesetnamed(option.value);
  if (!set)
    throw usageerror(option.spelled + " must be " + codesetlist() + ", not " +
                     quoted(option.value));
  return *set;
}

void applyoption(Given& given, const GivenOption& option) {
  ViewOptions& options = given.options;
  auto which = static_cast<ViewOption>(option.key);
  // The values alone cannot show that an option was given: --font-width=8 leaves the width at its
  // default, yet with --html it must still be refused. The checks therefore ask this list.
  given.seen.push_back(which);
  switch (which) {
    case ViewOption::html: setform(given, OutputForm::html); break;
    case ViewOption::plain: setform(given, OutputForm::plain); break;
    case ViewOption::ansiart: setform(given, OutputForm::ansiart); break;
    case ViewOption::picture: setform(given, OutputForm::picture); break;
    case ViewOption::title: options.title = option.value; break;
    case ViewOption::author: options.author = option.value; break;
    case ViewOption::group: options.group = option.value; break;
    case ViewOption::nosauce: options.sauce = false; break;
    case ViewOption::fontwidth: options.fontwidth = fontwidthof(option.value); break;
    case ViewOption::palette: options.palette = option.value; break;
    case ViewOption::codes: options.codes = codesetof(option); break;
    case ViewOption::output: options.output = option.value; break;
    // Only noted here, so the rest of the options are still applied: --help beside --font-width=7
    // ends in the usage error, in either order.
    case ViewOption::help: options.help = true; break;
    case ViewOption::version: options.version = true; break;
  }
}

// "--html or --ans".
std::string formlist(const FormRule& rule) {
  std::string list;
  for (OutputForm form : rule.forms) {
    // The separator goes before every form but the first: for --title the list grows from "--html"
    // to "--html or --ans".
    list += list.empty() ? "" : " or ";
    list += formspelling(form);
  }
  return list;
}

bool seen(const Given& given, ViewOption option) {
  return std::find(given.seen.begin(), given.seen.end(), option) != given.seen.end();
}

void checkrule(const Given& given, const FormRule& rule) {
  if (!seen(given, rule.option)) return;
  OutputForm form = given.options.form;
  // With no form option the form is terminal, which no rule lists, so --title alone fails with
  // "--title needs --html or --ans".
  if (std::find(rule.forms.begin(), rule.forms.end(), form) == rule.forms.end())
    throw usageerror(std::string(rule.spelled) + " needs " + formlist(rule));
  if (rule.fillssauce && form == OutputForm::ansiart && !given.options.sauce)
    throw usageerror(std::string(rule.spelled) + " and --no-sauce cannot be used together");
}

void checkexclusion(const Given& given, const FormExclusion& exclusion) {
  if (seen(given, exclusion.option) && given.options.form == exclusion.form)
    throw usageerror(std::string(exclusion.spelled) + " and " + formspelling(exclusion.form) +
                     " cannot be used together");
}

// A palette file gives colours to VBBS's code characters; the other sets'
// codes name their colours themselves.
void checkpalettecodes(const Given& given) {
  // Relies on choosedefaultcodes having run, since the set may come from the board's family and
  // not from --codes.
  if (!seen(given, ViewOption::palette) || given.options.codes == CodeSet::vbbs) return;
  const std::string set(codesetname(given.options.codes));
  if (seen(given, ViewOption::codes))
    throw usageerror("--palette sets the colours of VBBS's codes; it cannot be used with --codes=" +
                     set);
  // Without --codes, a set other than vbbs can only have come from choosedefaultcodes, so
  // boardvariable is filled by now.
  throw usageerror("--palette sets the colours of VBBS's codes; it cannot be used with the " + set +
                   " codes that " + kBoardVariable + "=" + std::string(given.boardvariable) +
                   " gives (--codes=vbbs reads VBBS's)");
}

// Without --codes, the board family that CORVANE_BOARD names gives its own
// set, the one corvane writes that board's page in. A name that is no
// family is the usage error corvane makes of it.
void choosedefaultcodes(host::Surroundings& surroundings, Given& given) {
  // An explicit --codes wins before CORVANE_BOARD is looked at, so a bad name there does not
  // matter then.
  if (seen(given, ViewOption::codes)) return;
  const Family* board = boardchoice("", surroundings);
  if (board == nullptr) return;
  // A family without a set of its own counts as vbbs, which leaves --palette usable.
  given.options.codes = familycodes(board->name).value_or(CodeSet::vbbs);
  given.boardvariable = board->name;
}

}  // namespace

ViewOptions parseoptions(host::Surroundings& surroundings, const std::vector<std::string>& args) {
  ParsedArguments parsed = parsearguments(kOptions, args, OperandOrder::mixed);
  Given given;
  for (const GivenOption& option : parsed.options) applyoption(given, option);
  // Leaves before the board variable, the rules and the operands are looked at, so help and
  // version need no bulletin; the bulletin field is then still empty.
  if (given.options.help || given.options.version) return given.options;
  choosedefaultcodes(surroundings, given);
  // The rules wait until every option is applied, so that --title X --html and --html --title X
  // are judged alike.
  for (const FormRule& rule : kFormRules) checkrule(given, rule);
  for (const FormExclusion& exclusion : kFormExclusions) checkexclusion(given, exclusion);
  checkpalettecodes(given);
  if (parsed.operands.size() > 1) throw usageerror("only one bulletin can be shown at a time");
  // An empty operand counts as none, while "-" passes and is kept as it is.
  if (parsed.operands.empty() || parsed.operands[0].empty())
    throw usageerror("no bulletin named (give a file, or - for standard input)");
  given.options.bulletin = parsed.operands[0];
  return given.options;
}

std::string titleof(const ViewOptions& options) {
  // An empty --title is the same as none.
  if (!options.title.empty()) return options.title;
  if (options.bulletin == "-") return "Bulletin";
  size_t slash = options.bulletin.find_last_of('/');
  // For "art/news.txt" the slash is at 3 and the title is "news.txt"; a name without a slash is
  // used whole.
  return slash == std::string::npos ? options.bulletin : options.bulletin.substr(slash + 1);
}

bool tostandardoutput(const ViewOptions& options) {
  return options.output.empty() || options.output == "-";
}

std::string helptext() {
  // The usage lines are written by hand, while the option list below them comes from kOptions; a
  // changed option may need both.
  return "Usage: corvane-view [--plain | --html [--title TEXT]] [--codes SET | --palette FILE]\n"
         "                    [-o FILE] BULLETIN\n"
         "       corvane-view --ans [--title TEXT] [--author TEXT] [--group TEXT]\n"
         "                    [--font-width 8|9] [--no-sauce] [--codes SET | --palette FILE]\n"
         "                    [-o FILE] BULLETIN\n"
         "       corvane-view --png [--font-width 8|9] [--codes SET | --palette FILE]\n"
         "                    -o FILE BULLETIN\n"
         "       corvane-view --help | --version\n"
         "Shows a Corvane bulletin as a caller sees it: code-page-437 glyphs in\n"
         "UTF-8, each colour code as its colour. BULLETIN - reads standard input.\n"
         "Without --plain, --html, --ans or --png, the output is for a terminal:\n"
         "glyphs and SGR colour sequences. --ans and --png make the bulletin into\n"
         "ANSI art and a picture, to share beyond the board. A bulletin that\n"
         "corvane wrote with --codes=SET is read with the same --codes=SET; with\n"
         "CORVANE_BOARD set, as for corvane, the family's own set is the default.\n"
         "\n" +
         optionhelptext(kOptions) +
         "\n"
         "Exit status: 0 done, 1 a file could not be read or written, 2 a bad command line.\n" +
         bugreporttext();
}

// The qualified name is needed: this function hides the one of the same name in the enclosing
// namespace from ordinary lookup.
std::string versiontext() { return corvane::versiontext(kCorvaneView); }

}  // namespace corvane::view
