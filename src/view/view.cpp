// The run of corvane-view, from command line to written output.
#include "view/view.h"

#include <cstdio>

#include "view/bulletin.h"
#include "view/options.h"
#include "view/palette.h"
#include "view/render.h"
#include "view/viewfiles.h"

namespace corvane::view {

namespace {

void reporterror(const std::string& message) {
  std::fprintf(stderr, "corvane-view: %s\n", message.c_str());
}

Palette loadpalette(const std::string& name) {
  Palette palette;
  if (name.empty()) return palette;
  std::string text = readwhole(name);
  try {
    applypalettefile(palette, text);
  } catch (const PaletteError& error) {
    throw FileError{name + ":" + std::to_string(error.line) + ": " + error.message};
  }
  return palette;
}

std::string pagetitle(const ViewOptions& options) {
  if (!options.title.empty()) return options.title;
  if (options.bulletin == "-") return "Bulletin";
  size_t slash = options.bulletin.find_last_of('/');
  return slash == std::string::npos ? options.bulletin : options.bulletin.substr(slash + 1);
}

std::string render(const ViewOptions& options, const std::string& bytes, const Palette& palette) {
  std::vector<ScreenLine> screen = screenlines(bytes, palette);
  switch (options.form) {
    case OutputForm::plain: return renderplain(screen);
    case OutputForm::html: return renderhtml(screen, palette, pagetitle(options));
    case OutputForm::terminal: break;
  }
  return renderterminal(screen);
}

// The output must never replace the bulletin it shows.
void refuseoverwrite(const ViewOptions& options) {
  if (options.bulletin == "-" || options.output.empty() || options.output == "-") return;
  if (samefile(options.bulletin, options.output))
    throw FileError{options.output + ": is the bulletin itself; choose another output file"};
}

int view(const ViewOptions& options) {
  if (options.help) {
    writewhole("-", helptext());
    return kExitDone;
  }
  if (options.version) {
    writewhole("-", versiontext());
    return kExitDone;
  }
  refuseoverwrite(options);
  Palette palette = loadpalette(options.palette);
  std::string bytes = readwhole(options.bulletin);
  writewhole(options.output, render(options, bytes, palette));
  return kExitDone;
}

}  // namespace

int runviewer(const std::vector<std::string>& args) {
  try {
    return view(parseoptions(args));
  } catch (const UsageError& error) {
    reporterror(error.message + " (see corvane-view --help)");
    return kExitBadCommandLine;
  } catch (const FileError& error) {
    reporterror(error.message);
    return kExitFileFailed;
  }
}

}  // namespace corvane::view
