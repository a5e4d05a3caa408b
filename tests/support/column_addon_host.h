// What the viewer and sheet tests do as a host: load the add-on afresh for each test (its
// module-wide state starts anew), hand it borings, and read its settings record back.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/text_column_data.h"
#include "host/addon_loading.h"
#include "host/host_objects.h"
#include "interface/ui_addon_exports.h"
#include "ui/model/layout_text.h"
#include "ui/script/script_session.h"
#include "util/json/json_values.h"

namespace lithonote::testing {

// What the editor tests' host holds: the header 液状化判定 and a table of ◎ (なし) and ○ (小),
// kept by the boring under the text column's identifier.
inline void FillEditorHostData(TTextColumnData& data, host::HostBoring& boring) {
    data.Header = u"液状化判定";
    for (const auto& [symbol, comment] : {std::pair{u"◎", u"なし"}, {u"○", u"小"}}) {
        auto& row = data.SymbolTable.AddRow();
        row.Symbol = symbol;
        row.Comment = comment;
    }
    boring.Keep(kTextColumnDataName, &data);
}

class ColumnAddonTest : public ::testing::Test {
  protected:
    explicit ColumnAddonTest(std::string stem) : stem_(std::move(stem)) {}
    void SetUp() override {
        library = std::make_unique<host::AddonLibrary>(host::DefaultAddonDirectory(), stem_);
    }
    void TearDown() override { library.reset(); }

    template <typename Name>
    typename Name::Fn Get() const {
        return library->Export<Name>();
    }

    // A boring whose text column data has the header, the table rows and as many rows.
    host::HostBoring& Boring(std::u16string header,
                             std::vector<std::pair<std::u16string, std::u16string>> table,
                             std::size_t rows) {
        auto data = std::make_unique<TTextColumnData>();
        data->Header = std::move(header);
        for (auto& [symbol, comment] : table) {
            auto& row = data->SymbolTable.AddRow();
            row.Symbol = symbol;
            row.Comment = comment;
        }
        for (std::size_t i = 0; i < rows; ++i) {
            auto& row = data->AddRow();
            row.Depth = TDepth(static_cast<std::int32_t>(i + 1) * 100000);
            row.Text = std::u16string(1, u'A');
        }
        auto boring = std::make_unique<host::HostBoring>();
        boring->Keep(kTextColumnDataName, data.get());
        data_.push_back(std::move(data));
        borings_.push_back(std::move(boring));
        return *borings_.back();
    }

    // A settings container holding the one record build_setting adds now.
    std::unique_ptr<TDwJsonObject> Built() const {
        auto settings = std::make_unique<TDwJsonObject>(u"");
        EXPECT_EQ(Get<exports::BuildSetting>()(settings.get()), 1);
        EXPECT_EQ(JsonChildCount(*settings), 1);
        return settings;
    }

    // The line of the named control in the layout of the index-th form shown.
    std::string ShownLine(std::size_t index, const std::string& name) const {
        return index < session.shown.size() ? ui::LayoutLine(session.shown[index].layout, name)
                                            : std::string("(no form shown)");
    }

    std::unique_ptr<host::AddonLibrary> library;
    // The person at the dialogs: the add-ons show them through the owner's presenter.
    ui::TScriptSession session;
    host::HostOwner owner{&session};

  private:
    std::string stem_;
    std::vector<std::unique_ptr<TTextColumnData>> data_;
    std::vector<std::unique_ptr<host::HostBoring>> borings_;
};

// A settings record: the add-on's "dll_name" and the given members.
inline std::unique_ptr<TDwJsonObject> Record(
    std::u16string dll_name, std::vector<std::unique_ptr<TDwBasicJsonObject>> members) {
    auto record = std::make_unique<TDwJsonObject>(u"");
    AddJsonChild(*record, MakeJsonString(u"dll_name", std::move(dll_name)));
    for (auto& member : members) {
        AddJsonChild(*record, std::move(member));
    }
    return record;
}

template <typename... Values>
std::vector<std::unique_ptr<TDwBasicJsonObject>> Members(Values... values) {
    std::vector<std::unique_ptr<TDwBasicJsonObject>> members;
    (members.push_back(std::move(values)), ...);
    return members;
}

}  // namespace lithonote::testing
