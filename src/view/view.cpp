// The run of corvane-view, from command line to written output. The
// bulletin is painted as it is read, so memory does not grow with its size;
// the web page, whose head names the colours of the whole page, reads it
// twice.
#include "view/view.h"

#include <memory>
#include <optional>

#include "cli/optionparser.h"
#include "cli/programs.h"
#include "view/bulletin.h"
#include "view/options.h"
#include "view/palette.h"
#include "view/render.h"
#include "view/viewfiles.h"

namespace corvane::view {

namespace {

constexpr size_t kPaletteLimit = 1024 * 1024;

Palette loadpalette(const std::string& name) {
  Palette palette;
  if (name.empty()) return palette;
  std::string text = readsmallfile(name, kPaletteLimit, "a palette file");
  try {
    applypalettefile(palette, text);
  } catch (const PaletteError& error) {
    throw failure(name + ":" + std::to_string(error.line) + ": " + error.message);
  }
  return palette;
}

std::string pagetitle(const ViewOptions& options) {
  if (!options.title.empty()) return options.title;
  if (options.bulletin == "-") return "Bulletin";
  size_t slash = options.bulletin.find_last_of('/');
  return slash == std::string::npos ? options.bulletin : options.bulletin.substr(slash + 1);
}

// Paints every piece of the source into the sink; `copy` keeps the pieces.
void paintall(PieceSource& source, const Palette& palette, GlyphSink& sink, Spool* copy,
              OutputFile* output) {
  Painter painter(palette, sink);
  for (std::string_view piece = source.next(); !piece.empty(); piece = source.next()) {
    if (copy != nullptr) copy->keep(piece);
    painter.feed(piece);
    if (output != nullptr) output->flush();
  }
  painter.finish();
}

void writetext(const ViewOptions& options, InputFile& input, const Palette& palette) {
  OutputFile output(options.output);
  std::unique_ptr<FormWriter> writer;
  if (options.form == OutputForm::plain) writer = std::make_unique<PlainWriter>(output.text());
  else writer = std::make_unique<TerminalWriter>(output.text());
  paintall(input, palette, *writer, nullptr, &output);
  writer->end();
  output.close();
}

// The page's head names the colours of the whole page, so the bulletin is
// read twice: a file from its start again, other input from a copy.
void writehtml(const ViewOptions& options, InputFile& input, const Palette& palette) {
  std::optional<Spool> copy;
  if (!input.rereadable()) copy.emplace(input.shownname());
  ColourCollector collector;
  paintall(input, palette, collector, copy ? &*copy : nullptr, nullptr);
  if (!copy) input.restart();
  PieceSource& again = copy ? static_cast<PieceSource&>(*copy) : input;
  OutputFile output(options.output);
  HtmlWriter writer(output.text(), collector.classes(), palette, pagetitle(options));
  try {
    paintall(again, palette, writer, nullptr, &output);
  } catch (const UnknownColour&) {
    throw failure(input.shownname() + ": changed while it was read");
  }
  writer.end();
  output.close();
}

// The output must never replace the bulletin it shows.
void refuseoverwrite(const ViewOptions& options) {
  if (options.bulletin == "-" || options.output.empty() || options.output == "-") return;
  if (samefile(options.bulletin, options.output))
    throw failure(options.output + ": is the bulletin itself; choose another output file");
}

int view(const ViewOptions& options) {
  if (options.help) return printtostdout(kCorvaneView, helptext());
  if (options.version) return printtostdout(kCorvaneView, versiontext());
  refuseoverwrite(options);
  Palette palette = loadpalette(options.palette);
  InputFile input(options.bulletin);
  if (options.form == OutputForm::html) writehtml(options, input, palette);
  else writetext(options, input, palette);
  return kExitDone;
}

}  // namespace

int runviewer(const std::vector<std::string>& args) { return view(parseoptions(args)); }

}  // namespace corvane::view
