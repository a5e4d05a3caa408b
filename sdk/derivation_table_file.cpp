/*
 * Parses the derivation table's text format into a handshake::DerivationTable, and reads it from a
 * file. Each line loses its comment and is split into words. It is then taken as a combine line,
 * the values marker, or, once values has been seen, a run of bytes. Errors name the line, and
 * ReadDerivationTable adds the file name to them.
 */
#include "sdk/derivation_table_file.h"

#include <cstddef>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace lithonote::sdk {
namespace {

// The carriage return is a blank, so a file with CRLF line ends parses the same as one with LF.
constexpr std::string_view kBlanks = " \t\r";

// Splits at runs of blanks, never giving an empty word; an all-blank line gives none.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t start = line.find_first_not_of(kBlanks);
    while (start != std::string_view::npos) {
        const std::size_t end = line.find_first_of(kBlanks, start);
        // On the last word, npos as the length takes the rest of the line.
        words.push_back(line.substr(start, end == std::string_view::npos ? end : end - start));
        start = end == std::string_view::npos ? end : line.find_first_not_of(kBlanks, end);
    }
    return words;
}

// Starting at base makes any other character fail the final check. A hex letter in base 10 also
// fails: 'a' gives 10, which is not below 10.
int DigitValue(char c, int base) {
    int value = base;
    if (c >= '0' && c <= '9') {
        value = c - '0';
    } else if (c >= 'a' && c <= 'f') {
        value = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
        value = c - 'A' + 10;
    }
    return value < base ? value : -1;
}

// A byte written in decimal or with 0x in hex; nothing else.
bool ParseByte(std::string_view word, std::uint8_t& byte) {
    int base = 10;
    // The size check keeps a bare "0x" in base 10, where its x is then refused.
    if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
        base = 16;
        word.remove_prefix(2);
    }
    if (word.empty()) {
        return false;
    }
    int value = 0;
    for (const char c : word) {
        const int digit = DigitValue(c, base);
        if (digit < 0) {
            return false;
        }
        value = value * base + digit;
        // Checked after every digit, so 256 or 0x100 fails at once, while leading zeros as in
        // 0x00FF still parse.
        if (value > 255) {
            return false;
        }
    }
    byte = static_cast<std::uint8_t>(value);
    return true;
}

std::invalid_argument LineError(std::size_t number, const std::string& what) {
    return std::invalid_argument("line " + std::to_string(number) + ": " + what);
}

}  // namespace

handshake::DerivationTable ParseDerivationTable(std::string_view text) {
    handshake::DerivationTable table;
    bool has_combine = false;
    bool in_values = false;
    std::size_t count = 0;
    std::size_t number = 0;
    while (!text.empty()) {
        ++number;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack a newline; then the rest of the text is taken and the loop ends.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Everything from # on is dropped, even in the middle of a word.
        line = line.substr(0, line.find('#'));
        const auto words = Words(line);
        if (words.empty()) {
            continue;
        }
        // A combine line is taken anywhere, even among the values, and a later one overrides an
        // earlier one.
        if (words[0] == "combine") {
            if (words.size() != 2 || (words[1] != "sum" && words[1] != "mix")) {
                throw LineError(number, "combine must be sum or mix");
            }
            table.combine = words[1] == "sum" ? handshake::Combine::Sum : handshake::Combine::Mix;
            has_combine = true;
        } else if (words.size() == 1 && words[0] == "values") {
            in_values = true;
        } else if (!in_values) {
            throw LineError(number,
                            "expected combine or values, found '" + std::string(line) + "'");
        } else {
            for (const auto word : words) {
                std::uint8_t byte = 0;
                if (!ParseByte(word, byte)) {
                    throw LineError(number, "'" + std::string(word) +
                                                "' is not a byte (0 to 255, decimal or 0x hex)");
                }
                // Bytes past the table's size are counted but not stored, so the check after the
                // loop can report how many there were.
                if (count < table.values.size()) {
                    table.values[count] = byte;
                }
                ++count;
            }
        }
    }
    if (!has_combine) {
        throw std::invalid_argument("no combine line (combine sum or combine mix)");
    }
    // Too few and too many both fail here, for example 63 or 65 bytes.
    if (count != table.values.size()) {
        throw std::invalid_argument("64 values expected, found " + std::to_string(count));
    }
    return table;
}

handshake::DerivationTable ReadDerivationTable(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read the derivation table " + file.string());
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    try {
        return ParseDerivationTable(text);
    } catch (const std::invalid_argument& error) {
        throw std::runtime_error(file.string() + ": " + error.what());
    }
}

}  // namespace lithonote::sdk
