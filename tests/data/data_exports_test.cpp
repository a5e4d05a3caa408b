// The data add-on driven as a host drives it: through the loaded shared library.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/text_column_data.h"
#include "common/version_code.h"
#include "host/addon_loading.h"
#include "interface/data_exports.h"

namespace lithonote {
namespace {

// Each suite built on this fixture, including DepthTextBuffer, loads the data add-on once into the
// static library and unloads it after its last test. Objects made by Create are destroyed through
// the add-on's export in TearDown, so tests must not destroy them themselves.
class DataAddon : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        library =
            std::make_unique<host::AddonLibrary>(host::DefaultAddonDirectory(), "lithonote_data");
    }
    static void TearDownTestSuite() { library.reset(); }

    template <typename Name>
    static typename Name::Fn Get() {
        return library->Export<Name>();
    }

    // A host-side object made by the add-on, freed by it at the end of the test.
    TBasicAdditionalData* Create() {
        // The pointer is recorded even if creation fails, so TearDown may hand DestroyData a
        // pointer to null, which returns -1.
        TBasicAdditionalData* object = nullptr;
        EXPECT_EQ(Get<exports::CreateData>()(kTextColumnDataVersion, &object),
                  kTextColumnDataVersion);
        created_.push_back(object);
        return object;
    }
    void TearDown() override {
        // The loop variable is a copy, so DestroyData nulling it leaves created_ unchanged.
        for (auto* object : created_) {
            Get<exports::DestroyData>()(&object);
        }
    }

    // Defined inline in the class, so no out-of-class definition is needed.
    static inline std::unique_ptr<host::AddonLibrary> library;

  private:
    std::vector<TBasicAdditionalData*> created_;
};

// A foreign object that claims the family's version but is not text column data.
class LookAlike : public TBasicAdditionalData {
  public:
    // Same data name and a version in the family's range (only the low byte differs), so an export
    // that rejects it must look beyond the name and range.
    LookAlike() : TBasicAdditionalData(u"TEXT_COLUMN_DATA", kTextColumnDataVersion + 0xFF) {}
};

// There is exactly one data type, at index 0. Indices 1 and -1 and a null out-pointer return 0,
// and a refused call leaves the name unwritten.
TEST_F(DataAddon, NamesItsOneDataType) {
    EXPECT_EQ(Get<exports::GetDataCount>()(), 1);
    HostString name = u"untouched";
    EXPECT_EQ(Get<exports::GetDataName>()(1, &name), 0);
    EXPECT_EQ(name, u"untouched");
    EXPECT_EQ(Get<exports::GetDataName>()(-1, &name), 0);
    EXPECT_EQ(Get<exports::GetDataName>()(0, &name), 1);
    EXPECT_EQ(name, u"TEXT_COLUMN_DATA");
    EXPECT_EQ(Get<exports::GetDataName>()(0, nullptr), 0);
}

TEST_F(DataAddon, CreatesOnlyForTheExactCode) {
    // The sentinel is never dereferenced; it only shows whether a refused call wrote through the
    // out-pointer.
    auto* sentinel = reinterpret_cast<TBasicAdditionalData*>(0x1234);
    TBasicAdditionalData* object = sentinel;
    // The codes tried are one with the low byte set, one whose second byte differs, another
    // interface's code, and -1; each must give -1 without writing.
    const std::int32_t codes[] = {kTextColumnDataVersion + 1, 0x1001000, kLogViewerCode, -1};
    for (const std::int32_t code : codes) {
        EXPECT_EQ(Get<exports::CreateData>()(code, &object), -1);
        EXPECT_EQ(object, sentinel);
    }
    EXPECT_EQ(Get<exports::CreateData>()(kTextColumnDataVersion, nullptr), -1);
    TBasicAdditionalData* made = Create();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetDataName(), u"TEXT_COLUMN_DATA");
    EXPECT_EQ(made->GetVersion(), kTextColumnDataVersion);
    const TTextColumnData* column = AsTextColumnData(made);
    ASSERT_NE(column, nullptr);  // the downcast works across the module boundary
    EXPECT_EQ(column->RowCount(), 0u);
}

// Destroy returns the destroyed object's version and nulls the caller's pointer; a pointer to null
// or a null pointer gives -1.
TEST_F(DataAddon, DestroyNullsThePointerAndReturnsTheVersion) {
    TBasicAdditionalData* object = nullptr;
    ASSERT_EQ(Get<exports::CreateData>()(kTextColumnDataVersion, &object), kTextColumnDataVersion);
    EXPECT_EQ(Get<exports::DestroyData>()(&object), kTextColumnDataVersion);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(Get<exports::DestroyData>()(&object), -1);
    EXPECT_EQ(Get<exports::DestroyData>()(nullptr), -1);
    // Any additional data object is destroyed, whatever its type.
    TBasicAdditionalData* foreign = new LookAlike();
    // The result is the foreign object's own version, 0x10011FF.
    EXPECT_EQ(Get<exports::DestroyData>()(&foreign), kTextColumnDataVersion + 0xFF);
    EXPECT_EQ(foreign, nullptr);
}

// Only the exact version counts, not the whole range.
TEST_F(DataAddon, OnlyTheExactCodeIsDepthText) {
    const auto is_depth_text = Get<exports::IsDepthText>();
    EXPECT_EQ(is_depth_text(kTextColumnDataVersion), 1);
    EXPECT_EQ(is_depth_text(kTextColumnDataVersion + 1), 0);
    EXPECT_EQ(is_depth_text(kTextColumnDataVersion + 0xFF), 0);
    EXPECT_EQ(is_depth_text(kLogViewerCode), 0);
}

// Rows are counted only for column 0 of genuine text column data at the exact version. Other
// columns, the look-alike, version 0x1001200 (a different range) and null all give 0.
TEST_F(DataAddon, CountsRowsOfColumnZeroOfTextColumnDataOnly) {
    auto* object = Create();
    auto* column = AsTextColumnData(object);
    column->AddRow();
    column->AddRow();
    const auto count = Get<exports::GetDepthTextCount>();
    EXPECT_EQ(count(object, 0), 2);
    EXPECT_EQ(count(object, 1), 0);
    EXPECT_EQ(count(object, -1), 0);
    LookAlike look_alike;
    EXPECT_EQ(count(&look_alike, 0), 0);
    TTextColumnData wrong_version;
    wrong_version.Version = 0x1001200;
    wrong_version.AddRow();
    EXPECT_EQ(count(&wrong_version, 0), 0);
    EXPECT_EQ(count(nullptr, 0), 0);
}

// size is the buffer size passed in char16_t units, result is the expected return value, and
// filled says whether text and depth must be written.
struct BufferCase {
    const char* what;
    const char16_t* text;
    bool with_buffer;
    std::int32_t size;
    std::int32_t result;
    bool filled;
};

class DepthTextBuffer : public DataAddon, public ::testing::WithParamInterface<BufferCase> {};

// The text 砂礫A is 3 units, plus a terminator, so it needs 4. A null buffer, or a size below 4
// (including 0 and negative sizes), returns 4 and writes nothing. A size of 4 or more returns 0
// and fills both the text and the depth; empty text needs 1.
TEST_P(DepthTextBuffer, FollowsTheTwoCallProtocol) {
    const BufferCase& c = GetParam();
    auto* object = Create();
    auto& row = AsTextColumnData(object)->AddRow();
    row.Depth = TDepth(u"12.345");
    row.Text = c.text;
    // The buffer is pre-filled with #, so an unchanged first element proves nothing was written;
    // its 8 units exceed every size passed.
    std::vector<char16_t> buffer(8, u'#');
    // A fresh TDepth is null, and its KindWord must still be 0x11202 after any call that writes
    // nothing.
    TDepth host_depth;
    const std::int32_t result = Get<exports::GetDepthText>()(
        object, 0, 0, &host_depth, c.with_buffer ? buffer.data() : nullptr, c.size);
    EXPECT_EQ(result, c.result);
    if (c.filled) {
        EXPECT_EQ(std::u16string(buffer.data()), c.text);
        EXPECT_EQ(host_depth.KindWord, 0x1202u);
        EXPECT_EQ(host_depth.ScaledValue, 1234500);
        EXPECT_EQ(host_depth.Digits, 5);
    } else {
        EXPECT_EQ(buffer[0], u'#');
        EXPECT_TRUE(host_depth.IsNull());
        EXPECT_EQ(host_depth.KindWord, 0x11202u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, DepthTextBuffer,
    ::testing::Values(BufferCase{"NullBufferAsksSize", u"砂礫A", false, 0, 4, false},
                      BufferCase{"NullBufferWithSize", u"砂礫A", false, 8, 4, false},
                      BufferCase{"SizeZero", u"砂礫A", true, 0, 4, false},
                      BufferCase{"TooSmall", u"砂礫A", true, 3, 4, false},
                      BufferCase{"NegativeSize", u"砂礫A", true, -5, 4, false},
                      BufferCase{"Exact", u"砂礫A", true, 4, 0, true},
                      BufferCase{"Larger", u"砂礫A", true, 8, 0, true},
                      BufferCase{"EmptyNullBuffer", u"", false, 0, 1, false},
                      BufferCase{"EmptyExact", u"", true, 1, 0, true}),
    [](const auto& test_param) { return std::string(test_param.param.what); });

// A null depth pointer is accepted: only the text is copied and the result is 0.
TEST_F(DataAddon, DepthTextWithNullDepthFillsOnlyTheBuffer) {
    auto* object = Create();
    AsTextColumnData(object)->AddRow().Text = u"Dg";
    char16_t buffer[4] = {u'#', u'#', u'#', u'#'};
    EXPECT_EQ(Get<exports::GetDepthText>()(object, 0, 0, nullptr, buffer, 4), 0);
    EXPECT_EQ(std::u16string(buffer), u"Dg");
}

// The row must lie in [0, count) and only column 0 exists; unlike the count export, which gives 0,
// this one returns -1 for the look-alike and for null.
TEST_F(DataAddon, DepthTextRefusesBadArguments) {
    auto* object = Create();
    AsTextColumnData(object)->AddRow().Text = u"x";
    const auto get = Get<exports::GetDepthText>();
    char16_t buffer[4] = {};
    EXPECT_EQ(get(object, 0, 1, nullptr, buffer, 4), -1);   // row == count
    EXPECT_EQ(get(object, 0, -1, nullptr, buffer, 4), -1);  // negative row
    EXPECT_EQ(get(object, 1, 0, nullptr, buffer, 4), -1);   // column 1
    LookAlike look_alike;
    EXPECT_EQ(get(&look_alike, 0, 0, nullptr, buffer, 4), -1);
    EXPECT_EQ(get(nullptr, 0, 0, nullptr, buffer, 4), -1);
}

// Rows come back in stored order rather than sorted by depth (3.00 before 1.50), and an empty
// depth text reads back empty.
TEST_F(DataAddon, ReadsRowsInStoredOrder) {
    auto* object = Create();
    auto* column = AsTextColumnData(object);
    const std::vector<std::pair<const char16_t*, const char16_t*>> rows{
        {u"3.00", u"B"}, {u"", u"?"}, {u"1.50", u"A"}};
    for (const auto& [depth, text] : rows) {
        auto& row = column->AddRow();
        row.Depth = TDepth(depth);
        row.Text = text;
    }
    const auto get = Get<exports::GetDepthText>();
    ASSERT_EQ(Get<exports::GetDepthTextCount>()(object, 0), 3);
    for (std::int32_t i = 0; i < 3; ++i) {
        // The first call with no buffer returns the size including the terminator, so the buffer
        // allocated from it fits exactly.
        const std::int32_t size = get(object, 0, i, nullptr, nullptr, 0);
        std::vector<char16_t> buffer(static_cast<std::size_t>(size));
        TDepth depth;
        ASSERT_EQ(get(object, 0, i, &depth, buffer.data(), size), 0);
        EXPECT_EQ(depth.GetText(), rows[static_cast<std::size_t>(i)].first);
        EXPECT_EQ(std::u16string(buffer.data()), rows[static_cast<std::size_t>(i)].second);
    }
}

}  // namespace
}  // namespace lithonote
