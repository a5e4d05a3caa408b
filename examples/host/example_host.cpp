// A small host of the Lithonote add-ons, built from the installed SDK alone. What it does is
// what every host does:
//   1. load the add-on folder, identify the four and run the handshake with the host's own
//      derivation table, read at run time;
//   2. read a boring file and fill a text column data object (made by the data add-on) from
//      it with `get`, then read the depth texts back as it would to draw the column's body;
//   3. keep the object in the boring's additional-data store and hand the boring to the
//      viewer, then ask it for its column and the size of its legend;
//   4. let the viewer and the sheet add their settings records to the host's settings
//      container, and save them;
//   5. given SAVED_BORING, change the column's header as an editing host would and save the
//      boring there: the column build makes spliced into the file's own bytes, every other
//      byte as it was.
// Every file goes through the SDK's safe replacement. Exports are looked up by the names the
// interface headers list, `viewer.Export<exports::GetColumn>()`: each comes typed as its
// prototype, and a misspelt name does not compile.
//
//   example_host ADDON_DIR TABLE_FILE BORING_FILE SETTINGS_FILE [SAVED_BORING]
#include <cstdint>
#include <cstdio>
#include <exception>
#include <map>
#include <string>
#include <vector>

#include "common/text_column_data.h"
#include "common/version_code.h"
#include "interface/sheet_exports.h"
#include "interface/text_column_xml_exports.h"
#include "interface/viewer_exports.h"
#include "sdk/addon_folder.h"
#include "sdk/blank_drawing_context.h"
#include "sdk/boring_file.h"
#include "sdk/data_object.h"
#include "sdk/depth_texts.h"
#include "sdk/derivation_table_file.h"
#include "sdk/safe_file.h"
#include "sdk/text_conversion.h"
#include "util/json/json_values.h"

namespace {

using namespace lithonote;

// The host's boring. Its store keeps the data add-on's objects under their identifier and does
// not own them: the host gives them back to destroy_data.
class Boring final : public TBoringData, private TAdditionalDataStore {
  public:
    void Keep(const HostString& identifier, TBasicAdditionalData* object) {
        objects_[identifier] = object;
    }
    TAdditionalDataStore& LN_CDECL AdditionalDataStore() override { return *this; }

  private:
    TBasicAdditionalData* LN_CDECL Find(const HostString& identifier) override {
        const auto found = objects_.find(identifier);
        return found == objects_.end() ? nullptr : found->second;
    }
    std::map<HostString, TBasicAdditionalData*> objects_;
};

// JSON text of a settings value: how this host keeps its settings file.
std::string JsonText(const TDwBasicJsonObject& value) {
    if (value.Kind == kJsonKindInteger) {
        return std::to_string(value.AsInteger());
    }
    if (value.Kind == kJsonKindBoolean) {
        return value.AsBoolean() ? "true" : "false";
    }
    const auto* container = dynamic_cast<const TDwBasicJsonArray*>(&value);
    if (container == nullptr) {
        std::string text = "\"";
        for (const char c : sdk::ToUtf8(value.AsString())) {
            if (c == '"' || c == '\\') {
                text += '\\';
            }
            text += c;
        }
        return text + "\"";
    }
    const bool object = value.Kind == kJsonKindObject;
    std::string text = object ? "{" : "[";
    for (const auto& child : container->Children) {
        text += text.size() > 1 ? ", " : "";
        if (object) {
            text += "\"" + sdk::ToUtf8(child->Key) + "\": ";
        }
        text += JsonText(*child);
    }
    return text + (object ? "}" : "]");
}

int Run(const char* addon_dir, const char* table_file, const char* boring_file,
        const char* settings_file, const char* saved_boring) {
    // 1. The add-ons, checked with this host's table.
    const auto table = sdk::ReadDerivationTable(table_file);
    const sdk::AddonFolder folder(addon_dir, table);
    for (const auto& addon : folder.Addons()) {
        if (addon.identity) {
            std::printf("%-22s  %-28s  0x%X  handshake %s\n",
                        addon.file.filename().string().c_str(),
                        sdk::ToUtf8(addon.identity->first).c_str(),
                        static_cast<unsigned>(addon.identity->second),
                        addon.HandshakeAnswered() ? "ok" : "failed");
        }
        if (!addon.Genuine()) {
            std::printf("%s: %s\n", addon.expected.stem.c_str(), addon.Problem().c_str());
        }
    }
    if (!folder.AllGenuine()) {
        return 1;
    }
    const sdk::AddonLibrary& data_addon = folder.Genuine("lithonote_data");
    const sdk::AddonLibrary& viewer = folder.Genuine("lithonote_viewer");
    const sdk::AddonLibrary& sheet = folder.Genuine("lithonote_sheet");

    // 2. The boring's text column, read by the data add-on from the host's XML. The file
    // keeps its bytes for the save; a file that is no boring throws, naming it and why.
    const sdk::DataObject data(data_addon);
    sdk::BoringFile file(boring_file);
    std::printf("get: %d rows\n", data_addon.Export<exports::XmlGet>()(&file.Boring(), data.Get()));
    const auto build = data_addon.Export<exports::XmlBuild>();
    // The column as read: a save of the same column writes nothing. What the data object does
    // not keep of the file's own column (rows without a depth, a third decimal) is named.
    const std::vector<std::string> changes = file.KeepColumn(build, data.Get());
    // The rows as a host reads them to draw the column's body: first the size each text
    // needs, then the text with its depth. An add-on that answers otherwise throws.
    const std::vector<sdk::DepthText> rows = sdk::ReadDepthTexts(data_addon, data.Get());
    int row = 0;
    for (const sdk::DepthText& depth_text : rows) {
        std::printf("row %2d  %7s m  %s\n", row++, sdk::ToUtf8(depth_text.depth.GetText()).c_str(),
                    sdk::ToUtf8(depth_text.text).c_str());
    }

    // 3. The viewer's column and legend for this boring.
    Boring boring;
    boring.Keep(kTextColumnDataName, data.Get());
    const auto set_current_data = viewer.Export<exports::SetCurrentData>();
    set_current_data(&boring);
    const auto code = static_cast<std::int32_t>(kLogViewerCode);
    TColumnDescription column{};
    viewer.Export<exports::GetColumn>()(code, &column);
    std::printf("column: %s, %d/100 mm wide, after host column %d\n",
                sdk::ToUtf8(column.Caption).c_str(), column.Width, column.InsertPosition);
    // The page the viewer measures its legend on: the small layout of form 3400. This host
    // prints nothing, so the page draws nothing.
    sdk::BlankDrawingContext page(/*large_layout=*/false, 3400);
    std::int32_t legend[2] = {0, 0};
    const std::int32_t shown = viewer.Export<exports::GetLegendSize>()(code, &page, legend);
    std::printf("legend: %s, %d x %d /100 mm\n", shown ? "shown" : "hidden", legend[0], legend[1]);
    // The add-on keeps no pointer to the boring once the host takes it away.
    set_current_data(nullptr);

    // 4. The settings records: made by the add-ons, owned by the host's container.
    TDwJsonArray settings;
    for (const sdk::AddonLibrary* addon : {&viewer, &sheet}) {
        addon->Export<exports::BuildSetting>()(&settings);
    }
    sdk::WriteFileSafely(settings_file, JsonText(settings) + "\n");
    std::printf("settings: %d records saved to %s\n", JsonChildCount(settings), settings_file);

    // 5. The column changed and the boring saved. Known before any work: where it can go, and
    // nothing lost that the person did not consent to (here: nothing).
    if (saved_boring != nullptr) {
        if (!file.CanSave()) {
            file.ConvertToShiftJis();
        }
        const sdk::SaveConsent consent;
        file.CheckSave(saved_boring, consent);
        sdk::RefuseColumnChanges(file.Path(), changes, consent);
        AsTextColumnData(data.Get())->Header += u"（例）";
        std::string note;
        const sdk::BoringSave saved = file.Save(build, data.Get(), saved_boring, note, consent);
        const bool beside = saved == sdk::BoringSave::WrittenBeside;
        std::printf("boring: %s%s%s%s\n",
                    saved == sdk::BoringSave::Spliced     ? "column spliced in, saved to "
                    : saved == sdk::BoringSave::Unchanged ? "unchanged, copied to "
                    : saved == sdk::BoringSave::Rewritten ? "written whole to "
                                                          : "not saved over it, but to ",
                    beside ? file.WrittenBeside().string().c_str() : saved_boring,
                    note.empty() ? "" : ": ", note.c_str());
        if (beside) {
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr,
                     "usage: example_host ADDON_DIR TABLE_FILE BORING_FILE SETTINGS_FILE "
                     "[SAVED_BORING]\n");
        return 2;
    }
    try {
        return Run(argv[1], argv[2], argv[3], argv[4], argc == 6 ? argv[5] : nullptr);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "example_host: %s\n", error.what());
        return 1;
    }
}
