// A fixture of the layering check: the data model reaching into the UI, which lies below it but
// is no level the data model may use.
#include "util/text/string_to_int.h"
#include "ui/model/controls.h"
