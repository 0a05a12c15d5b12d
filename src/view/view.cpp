// The run of corvane-view, from command line to written output. The
// bulletin is painted as it is read, so memory does not grow with its size;
// the web page, whose head names the colours of the whole page, reads it
// twice, and the picture holds its art and its image.
#include "view/view.h"

#include <memory>
#include <optional>

#include "cli/optionparser.h"
#include "cli/programs.h"
#include "cli/quoting.h"
#include "host/host.h"
#include "view/artforms.h"
#include "view/bulletin.h"
#include "view/options.h"
#include "view/painting.h"
#include "view/palette.h"
#include "view/picture.h"
#include "view/render.h"
#include "view/viewfiles.h"

namespace corvane::view {

namespace {

constexpr size_t kPaletteLimit = 1024 * 1024;
constexpr int kStandardOutput = 1;

Palette loadpalette(host::FileSystem& files, const std::string& name, CodeSet codes) {
  Palette palette;
  palette.setcodes(codes);
  if (name.empty()) return palette;
  std::string text = readsmallfile(files, name, kPaletteLimit, "a palette file");
  try {
    applypalettefile(palette, text);
  } catch (const PaletteError& error) {
    throw failure(shown(name) + ":" + std::to_string(error.line) + ": " + error.message);
  }
  return palette;
}

void writetext(host::Host& host, const ViewOptions& options, InputFile& input,
               const Palette& palette) {
  OutputFile output(host, options.output);
  std::unique_ptr<FormWriter> writer;
  if (options.form == OutputForm::plain) writer = std::make_unique<PlainWriter>(output.text());
  else writer = std::make_unique<TerminalWriter>(output.text());
  paintall(input, palette, *writer, nullptr, &output);
  writer->end();
  output.close();
}

// The page's head names the colours of the whole page, so the bulletin is
// read twice: a file from its start again, other input from a copy.
void writehtml(host::Host& host, const ViewOptions& options, InputFile& input,
               const Palette& palette) {
  std::optional<Spool> copy;
  if (!input.rereadable()) copy.emplace(host.files, input.shownname());
  ColourCollector collector;
  paintall(input, palette, collector, copy ? &*copy : nullptr, nullptr);
  if (!copy) input.restart();
  PieceSource& again = copy ? static_cast<PieceSource&>(*copy) : input;
  OutputFile output(host, options.output);
  HtmlWriter writer(output.text(), collector.classes(), palette, titleof(options));
  try {
    paintall(again, palette, writer, nullptr, &output);
  } catch (const UnknownColour&) {
    throw failure(input.shownname() + ": changed while it was read");
  }
  writer.end();
  output.close();
}

// The output must never replace the bulletin it shows.
void refuseoverwrite(host::FileSystem& files, const ViewOptions& options) {
  if (options.bulletin == "-" || tostandardoutput(options)) return;
  if (samefile(files, options.bulletin, options.output))
    throw failure(shown(options.output) + ": is the bulletin itself; choose another output file");
}

// A picture is no text for a terminal; and a build may have no pictures.
void checkpicture(host::Console& console, const ViewOptions& options) {
  if (options.form != OutputForm::picture) return;
  if (tostandardoutput(options) && console.isterminal(kStandardOutput))
    throw usageerror("--png writes a picture, not text for the terminal; name its file with -o");
  if (!candrawpictures())
    throw failure(
        "this build has no PNG support (it was built without libansilove); --ans writes "
        "the ANSI art, which ansilove(1) can draw");
}

void writeform(host::Host& host, const ViewOptions& options, InputFile& input,
               const Palette& palette) {
  switch (options.form) {
    case OutputForm::html: writehtml(host, options, input, palette); break;
    case OutputForm::ansiart: writeansiart(host, options, input, palette); break;
    case OutputForm::picture: writepicture(host, options, input, palette); break;
    case OutputForm::terminal:
    case OutputForm::plain: writetext(host, options, input, palette); break;
  }
}

int view(host::Host& host, const ViewOptions& options) {
  if (options.help) return printtostdout(kCorvaneView, helptext(), host);
  if (options.version) return printtostdout(kCorvaneView, versiontext(), host);
  checkpicture(host.console, options);
  refuseoverwrite(host.files, options);
  Palette palette = loadpalette(host.files, options.palette, options.codes);
  if (options.form == OutputForm::ansiart || options.form == OutputForm::picture)
    warnofpalettecolours(host.console, options, palette);
  InputFile input(host.files, options.bulletin);
  writeform(host, options, input, palette);
  return kExitDone;
}

}  // namespace

// The viewer reaches the system through the host given, and so do the
// functions of the floors below (the reports on standard error and output,
// the board's choice), to which it passes it.
int runviewer(host::Host& host, const std::vector<std::string>& args) {
  return view(host, parseoptions(host.surroundings, args));
}

}  // namespace corvane::view
