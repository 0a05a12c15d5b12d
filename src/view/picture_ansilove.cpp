// Drawing with libansilove: the art handed over from memory, the PNG taken
// from the library's buffer. The library opens and writes no file.
#include <ansilove.h>

#include "cli/failure.h"
#include "view/picture.h"

namespace corvane::view {

namespace {

constexpr int16_t kColumns = 80;

// Frees what the library made, however the drawing ends. The art's buffer
// is the caller's: with no mapped length, the library leaves it alone.
class Drawing {
 public:
  Drawing() { ansilove_init(&context, &options); }
  ~Drawing() {
    context.buffer = nullptr;
    context.maplen = 0;
    ansilove_clean(&context);
  }
  Drawing(const Drawing&) = delete;
  Drawing& operator=(const Drawing&) = delete;

  ansilove_ctx context{};
  ansilove_options options{};
};

}  // namespace

bool candrawpictures() { return true; }

std::string drawpicture(std::string& ansiart, int fontwidth) {
  Drawing drawing;
  drawing.context.buffer = reinterpret_cast<uint8_t*>(ansiart.data());
  drawing.context.length = ansiart.size();
  drawing.context.maplen = 0;
  drawing.options.columns = kColumns;
  drawing.options.font = ANSILOVE_FONT_CP437;
  drawing.options.bits = static_cast<uint8_t>(fontwidth);
  if (ansilove_ansi(&drawing.context, &drawing.options) != 0)
    throw failure(std::string("the picture could not be drawn: ") +
                  ansilove_error(&drawing.context));
  const ansilove_png& png = drawing.context.png;
  if (png.buffer == nullptr || png.length <= 0) throw failure("the picture could not be drawn");
  return std::string(reinterpret_cast<const char*>(png.buffer), static_cast<size_t>(png.length));
}

}  // namespace corvane::view
