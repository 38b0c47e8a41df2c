// The library's load and unload hooks.
//
// Start-up runs from a constructor function of the highest priority, before the dynamic
// initialisers of every file of the library, so its order never depends on how the files were
// linked. Shut-down runs from a destructor function of default priority: those run before the
// library's static destructors, so every global is still alive while forms are destroyed.
#include "plugin/LibraryLifetime.h"

namespace {

__attribute__((constructor(101))) void onLibraryLoad() {
    LibraryLifetime::load();
}

__attribute__((destructor)) void onLibraryUnload() {
    LibraryLifetime::unload();
}

} // namespace
