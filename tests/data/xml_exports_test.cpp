// get and build as a host calls them: on its own XML tree, through each add-on that exports
// them (the data add-on and the editor add-on), on objects made by the data add-on.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "common/text_column_data.h"
#include "host/addon_loading.h"
#include "interface/data_exports.h"
#include "interface/text_column_xml_exports.h"
#include "util/xml/xml_text.h"

namespace lithonote {
namespace {

// Parameterised by an add-on's library name. Every test runs once against each add-on in the
// instantiation below. The data add-on that makes the objects stays loaded for the whole suite.
class XmlExports : public ::testing::TestWithParam<const char*> {
  protected:
    static void SetUpTestSuite() {
        // Held in a static so the objects it creates can be handed to whichever add-on a test
        // exports get and build from.
        data =
            std::make_unique<host::AddonLibrary>(host::DefaultAddonDirectory(), "lithonote_data");
    }
    // Runs after every test of the suite, so each object Create made has already gone back through
    // TearDown while this library was loaded.
    static void TearDownTestSuite() { data.reset(); }

    void SetUp() override {
        // A new instance of the exporting add-on for every test. Its get and build are taken
        // before any test body calls them.
        exchange = std::make_unique<host::AddonLibrary>(host::DefaultAddonDirectory(), GetParam());
        get = exchange->Export<exports::XmlGet>();
        build = exchange->Export<exports::XmlBuild>();
    }
    TBasicAdditionalData* Create() {
        // Asks the data add-on for a new object of the current version. The call must return that
        // same version. The object is remembered so that TearDown destroys it through the same
        // add-on.
        TBasicAdditionalData* object = nullptr;
        EXPECT_EQ(data->Export<exports::CreateData>()(kTextColumnDataVersion, &object),
                  kTextColumnDataVersion);
        objects_.push_back(object);
        return object;
    }
    void TearDown() override {
        // The add-on's nodes go first, while the library that made them is still loaded.
        document.Root.ReleaseChildren();
        // Each object goes back to the add-on that made it, passed by the address of its pointer.
        for (auto* object : objects_) {
            data->Export<exports::DestroyData>()(&object);
        }
    }

    static inline std::unique_ptr<host::AddonLibrary> data;
    std::unique_ptr<host::AddonLibrary> exchange;
    XmlGetFn get = nullptr;
    XmlBuildFn build = nullptr;
    // The host's own XML tree. Build writes into nodes the tests add under its root.
    TDwXmlDocument document;

  private:
    // Every object Create made during the current test.
    std::vector<TBasicAdditionalData*> objects_;
};

// Both results expected equal the three data rows written. The header, the symbol table's comment
// and the depths must survive the text form.
TEST_P(XmlExports, BuildThenGetRoundTripsAcrossTheModuleBoundary) {
    auto* made = Create();
    auto* column = AsTextColumnData(made);
    column->Header = u"判定";
    column->SymbolTable.AddRow().Symbol = u"Ks";
    column->SymbolTable.Row(0).Comment = u"黒色の軟弱な粘土";
    for (std::int32_t i = 1; i <= 3; ++i) {
        auto& row = column->AddRow();
        // The third row gets 3 * 123456 = 370368, which is read back as 370000.
        row.Depth = TDepth(i * 123456);
        row.Text = u"Ks";
    }
    TDwXmlNode* boring = document.Root.AddChild(u"ボーリング");
    EXPECT_EQ(build(boring, made), 3);

    std::u16string text;
    ToText(document, text, u"  ", true);
    ASSERT_TRUE(Parse(document, text, 1));  // through text, as a host's file would go
    auto* read = Create();
    EXPECT_EQ(get(document.Root.Children[0].get(), read), 3);
    const auto* result = AsTextColumnData(read);
    EXPECT_EQ(result->Header, u"判定");
    ASSERT_EQ(result->SymbolTable.RowCount(), 1u);
    EXPECT_EQ(result->SymbolTable.Row(0).Comment, u"黒色の軟弱な粘土");
    ASSERT_EQ(result->RowCount(), 3u);
    EXPECT_EQ(result->Row(2).Depth.ScaledValue, 370000);  // 3.70368 m cut to 3.70
}

// A version other than the current one, a null node and a null object each give 0 from the export
// that sees them.
TEST_P(XmlExports, RefuseOtherObjectsAndNullArguments) {
    TTextColumnData other_version;
    other_version.Version = kTextColumnDataVersion + 0xFF;
    TDwXmlNode* boring = document.Root.AddChild(u"b");
    EXPECT_EQ(build(boring, &other_version), 0);
    EXPECT_EQ(get(boring, &other_version), 0);
    EXPECT_EQ(get(nullptr, Create()), 0);
    EXPECT_EQ(build(boring, nullptr), 0);
    // A refused build adds nothing under the node.
    EXPECT_TRUE(boring->Children.empty());
}

// A host object whose own code fails while the add-on asks it for its version.
class FailingData : public TBasicAdditionalData {
  public:
    FailingData() : TBasicAdditionalData(u"TEXT_COLUMN_DATA", kTextColumnDataVersion) {}
    // Throws from host code at the moment an export checks the object's version.
    std::int32_t LN_CDECL GetVersion() const override { throw std::runtime_error("host failure"); }
};

TEST_P(XmlExports, AFailureInsideTheExportBecomesItsFailureResult) {
#if defined(_WIN32) && !defined(_WIN64)
    GTEST_SKIP() << "in the hosts' 32-bit build no exception crosses between modules (each "
                    "unwinds its own frames alone): a host's failure cannot reach the export";
#endif
    FailingData failing;
    TDwXmlNode* boring = document.Root.AddChild(u"b");
    EXPECT_EQ(get(boring, &failing), 0);
    EXPECT_EQ(build(boring, &failing), 0);
    EXPECT_TRUE(boring->Children.empty());
}

// Each add-on's name becomes the suffix of its test names, so a result shows which add-on ran.
INSTANTIATE_TEST_SUITE_P(Addons, XmlExports,
                         ::testing::Values("lithonote_data", "lithonote_editor"),
                         [](const auto& test) { return std::string(test.param); });

}  // namespace
}  // namespace lithonote
