// Derivation table files as a host reads them at run time.
#include "sdk/derivation_table_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "common/handshake.h"
#include "tests/support/temp_folder.h"

namespace lithonote::sdk {
namespace {

// 64 values: the first line says which entries the expectations read.
std::string Values() {
    // The first value line holds entries 0 to 3 in both notations, and the loop adds 4 to 63 as
    // plain decimals.
    std::string text = "values\n  0x00 0x11 7 255  # entries 0 to 3\n";
    for (int i = 4; i < 64; ++i) {
        text += std::to_string(i) + (i % 8 == 7 ? "\n" : " ");
    }
    return text;
}

TEST(DerivationTableFile, ReadsTheRuleAndTheValuesInEitherNotation) {
    for (const auto& [combine, rule] :
         {std::pair{"sum", handshake::Combine::Sum}, std::pair{"mix", handshake::Combine::Mix}}) {
        // CR LF line ends and a leading comment line must read the same as the LF lines from
        // Values().
        const auto table = ParseDerivationTable(std::string("# a host's table\r\ncombine ") +
                                                combine + "\r\n" + Values());
        EXPECT_EQ(table.combine, rule);
        EXPECT_EQ(table.values[0], 0x00);
        EXPECT_EQ(table.values[1], 0x11);
        EXPECT_EQ(table.values[2], 7);
        EXPECT_EQ(table.values[3], 255);
        EXPECT_EQ(table.values[63], 63);
    }
}

TEST(DerivationTableFile, CombineMayFollowTheValuesAndDecimalsStayDecimal) {
    // combine may come after the values and may be separated from its rule by a tab.
    const auto table = ParseDerivationTable(Values() + "combine\tmix\n");
    EXPECT_EQ(table.combine, handshake::Combine::Mix);
    std::string leading_zero = Values();
    // Replacing " 7 " gives "010", which must read as decimal 10, not octal 8.
    leading_zero.replace(leading_zero.find(" 7 "), 3, " 010 ");
    EXPECT_EQ(ParseDerivationTable("combine sum\n" + leading_zero).values[2], 10);
}

struct Fault {
    const char* name;
    std::string text;
    const char* message;
};

class DerivationTableFault : public ::testing::TestWithParam<Fault> {};

TEST_P(DerivationTableFault, IsRefusedNamingWhere) {
    try {
        ParseDerivationTable(GetParam().text);
        FAIL() << "read a table that is not one";
    } catch (const std::invalid_argument& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
}

// Values are counted across all lines, so "1 2 3" gives found 3 and Values() plus "0" gives found
// 65; an empty text fails first on its missing combine line.
INSTANTIATE_TEST_SUITE_P(
    Cases, DerivationTableFault,
    ::testing::Values(
        Fault{"no_combine", Values(), "no combine line (combine sum or combine mix)"},
        Fault{"unknown_rule", "combine xor\n" + Values(), "line 1: combine must be sum or mix"},
        Fault{"text_before_values", "combine sum\ntable\n" + Values(),
              "line 2: expected combine or values, found 'table'"},
        Fault{"byte_too_big", "combine sum\n" + Values() + "256\n",
              "line 12: '256' is not a byte (0 to 255, decimal or 0x hex)"},
        Fault{"not_a_number", "combine sum\nvalues\n1 2 x3\n",
              "line 3: 'x3' is not a byte (0 to 255, decimal or 0x hex)"},
        Fault{"bare_hex_prefix", "combine sum\nvalues\n0x\n",
              "line 3: '0x' is not a byte (0 to 255, decimal or 0x hex)"},
        Fault{"too_few", "combine sum\nvalues\n1 2 3\n", "64 values expected, found 3"},
        Fault{"too_many", "combine mix\n" + Values() + "0\n", "64 values expected, found 65"},
        Fault{"empty", "", "no combine line (combine sum or combine mix)"}),
    [](const auto& test_param) { return test_param.param.name; });

TEST(DerivationTableFile, TheBuildsTableFileReadsAsTheTableTheAddonsWereBuiltWith) {
    // The table file shipped with the build must parse into exactly the table the add-ons were
    // compiled with.
    EXPECT_EQ(ReadDerivationTable(LITHONOTE_HANDSHAKE_TABLE_FILE), handshake::BuildTable());
}

TEST(DerivationTableFile, FileErrorsNameTheFile) {
    const testing::TempFolder folder;
    const auto missing = folder / "missing.table";
    // A file that cannot be read throws runtime_error, not the parser's invalid_argument.
    EXPECT_THROW(ReadDerivationTable(missing), std::runtime_error);
    const auto broken = folder / "broken.table";
    std::ofstream(broken) << "combine sum\nvalues\n1\n";
    try {
        ReadDerivationTable(broken);
        FAIL() << "read a broken table";
    } catch (const std::runtime_error& error) {
        // A parse error inside a file comes out as runtime_error whose message is the path, ": ",
        // and the parser's own message.
        EXPECT_EQ(std::string(error.what()), broken.string() + ": 64 values expected, found 1");
    }
}

}  // namespace
}  // namespace lithonote::sdk
