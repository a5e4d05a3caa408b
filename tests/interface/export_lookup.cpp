// A host's lookup of an export, compiled with the lookup name given as LOOKUP: the name comes
// from the interface header's list, so a misspelt one fails the build instead of the run.
#include "interface/viewer_exports.h"
#include "sdk/addon_library.h"

namespace lithonote {

GetColumnFn LookUpColumn(const sdk::AddonLibrary& viewer) {
    return viewer.Export<exports::LOOKUP>();
}

}  // namespace lithonote
