// The column header's text spread over the header with spaces, by form and length, for
// Japanese output only.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace lithonote {

std::u16string ApplyHeaderSpacing(std::u16string_view header, std::int32_t form_code,
                                  std::int32_t language);

}  // namespace lithonote
