// A fixture of the layering check: the reference host may include anything below it.
#include "editor/grid_window.h"
#include "viewer/viewer_settings.h"
