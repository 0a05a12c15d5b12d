// Drawing with libansilove: the art handed over from memory, the PNG taken
// from the library's buffer; the library opens and writes no file. It is
// loaded only when a picture is drawn, so that the other forms start as fast
// and as small as ever (loading it, with the graphics libraries it draws
// with, takes several megabytes and milliseconds).
#include <ansilove.h>

#include <string>

#include "cli/failure.h"
#include "view/picture.h"

namespace corvane::view {

namespace {

constexpr int16_t kColumns = 80;

// The library's calls, looked up once.
struct Calls {
  decltype(&ansilove_init) init;
  decltype(&ansilove_ansi) ansi;
  decltype(&ansilove_error) error;
  decltype(&ansilove_clean) clean;
};

template <typename Call>
void lookup(host::Surroundings& surroundings, void* library, const char* name, Call& call) {
  std::string error;
  void* symbol = surroundings.librarysymbol(library, name, error);
  if (symbol == nullptr) throw failure("--png needs libansilove, which lacks " + error);
  call = reinterpret_cast<Call>(symbol);
}

Calls loadcalls(host::Surroundings& surroundings) {
  std::string name = "libansilove.so." + std::to_string(ANSILOVE_VERSION_MAJOR);
  std::string error;
  void* library = surroundings.loadlibrary(name, error);
  if (library == nullptr)
    throw failure("--png needs libansilove, which cannot be loaded: " + error);
  Calls calls;
  lookup(surroundings, library, "ansilove_init", calls.init);
  lookup(surroundings, library, "ansilove_ansi", calls.ansi);
  lookup(surroundings, library, "ansilove_error", calls.error);
  lookup(surroundings, library, "ansilove_clean", calls.clean);
  return calls;
}

// Loaded at the first drawing; the library stays loaded.
const Calls& library(host::Surroundings& surroundings) {
  static const Calls calls = loadcalls(surroundings);
  return calls;
}

// Frees what the library made, however the drawing ends. The art's buffer
// is the caller's: with no mapped length, the library leaves it alone.
class Drawing {
 public:
  explicit Drawing(const Calls& calls) : calls_(calls) { calls_.init(&context, &options); }
  ~Drawing() {
    context.buffer = nullptr;
    context.maplen = 0;
    calls_.clean(&context);
  }
  Drawing(const Drawing&) = delete;
  Drawing& operator=(const Drawing&) = delete;

  ansilove_ctx context{};
  ansilove_options options{};

 private:
  const Calls& calls_;
};

}  // namespace

bool candrawpictures() { return true; }

std::string drawpicture(host::Surroundings& surroundings, std::string& ansiart, int fontwidth) {
  const Calls& calls = library(surroundings);
  Drawing drawing(calls);
  drawing.context.buffer = reinterpret_cast<uint8_t*>(ansiart.data());
  drawing.context.length = ansiart.size();
  drawing.context.maplen = 0;
  drawing.options.columns = kColumns;
  drawing.options.font = ANSILOVE_FONT_CP437;
  drawing.options.bits = static_cast<uint8_t>(fontwidth);
  if (calls.ansi(&drawing.context, &drawing.options) != 0)
    throw failure(std::string("the picture could not be drawn: ") + calls.error(&drawing.context));
  const ansilove_png& png = drawing.context.png;
  if (png.buffer == nullptr || png.length <= 0) throw failure("the picture could not be drawn");
  return std::string(reinterpret_cast<const char*>(png.buffer), static_cast<size_t>(png.length));
}

}  // namespace corvane::view
