// ISO-2022-JP and EUC-JP rewritten as Shift_JIS in place, so that one code-page decoder reads
// all three. Line ends become CR LF; invalid pairs become "■". Input cut off in the middle of
// an escape or a pair is never read beyond its end.
#pragma once
#include <string>

namespace lithonote {

bool JisToShiftJis(std::string& stream);
bool EucToShiftJis(std::string& stream);

}  // namespace lithonote
