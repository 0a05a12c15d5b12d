// The temporary files that must not outlive the process (those of --atomic),
// noted so that a signal that ends the process removes them too: the real
// system's signal handler calls removeleftovers(). Only async-signal-safe
// calls are made there.
#pragma once

namespace corvane::host {

// Removes every noted file. Called from a signal handler.
void removeleftovers();

}  // namespace corvane::host
