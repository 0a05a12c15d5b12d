// A build without libansilove: no pictures.
#include "cli/failure.h"
#include "view/picture.h"

namespace corvane::view {

bool candrawpictures() { return false; }

std::string drawpicture(host::Surroundings&, std::string&, int) {
  throw failure("this build has no PNG support (it was built without libansilove)");
}

}  // namespace corvane::view
