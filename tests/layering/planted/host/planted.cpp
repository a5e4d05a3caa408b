// A fixture of the layering check: the reference host may include anything below it.
#include "editor/symbol_table_file.h"
#include "viewer/viewer_settings.h"
