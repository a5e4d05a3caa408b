// What a save of a boring does to the person's bytes: the column changes the data object
// would make are named, a column that cannot go into the file's bytes needs consent, a file
// another program changed is not overwritten, and a whole document stays near its size.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/text_column_data.h"
#include "common/text_column_xml.h"
#include "platform/file_bytes.h"
#include "sdk/boring_file.h"
#include "sdk/column_changes.h"
#include "sdk/xml_document.h"
#include "util/xml/xml_file.h"
#include "util/xml/xml_text.h"

namespace lithonote::sdk {
namespace {

namespace fs = std::filesystem;

// Adapter with the LN_STDCALL convention that KeepColumn and Save take as a function pointer; it
// only forwards to BuildTextColumnXml.
std::int32_t LN_STDCALL Build(TDwXmlNode* node, TBasicAdditionalData* data) {
    return BuildTextColumnXml(node, data);
}

// The column element of a small boring written around the given column text.
struct ParsedColumn {
    // Owns the parsed tree that column points into, so column is valid only while this struct
    // lives.
    TDwXmlDocument document;
    const TDwXmlNode* column = nullptr;
};

// Fills an out-parameter because gtest ASSERT macros need a void function; a failed ASSERT returns
// from here only, and the calling test carries on with column still null.
void ParseColumn(const std::u16string& inner, ParsedColumn& parsed) {
    // Both sides of a comparison are wrapped the same way, in a root b and a 追加テキストデータ element, so
    // only the inner text differs.
    const std::u16string text = u"<b><追加テキストデータ>" + inner + u"</追加テキストデータ></b>";
    ASSERT_TRUE(Parse(parsed.document, text, kEncodingUtf8));
    parsed.column = DocumentElement(parsed.document)->FindChild(u"追加テキストデータ");
    ASSERT_NE(parsed.column, nullptr);
}

std::u16string Row(const std::u16string& depth, const std::u16string& symbol) {
    return u"<データ><データ_下端深度>" + depth + u"</データ_下端深度><データ_データ>" + symbol +
           u"</データ_データ></データ>";
}

// Every case built with Rows carries the same header "h", so header changes appear only in the
// header case.
std::u16string Rows(const std::u16string& rows) {
    return u"<ヘッダー>h</ヘッダー><データリスト>" + rows + u"</データリスト>";
}

struct ChangeCase {
    const char* name;
    std::u16string file;
    std::u16string kept;
    std::vector<std::string> expected;  // fragments, one a change, in order
};

// Lets gtest print a failing parameter as its case name instead of dumping its fields.
void PrintTo(const ChangeCase& c, std::ostream* out) {
    *out << c.name;
}

class ColumnChangesOf : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ColumnChangesOf, NameWhatTheKeptColumnDropsOrChanges) {
    const ChangeCase& c = GetParam();
    ParsedColumn file;
    ParsedColumn kept;
    ParseColumn(c.file, file);
    ParseColumn(c.kept, kept);
    // One message per difference between the column in the file and the column that would be kept,
    // in the order the expectations list them.
    const std::vector<std::string> changes = ColumnChanges(file.column, kept.column);
    // Compares the count first, printing every message on a mismatch; then each message must
    // contain the fragment at its own index.
    ASSERT_EQ(changes.size(), c.expected.size()) << ::testing::PrintToString(changes);
    for (std::size_t i = 0; i < changes.size(); ++i) {
        EXPECT_NE(changes[i].find(c.expected[i]), std::string::npos) << changes[i];
    }
}

// The cases show what counts as a change: 1.5 against 1.50 and a different row order are none,
// 12.345 becoming 12.34 is one, and so are rows dropped for an unreadable depth or a missing
// symbol, an emptied header and a changed definition.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnChangesOf,
    ::testing::Values(
        ChangeCase{"same", Rows(Row(u"1.50", u"◎")), Rows(Row(u"1.50", u"◎")), {}},
        ChangeCase{"same_value", Rows(Row(u"1.5", u"◎")), Rows(Row(u"1.50", u"◎")), {}},
        ChangeCase{"order",
                   Rows(Row(u"2.00", u"○") + Row(u"1.00", u"◎")),
                   Rows(Row(u"1.00", u"◎") + Row(u"2.00", u"○")),
                   {}},
        ChangeCase{"third_decimal",
                   Rows(Row(u"1.00", u"◎") + Row(u"12.345", u"○")),
                   Rows(Row(u"1.00", u"◎") + Row(u"12.34", u"○")),
                   {"row 2 (データ_下端深度 \"12.345\", データ_データ \"○\") would be saved as "
                    "(データ_下端深度 \"12.34\""}},
        ChangeCase{"unreadable_depth",
                   Rows(Row(u"1.00", u"◎") + Row(u"abc", u"△")),
                   Rows(Row(u"1.00", u"◎")),
                   {"row 2 (データ_下端深度 \"abc\", データ_データ \"△\") would be dropped: its "
                    "depth is not a number"}},
        ChangeCase{
            "incomplete",
            Rows(u"<データ><データ_下端深度>3.00</データ_下端深度></データ>" + Row(u"1.00", u"◎")),
            Rows(Row(u"1.00", u"◎")),
            {"row 1 (データ_下端深度 \"3.00\", データ_データ none) would be dropped: it "
             "has no symbol"}},
        ChangeCase{"header",
                   u"<ヘッダー>液状化判定</ヘッダー>",
                   u"<ヘッダー></ヘッダー>",
                   {"the header \"液状化判定\" would be saved as \"\""}},
        ChangeCase{"definition",
                   u"<定義リスト><定義リスト_定義><定義_シンボル>◎</定義_シンボル><定義_説明>a</"
                   u"定義_説明></定義リスト_定義></定義リスト>",
                   u"<定義リスト><定義リスト_定義><定義_シンボル>◎</定義_シンボル><定義_説明>b</"
                   u"定義_説明></定義リスト_定義></定義リスト>",
                   {"judgement table row 1 (定義_シンボル \"◎\", 定義_説明 \"a\")"}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// A folder of its own for each test, removed after it.
class SavingABoring : public ::testing::Test {
  protected:
    // The folder is named after the current test, so tests do not share one; remove_all first
    // clears leftovers from a run that stopped before TearDown.
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("lithonote-boring-save-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Binary mode keeps the given CR LF line ends byte for byte, and the temporary stream closes
    // and flushes before the path is returned.
    fs::path Write(const std::string& name, const std::string& bytes) {
        const fs::path file = folder_ / name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    static std::string Read(const fs::path& file) { return platform::ReadFileBytes(file); }
    std::vector<fs::path> Files() const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            files.push_back(entry.path().filename());
        }
        std::sort(files.begin(), files.end());
        return files;
    }

    fs::path folder_;
};

// UTF-8 with a declaration, CR LF line ends and a two-blank indent; the loop below also writes it
// as the replacement file.
constexpr char kBoring[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<ボーリング情報>\r\n  <標題情報/>\r\n"
    "</ボーリング情報>\r\n";

// Another program's change since the read is theirs: the file keeps it, the session goes to a
// new file beside it, and the save says so.
TEST_F(SavingABoring, AFileChangedSinceItWasReadIsNotOverwritten) {
    // The lambdas capture nothing, so they convert to the plain function pointer held in make.
    struct Change {
        const char* name;
        void (*make)(const fs::path& file);
    };
    const Change changes[] = {
        {"appended",
         [](const fs::path& file) { std::ofstream(file, std::ios::app) << "<!-- -->"; }},
        {"replaced",
         [](const fs::path& file) {
             // The replacement is written to a side file and renamed over b.xml, so the file
             // itself is new even though its bytes equal the original.
             const fs::path other = file.string() + ".other";
             std::ofstream(other, std::ios::binary) << kBoring;
             fs::rename(other, file);
         }},
        {"deleted", [](const fs::path& file) { fs::remove(file); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // Each change starts from a fresh folder, so a file written beside b.xml by the previous
        // change is gone.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        const fs::path file = Write("b.xml", kBoring);
        BoringFile boring(file);
        TTextColumnData data;
        (void)boring.KeepColumn(&Build, &data);
        data.Header = u"液状化判定";
        change.make(file);
        // Captured after the change: a deleted file must stay deleted, and an existing one must
        // keep the other program's bytes exactly.
        const bool existed = fs::exists(file);
        const std::string theirs = existed ? Read(file) : "";

        std::string note;
        // Instead of overwriting, Save writes a new file in the same folder, and the note names
        // both b.xml and that file.
        EXPECT_EQ(boring.Save(&Build, &data, file, note), BoringSave::WrittenBeside);
        EXPECT_EQ(fs::exists(file), existed);
        if (existed) {
            EXPECT_EQ(Read(file), theirs);
        }
        EXPECT_EQ(boring.WrittenBeside().parent_path(), folder_);
        EXPECT_NE(Read(boring.WrittenBeside()).find("液状化判定"), std::string::npos);
        EXPECT_NE(note.find("b.xml"), std::string::npos) << note;
        EXPECT_NE(note.find(boring.WrittenBeside().filename().string()), std::string::npos) << note;
    }
}

// Where the column cannot go into the file's bytes the whole document is written only with
// consent: refused beforehand without it, and never over the file at the save.
TEST_F(SavingABoring, AWholeDocumentNeedsConsent) {
    // A byte order mark, a declaration and an empty document element <b/>; FindColumnPlace refuses
    // such a file, so a whole rewrite is the only way in.
    const fs::path file = Write("empty.xml", "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<b/>\r\n");
    const std::string before = Read(file);
    BoringFile boring(file);
    try {
        // A default SaveConsent must refuse with ESaveRefused, stating that a whole rewrite is
        // needed and why.
        boring.CheckSave(file, SaveConsent{});
        ADD_FAILURE() << "no refusal";
    } catch (const ESaveRefused& refused) {
        EXPECT_EQ(refused.Needs(), ESaveRefused::Consent::RewriteWhole);
        EXPECT_NE(std::string(refused.what()).find("the document element is empty"),
                  std::string::npos)
            << refused.what();
    }
    EXPECT_NO_THROW(boring.CheckSave(file, SaveConsent{.rewrite_whole = true}));

    TTextColumnData data;
    (void)boring.KeepColumn(&Build, &data);
    data.Header = u"液状化判定";
    std::string note;
    // Consent given only to CheckSave does not carry over: a Save without it writes beside the
    // file and leaves the original bytes unchanged.
    EXPECT_EQ(boring.Save(&Build, &data, file, note), BoringSave::WrittenBeside);
    EXPECT_EQ(Read(file), before);
    EXPECT_NE(Read(boring.WrittenBeside()).find("液状化判定"), std::string::npos);
    // The file is rewritten in place only when the consent is passed to Save itself.
    EXPECT_EQ(boring.Save(&Build, &data, file, note, SaveConsent{.rewrite_whole = true}),
              BoringSave::Rewritten);
    EXPECT_NE(Read(file).find("液状化判定"), std::string::npos);
}

// A deeply nested document written whole stays within a few times its size: its indent would
// grow with the square of the depth.
TEST_F(SavingABoring, AWholeDeepDocumentStaysNearItsSize) {
    // The text is 3 + 3·20000 + 1 + 4·20000 + 6 = 140010 bytes, so the limit below is 420030; two
    // blanks a level before each opening tag alone would add about 400 million bytes.
    constexpr int kDepth = 20000;
    std::string text = "<b>";
    for (int i = 0; i < kDepth; ++i) {
        text += "<a>";
    }
    text += "x";
    for (int i = 0; i < kDepth; ++i) {
        text += "</a>";
    }
    text += "</b>\r\n";
    TDwXmlDocument document;
    // ParseXmlStream takes a mutable string, so it gets a copy while text keeps the length used
    // for both limits.
    std::string stream = text;
    ASSERT_TRUE(ParseXmlStream(stream, document, kEncodingUtf8));
    const auto bytes = DocumentBytes(document, 2 * text.size());
    ASSERT_TRUE(bytes);
    // The whole deep document must come out and stay within three times the size of its text.
    EXPECT_LE(bytes->size(), 3 * text.size());

    // A shallow one keeps its two blanks a level.
    TDwXmlDocument shallow;
    std::string small = "<b><a>x</a></b>";
    ASSERT_TRUE(ParseXmlStream(small, shallow, kEncodingUtf8));
    const auto indented = DocumentBytes(shallow, 2 * small.size());
    ASSERT_TRUE(indented);
    // The shallow case shows the indent is still written: a at depth one follows a CR LF with two
    // blanks.
    EXPECT_NE(indented->find("\r\n  <a>x</a>\r\n"), std::string::npos) << *indented;
}

}  // namespace
}  // namespace lithonote::sdk
