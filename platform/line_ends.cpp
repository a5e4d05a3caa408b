#include "platform/line_ends.h"

namespace lithonote::platform {

void NormalizeLineEndsInPlace(std::u16string& text) {
    const std::size_t n = text.size();
    if (n == 0) {
        return;
    }
    const char16_t* const data = text.data();
    const bool open_end = data[n - 1] != u'\r' && data[n - 1] != u'\n';
    // Text in CR LF throughout is the common case and stays as it is: a CR not followed by LF
    // or an LF not after CR shows as a difference between the two flags (a plain loop the
    // compiler vectorises).
    unsigned lone = (data[0] == u'\n' || data[n - 1] == u'\r' || open_end) ? 1U : 0U;
    for (std::size_t i = 1; i < n; ++i) {
        lone |=
            static_cast<unsigned>(data[i - 1] == u'\r') ^ static_cast<unsigned>(data[i] == u'\n');
    }
    if (lone == 0) {
        return;
    }
    // A CR LF pair stays; every other CR or LF becomes a pair, one character more.
    std::size_t breaks = 0;
    std::size_t pairs = 0;
    for (std::size_t i = 0; i < n; ++i) {
        breaks += static_cast<std::size_t>(data[i] == u'\r' || data[i] == u'\n');
    }
    for (std::size_t i = 1; i < n; ++i) {
        pairs += static_cast<std::size_t>(data[i - 1] == u'\r' && data[i] == u'\n');
    }
    const std::size_t extra = breaks - 2 * pairs + (open_end ? 2 : 0);
    // Grown in place and filled from the back: a character moves only as far as the line
    // breaks before it grow, so nothing is overwritten before it is read.
    text.resize(n + extra);
    char16_t* const out = text.data();
    std::size_t write = n + extra;
    if (open_end) {
        out[--write] = u'\n';
        out[--write] = u'\r';
    }
    std::size_t read = n;
    while (read > 0 && write > read) {
        const char16_t c = out[--read];
        if (c == u'\n' || c == u'\r') {
            out[--write] = u'\n';
            out[--write] = u'\r';
            if (c == u'\n' && read > 0 && out[read - 1] == u'\r') {
                --read;  // the pair's CR
            }
        } else {
            out[--write] = c;
        }
    }
}

}  // namespace lithonote::platform
