// A fixture of the layering check: the in-house library reaching up into the data model.
#include "abi/abi.h"
#include "platform/utf8.h"
#include "util/text/string_to_int.h"
#include "common/depth.h"
