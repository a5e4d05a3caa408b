// lnhost edit: the BED editor host's road. The data and editor add-ons are loaded and greeted,
// the boring's text column is read into a data object, the editor's menu entry goes under the
// host's "mAddon" menu, and a script plays the editing window as a person would: on the
// terminal's forms, or with --gui on real windows under lnhost's own host window (Windows).
// At its end the text column is built back in place of the old one and the boring is saved.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <system_error>

#include "common/text_column_data.h"
#include "common/version_code.h"
#include "host/addon_library.h"
#include "host/boring_file.h"
#include "host/commands.h"
#include "host/gui_edit.h"
#include "host/gui_settings.h"
#include "host/host_menu.h"
#include "host/host_objects.h"
#include "host/options.h"
#include "interface/data_exports.h"
#include "interface/editor_exports.h"
#include "interface/frame_exports.h"
#include "platform/file_bytes.h"
#include "platform/ui/layout_text.h"
#include "platform/ui/script/script_session.h"
#include "platform/utf8.h"
#include "util/xml/xml_file.h"

namespace lithonote::host {
namespace {

constexpr char16_t kColumnElement[] = u"追加テキストデータ";

// The boring the editor asks for through the data accesser.
HostBoring* g_current = nullptr;

std::int32_t LN_CDECL CurrentBoring(std::int32_t /*reserved*/, TBoringData** data) {
    if (data == nullptr) {
        return -1;
    }
    *data = g_current;
    return g_current != nullptr ? 1 : 0;
}

// Replaces the boring's text column subtree with what build makes, where the old one stood
// (appended when there was none).
void RebuildColumn(const AddonLibrary& data_addon, TDwXmlNode& boring, TBasicAdditionalData* data) {
    TDwXmlNode scratch;
    data_addon.Export<XmlBuildFn>("build")(&scratch, data);
    auto& children = boring.Children;
    auto old = std::find_if(children.begin(), children.end(), [](const auto& child) {
        return child->NodeType == kXmlElement && child->Name == kColumnElement;
    });
    if (scratch.Children.empty()) {
        if (old != children.end()) {
            children.erase(old);
        }
        return;
    }
    std::shared_ptr<TDwXmlNode> built = std::move(scratch.Children.front());
    built->Parent = &boring;
    scratch.Children.clear();
    if (old != children.end()) {
        *old = std::move(built);
    } else {
        children.push_back(std::move(built));
    }
}

// The writer replaces the target only once the whole document is safe beside it.
void SaveBoring(TDwXmlDocument& document, const std::filesystem::path& target) {
    if (!WriteXmlFile(target, document, document.CompactEmpty)) {
        throw std::runtime_error("cannot write " + target.string());
    }
}

}  // namespace

int RunEdit(const Arguments& given) {
    Arguments arguments = given;
    const auto directory = TakeAddonDirectory(arguments);
    const auto script_path = TakeOption(arguments, "--script");
    const auto output = TakeOption(arguments, "-o");
    const auto [gui, screenshots] = TakeGuiOptions(arguments, "the editor's real windows");
    if (arguments.size() != 1) {
        throw std::invalid_argument(
            "expected: edit BORING [--script FILE] [-o OUT] [--gui [--screenshot DIR]]");
    }
    const std::filesystem::path file = arguments[0];

    // The host's own words; what they do is known once the add-ons are loaded.
    ui::TScriptSession session(&std::cout);
    ui::TScriptSession::TWordHandler menu_word, update_word, close_word;
    session.AddWord("menu", [&](const std::u16string& rest, std::string& reason) {
        return menu_word(rest, reason);
    });
    session.AddWord("update", [&](const std::u16string& rest, std::string& reason) {
        return update_word(rest, reason);
    });
    session.AddWord("hostclose", [&](const std::u16string& rest, std::string& reason) {
        return close_word(rest, reason);
    });
    // Under --gui the real windows' player reads the script.
    if (!gui && script_path && !session.Load(platform::ReadFileBytes(*script_path))) {
        std::fprintf(stderr, "lnhost edit: %s: %s\n", script_path->c_str(),
                     session.Failure().c_str());
        return 2;
    }

    const AddonLibrary data_addon(directory, "lithonote_data");
    const AddonLibrary editor(directory, "lithonote_editor");
    RequireGenuine(data_addon, KnownAddon("lithonote_data"));
    RequireGenuine(editor, KnownAddon("lithonote_editor"));

    TDwXmlDocument document;
    TDwXmlNode* boring_node = &ReadBoringDocument(file, document);
    // Made after the add-ons were loaded, so that it goes before they unload.
    const HostData host_data(data_addon);
    TBasicAdditionalData* data = host_data.Get();
    data_addon.Export<XmlGetFn>("get")(boring_node, data);

    HostBoring boring;
    boring.Keep(kTextColumnDataName, data);
    g_current = &boring;
    // Under --gui the editor shows its own real windows, owned by lnhost's host window.
    std::optional<EditHostWindow> window;
    if (gui) {
        window.emplace(u"lnhost edit - " + platform::FromUtf8(file.filename().string()));
        editor.Export<SetWindowHandleFn>("set_window_handle")(window->Handle());
    }
    HostOwner owner(gui ? nullptr : &session, gui ? window->Handle() : nullptr);
    HostMenu menu(&owner);
    menu.Add(u"mFile").SetCaption(u"ファイル(&F)");
    menu.Add(u"mAddon").SetCaption(u"アドオン(&A)");
    editor.Export<SetDataAccesserFn>("set_data_accesser")(&CurrentBoring);
    editor.Export<SetCurrentDataFn>("set_current_data")(&boring);
    editor.Export<GetMenuFn>("get_menu")(&menu, &CreateHostMenuItem,
                                         static_cast<std::int32_t>(kBedEditorCode));

    const auto on_menu = editor.Export<OnMenuFn>("on_menu");
    menu_word = [&](const std::u16string& caption, std::string& reason) {
        HostMenuItem* item = menu.FindCaption(caption);
        if (item == nullptr) {
            reason = "the host menu has no item " + platform::ToUtf8(caption);
            return false;
        }
        on_menu(item);
        return true;
    };
    const auto data_update = editor.Export<DataUpdateFn>("data_update");
    const auto on_close = editor.Export<OnCloseFn>("on_close");
    update_word = [&](const std::u16string&, std::string&) {
        data_update();
        return true;
    };
    close_word = [&](const std::u16string&, std::string&) {
        on_close();
        return true;
    };

    if (gui) {
        const EditHostCalls calls{[&](HostMenuItem& item) { on_menu(&item); }, data_update,
                                  on_close};
        const bool completed = window->Run(menu, calls, script_path, screenshots);
        g_current = nullptr;
        if (!completed) {
            return 2;
        }
    } else if (!script_path) {
        // No script: the window as it opens, then nothing is saved.
        HostMenuItem* entry = menu.FindCaption(u"追加テキスト欄");
        if (entry == nullptr || on_menu(entry) != 1 || session.Topmost() == nullptr) {
            throw std::runtime_error("the editor add-on opened no window");
        }
        std::cout << ui::LayoutText(*session.Topmost());
        on_close();
        g_current = nullptr;
        return 0;
    } else {
        session.Run();
        if (session.Stopped()) {
            on_close();
            g_current = nullptr;
            std::fprintf(stderr, "lnhost edit: %s: %s; nothing saved\n", script_path->c_str(),
                         session.Failure().c_str());
            return 2;
        }
        on_close();
        g_current = nullptr;
    }
    RebuildColumn(data_addon, *boring_node, data);
    const std::filesystem::path target = output ? std::filesystem::path(*output) : file;
    SaveBoring(document, target);
    const TTextColumnData* column = AsTextColumnData(data);
    std::printf("%zu rows: saved %s\n", column != nullptr ? column->RowCount() : 0,
                target.string().c_str());
    return 0;
}

}  // namespace lithonote::host
