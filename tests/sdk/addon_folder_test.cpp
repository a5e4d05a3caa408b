// A host's first steps through the SDK, on this build's add-ons: the folder loaded and
// checked with a table read at run time, a data object made and given back, a boring file
// read through get.
#include "sdk/addon_folder.h"

#include <gtest/gtest.h>

#include <string>

#include "common/handshake.h"
#include "common/text_column_data.h"
#include "interface/text_column_xml_exports.h"
#include "platform/dynamic_library.h"
#include "sdk/data_object.h"
#include "sdk/xml_document.h"
#include "tests/support/temp_folder.h"

namespace lithonote::sdk {
namespace {

// The add-ons are looked for in the folder of the test executable, so they must be built into it.
const std::filesystem::path kAddonFolder = platform::ExecutableDirectory();

// The build's table with the other combine rule: what a host with the wrong table brings.
handshake::DerivationTable WrongTable() {
    // Starts from the build's own table so that only the combine rule differs: Sum becomes Mix,
    // and anything else becomes Sum.
    handshake::DerivationTable table = handshake::BuildTable();
    table.combine = table.combine == handshake::Combine::Sum ? handshake::Combine::Mix
                                                             : handshake::Combine::Sum;
    return table;
}

TEST(AddonFolder, TheFourAreGenuineWithTheBuildsTable) {
    const AddonFolder folder(kAddonFolder, handshake::BuildTable());
    // Stops the test here unless exactly four add-ons were listed, so the loop and lookups below
    // run on the full set.
    ASSERT_EQ(folder.Addons().size(), 4u);
    for (const auto& addon : folder.Addons()) {
        EXPECT_TRUE(addon.Genuine()) << addon.expected.stem << ": " << addon.Problem();
        EXPECT_EQ(addon.file.filename().string(), AddonFileName(addon.expected.stem));
    }
    EXPECT_TRUE(folder.AllGenuine());
    EXPECT_EQ(folder.Genuine("lithonote_viewer").File(),
              kAddonFolder / AddonFileName("lithonote_viewer"));
}

TEST(AddonFolder, AnotherTableFailsEveryHandshake) {
    const AddonFolder folder(kAddonFolder, WrongTable());
    for (const auto& addon : folder.Addons()) {
        // The identity still matches with the wrong table, which pins the failure on the handshake
        // alone; the ASSERT keeps the dereference below from reaching an empty optional.
        EXPECT_TRUE(addon.IdentityMatches()) << addon.expected.stem;
        ASSERT_TRUE(addon.handshake.has_value());
        EXPECT_FALSE(addon.handshake->genuine);
        EXPECT_EQ(addon.Problem(), "handshake failed");
    }
    EXPECT_FALSE(folder.AllGenuine());
    // Genuine must throw rather than hand out the add-on, and its message must name both the
    // add-on and its problem.
    try {
        folder.Genuine("lithonote_data");
        FAIL() << "handed out an add-on that failed the handshake";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("lithonote_data"), std::string::npos);
        EXPECT_NE(std::string(error.what()).find("handshake failed"), std::string::npos);
    }
}

TEST(AddonFolder, MissingAndForeignLibrariesSayWhatTheyAre) {
    const testing::TempFolder empty;
    // In an empty temporary folder every expected add-on is still listed, with no library and a
    // problem starting "not loaded: "; rfind with position 0 tests that prefix.
    const AddonFolder nothing(empty / "", handshake::BuildTable());
    for (const auto& addon : nothing.Addons()) {
        EXPECT_EQ(addon.library, nullptr);
        EXPECT_EQ(addon.Problem().rfind("not loaded: ", 0), 0u) << addon.Problem();
    }
    const AddonFolder foreign(LITHONOTE_FOREIGN_ADDON_DIR, handshake::BuildTable());
    // The foreign folder's library lacks the get_additional_name export, and the problem text says
    // exactly that.
    EXPECT_EQ(foreign.Addons()[0].Problem(), "not an add-on: no get_additional_name");
    // A known name that is not genuine throws runtime_error, whereas a name the folder does not
    // expect at all throws invalid_argument.
    EXPECT_THROW(foreign.Genuine("lithonote_data"), std::runtime_error);
    EXPECT_THROW(foreign.Genuine("lithonote_nothing"), std::invalid_argument);
}

TEST(DataObject, IsTheDataAddonsTextColumnAndFillsFromABoringFile) {
    const AddonFolder folder(kAddonFolder, handshake::BuildTable());
    const AddonLibrary& data_addon = folder.Genuine("lithonote_data");
    const DataObject data(data_addon);
    ASSERT_NE(data.Get(), nullptr);
    EXPECT_EQ(data.Get()->GetVersion(), kTextColumnDataVersion);

    TDwXmlDocument document;
    ASSERT_TRUE(ReadXmlDocument(LITHONOTE_EXAMPLE_BORING, document));
    TDwXmlNode* boring = DocumentElement(document);
    ASSERT_NE(boring, nullptr);
    EXPECT_EQ(boring->NodeType, kXmlElement);
    // The get export is called through the genuine library on the document element and the freshly
    // made data object.
    EXPECT_EQ(data_addon.Export<exports::XmlGet>()(boring, data.Get()), 12);
    const TTextColumnData* column = AsTextColumnData(data.Get());
    ASSERT_NE(column, nullptr);
    // After the get, the same object viewed as TTextColumnData carries the header read from the
    // file.
    EXPECT_EQ(column->Header, u"液状化判定");
}

TEST(XmlDocument, WrittenDocumentsReadBackAndADocumentWithoutElementHasNone) {
    const testing::TempFolder folder;
    TDwXmlDocument written;
    // AddChild returns the new child, so the chain builds root, then ボーリング, then 孔名 with the text
    // "B-1".
    written.Root.AddChild(u"ボーリング")->AddChild(u"孔名")->Text = u"B-1";
    ASSERT_TRUE(WriteXmlDocument(folder / "boring.xml", written));
    TDwXmlDocument read;
    ASSERT_TRUE(ReadXmlDocument(folder / "boring.xml", read));
    TDwXmlNode* boring = DocumentElement(read);
    ASSERT_NE(boring, nullptr);
    EXPECT_EQ(boring->Name, u"ボーリング");
    ASSERT_NE(boring->FindChild(u"孔名"), nullptr);
    EXPECT_EQ(boring->FindChild(u"孔名")->Text, u"B-1");

    TDwXmlDocument empty;
    // A document with no element under its root gives nullptr, which every caller of
    // DocumentElement has to check.
    EXPECT_EQ(DocumentElement(empty), nullptr);
}

}  // namespace
}  // namespace lithonote::sdk
