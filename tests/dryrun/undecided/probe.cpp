// Makes the forwarding file and file system and the dry host with its open
// file: the first build whenever each call is forwarded, the second only
// while the dry host decides every call of every interface itself.
#include <utility>

#include "dryrun/dryfile.h"
#include "dryrun/dryhost.h"
#include "host/forwarding.h"

corvane::host::File* forwardingfile(corvane::host::OwnedFile inner) {
  return new corvane::host::ForwardingFile(std::move(inner));
}

corvane::host::FileSystem* forwarding(corvane::host::FileSystem& real) {
  return new corvane::host::ForwardingFileSystem(real);
}

corvane::dryrun::DryHost* dry(corvane::host::Host& real) {
  return new corvane::dryrun::DryHost(real);
}

corvane::host::File* dryfile(corvane::dryrun::Overlay& overlay, corvane::host::OwnedFile real) {
  return new corvane::dryrun::DryFile(overlay, std::move(real));
}
