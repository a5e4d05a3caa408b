// lnhost edit: the BED editor host's road. The data and editor add-ons are loaded and greeted,
// the boring's text column is read into a data object, the editor's menu entry goes under the
// host's "mAddon" menu, and a script plays the editing window as a person would: on the
// terminal's forms, or with --gui on real windows under lnhost's own host window (Windows).
// At its end the column build makes goes into the file's own bytes in place of the old one,
// every other byte kept; a session that changed nothing writes nothing. What a save could not
// do without losing the person's bytes is refused before the window opens, unless asked for.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "common/text_column_data.h"
#include "common/version_code.h"
#include "host/addon_loading.h"
#include "host/commands.h"
#include "host/gui_edit.h"
#include "host/gui_settings.h"
#include "host/host_menu.h"
#include "host/host_objects.h"
#include "host/options.h"
#include "interface/data_exports.h"
#include "interface/editor_exports.h"
#include "interface/frame_exports.h"
#include "interface/text_column_xml_exports.h"
#include "platform/file_bytes.h"
#include "platform/utf8.h"
#include "sdk/boring_file.h"
#include "sdk/data_object.h"
#include "ui/model/layout_text.h"
#include "ui/script/script_session.h"

namespace lithonote::host {
namespace {

constexpr char kUsage[] =
    "expected: edit BORING [--script FILE] [-o OUT] [--save-as-shift-jis] [--rewrite-whole] "
    "[--accept-column-changes] [--gui [--screenshot DIR]]";

struct EditOptions {
    std::filesystem::path directory;
    std::filesystem::path file;
    std::optional<std::string> script;
    std::optional<std::filesystem::path> output;
    GuiOptions gui;
    bool save_as_shift_jis = false;
    sdk::SaveConsent consent;
};

EditOptions TakeEditOptions(Arguments arguments) {
    EditOptions options;
    options.directory = TakeAddonDirectory(arguments);
    options.script = TakeOption(arguments, "--script");
    if (const auto output = TakeOption(arguments, "-o")) {
        options.output = *output;
    }
    options.save_as_shift_jis = TakeFlag(arguments, "--save-as-shift-jis");
    options.consent.rewrite_whole = TakeFlag(arguments, "--rewrite-whole");
    options.consent.accept_column_changes = TakeFlag(arguments, "--accept-column-changes");
    options.gui = TakeGuiOptions(arguments, "the editor's real windows");
    RefuseUnknownOptions(arguments);
    if (arguments.size() != 1) {
        throw std::invalid_argument(kUsage);
    }
    options.file = arguments[0];
    return options;
}

// A refusal of the SDK with lnhost's way on: the option that gives the consent it needs.
[[noreturn]] void Refuse(const sdk::ESaveRefused& refused) {
    using Consent = sdk::ESaveRefused::Consent;
    const char* option = refused.Needs() == Consent::RewriteWhole ? "--rewrite-whole"
                         : refused.Needs() == Consent::AcceptColumnChanges
                             ? "--accept-column-changes"
                         : refused.Needs() == Consent::ConvertToShiftJis ? "--save-as-shift-jis"
                                                                         : nullptr;
    // A list of rows ends on a line of its own.
    const std::string what = refused.what();
    const bool list = what.find('\n') != std::string::npos;
    throw std::runtime_error(
        what + (list ? "\nNothing was opened" : "; nothing was opened") +
        (option != nullptr ? std::string(". Run again with ") + option + " to go ahead all the same"
                           : std::string()));
}

// What could stop the save, known before the window opens: the file's encoding, where it goes
// and whether the column can go into the file's own bytes. Throws with the reason and the way
// on.
void CheckSavable(sdk::BoringFile& boring, const EditOptions& options) {
    if (!boring.CanSave()) {
        if (!options.save_as_shift_jis) {
            throw std::runtime_error(
                platform::DescribeFile(options.file) + " is in " + boring.EncodingName() +
                ", which lnhost reads but cannot write back; nothing was opened. Run again with "
                "--save-as-shift-jis to save the whole file in Shift_JIS, its XML declaration "
                "saying so");
        }
        boring.ConvertToShiftJis();
    }
    try {
        boring.CheckSave(options.output.value_or(options.file), options.consent);
    } catch (const sdk::ESaveRefused& refused) {
        Refuse(refused);
    }
}

// The boring the editor asks for through the data accesser.
HostBoring* g_current = nullptr;

std::int32_t LN_CDECL CurrentBoring(std::int32_t /*reserved*/, TBoringData** data) {
    if (data == nullptr) {
        return -1;
    }
    *data = g_current;
    return g_current != nullptr ? 1 : 0;
}

// The editor bound to lnhost as the BED editor host binds it: the current boring, the data
// accesser and the host's menu with the editor's entry under "mAddon".
class EditorHost {
  public:
    EditorHost(const AddonLibrary& editor, TBasicAdditionalData* data, ui::TScriptSession* session,
               void* window)
        : owner_(session, window), menu_(&owner_) {
        boring_.Keep(kTextColumnDataName, data);
        g_current = &boring_;
        if (window != nullptr) {
            editor.Export<exports::SetWindowHandle>()(window);
        }
        menu_.Add(u"mFile").SetCaption(u"ファイル(&F)");
        menu_.Add(u"mAddon").SetCaption(u"アドオン(&A)");
        editor.Export<exports::SetDataAccesser>()(&CurrentBoring);
        editor.Export<exports::SetCurrentData>()(&boring_);
        editor.Export<exports::GetMenu>()(&menu_, &CreateHostMenuItem,
                                          static_cast<std::int32_t>(kBedEditorCode));
        calls_ = {
            [on_menu = editor.Export<exports::OnMenu>()](HostMenuItem& item) { on_menu(&item); },
            editor.Export<exports::DataUpdate>(), editor.Export<exports::OnClose>()};
    }
    ~EditorHost() { g_current = nullptr; }
    EditorHost(const EditorHost&) = delete;
    EditorHost& operator=(const EditorHost&) = delete;

    HostMenu& Menu() { return menu_; }
    const EditHostCalls& Calls() const { return calls_; }

  private:
    HostBoring boring_;
    HostOwner owner_;
    HostMenu menu_;
    EditHostCalls calls_;
};

// The host's own words of a script.
void AddHostWords(ui::TScriptSession& session, EditorHost& host) {
    session.AddWord("menu", [&host](const std::u16string& caption, std::string& reason) {
        HostMenuItem* item = host.Menu().FindCaption(caption);
        if (item == nullptr) {
            reason = "the host menu has no item " + platform::ToUtf8(caption);
            return false;
        }
        host.Calls().menu(*item);
        return true;
    });
    session.AddWord("update", [&host](const std::u16string&, std::string&) {
        host.Calls().update();
        return true;
    });
    session.AddWord("hostclose", [&host](const std::u16string&, std::string&) {
        host.Calls().close();
        return true;
    });
}

// No script: the window as it opens is printed, and nothing is saved.
int ShowWindowOnly(EditorHost& host, ui::TScriptSession& session) {
    HostMenuItem* entry = host.Menu().FindCaption(u"追加テキスト欄");
    if (entry == nullptr) {
        throw std::runtime_error("the editor add-on put no entry in the host menu");
    }
    host.Calls().menu(*entry);
    if (session.Topmost() == nullptr) {
        throw std::runtime_error("the editor add-on opened no window");
    }
    std::cout << ui::LayoutText(*session.Topmost());
    host.Calls().close();
    return 0;
}

// The script on the terminal's forms; false when it stopped (the reason is on stderr).
bool PlayOnTerminal(EditorHost& host, ui::TScriptSession& session, const std::string& script) {
    session.Run();
    host.Calls().close();
    if (session.Stopped()) {
        std::fprintf(stderr, "lnhost edit: %s: %s; nothing saved\n", script.c_str(),
                     session.Failure().c_str());
        return false;
    }
    return true;
}

// Saves the session; false when the target was left as it was and the boring went to a new file
// beside it (the note says why and where).
bool Save(sdk::BoringFile& boring, const AddonLibrary& data_addon, TBasicAdditionalData* data,
          const std::filesystem::path& target, const sdk::SaveConsent& consent) {
    std::string note;
    const auto saved =
        boring.Save(data_addon.Export<exports::XmlBuild>(), data, target, note, consent);
    if (const std::size_t replaced = boring.ReplacedInConversion(); replaced != 0) {
        std::fprintf(stderr, "lnhost edit: %s: %zu %s that Shift_JIS lacks %s written as \"?\"\n",
                     platform::DescribeFile(target).c_str(), replaced,
                     replaced == 1 ? "character" : "characters", replaced == 1 ? "was" : "were");
    }
    if (!note.empty()) {
        std::fprintf(stderr, "lnhost edit: %s: %s\n", platform::DescribeFile(target).c_str(),
                     note.c_str());
    }
    const TTextColumnData* column = AsTextColumnData(data);
    const std::size_t rows = column != nullptr ? column->RowCount() : 0;
    switch (saved) {
        case sdk::BoringSave::Unchanged:
            std::printf("%zu rows: unchanged, %s %s\n", rows,
                        target == boring.Path() ? "nothing written to" : "copied to",
                        target.string().c_str());
            return true;
        case sdk::BoringSave::WrittenBeside:
            std::printf("%zu rows: saved %s, not %s\n", rows,
                        boring.WrittenBeside().string().c_str(), target.string().c_str());
            return false;
        case sdk::BoringSave::Spliced:
        case sdk::BoringSave::Rewritten:
            break;
    }
    std::printf("%zu rows: saved %s\n", rows, target.string().c_str());
    return true;
}

// The column as the editor leaves it when a person opens its window and closes it without an
// edit: the editor rebuilds the column from its grid (depths to two decimals, only rows it can
// keep), so this, not the file's column, is what a session without edits would save. Returns
// what it drops or changes of the file's column.
std::vector<std::string> KeepColumnAsTheEditorLeavesIt(sdk::BoringFile& boring,
                                                       const AddonLibrary& data_addon,
                                                       const AddonLibrary& editor) {
    const sdk::DataObject untouched(data_addon);
    data_addon.Export<exports::XmlGet>()(&boring.Boring(), untouched.Get());
    ui::TScriptSession unseen;
    {
        EditorHost host(editor, untouched.Get(), &unseen, nullptr);
        HostMenuItem* entry = host.Menu().FindCaption(u"追加テキスト欄");
        if (entry == nullptr) {
            throw std::runtime_error("the editor add-on put no entry in the host menu");
        }
        host.Calls().menu(*entry);
        host.Calls().update();
        host.Calls().close();
    }
    return boring.KeepColumn(data_addon.Export<exports::XmlBuild>(), untouched.Get());
}

}  // namespace

int RunEdit(const Arguments& arguments) {
    const EditOptions options = TakeEditOptions(arguments);

    // A script that cannot be read stops before anything is loaded; under --gui the real
    // windows' player reads it.
    ui::TScriptSession session(&std::cout);
    std::string script;
    if (options.script) {
        script = platform::ReadFileBytes(*options.script);
        std::string failure;
        if (!ui::CheckScriptText(script, failure)) {
            std::fprintf(stderr, "lnhost edit: %s: %s\n", options.script->c_str(), failure.c_str());
            return 2;
        }
    }
    // A file cut short or with a contradicted byte-order mark would be saved as wrongly as it
    // was read: refused before anything opens.
    sdk::BoringFile boring(options.file, sdk::BoringRead::AsFarAsItGoes);
    if (!boring.Faults().empty()) {
        std::string faults;
        for (const sdk::BoringFault& fault : boring.Faults()) {
            faults += fault.text + "; ";
        }
        throw std::runtime_error(faults + "nothing was opened");
    }
    // Only the window as it opens is shown without a script on the terminal: nothing to save.
    if (options.script || options.gui.gui) {
        CheckSavable(boring, options);
    }

    const AddonLibrary data_addon(options.directory, "lithonote_data");
    const AddonLibrary editor(options.directory, "lithonote_editor");
    RequireGenuine(data_addon, KnownAddon("lithonote_data"));
    RequireGenuine(editor, KnownAddon("lithonote_editor"));
    // Made after the add-ons were loaded, so that it goes before they unload.
    const sdk::DataObject data(data_addon);
    data_addon.Export<exports::XmlGet>()(&boring.Boring(), data.Get());
    const std::vector<std::string> changes =
        KeepColumnAsTheEditorLeavesIt(boring, data_addon, editor);
    if (options.script || options.gui.gui) {
        try {
            sdk::RefuseColumnChanges(options.file, changes, options.consent);
        } catch (const sdk::ESaveRefused& refused) {
            Refuse(refused);
        }
    }

    std::optional<EditHostWindow> window;
    if (options.gui.gui) {
        window.emplace(u"lnhost edit - " + platform::FromUtf8(options.file.filename().string()));
    }
    {
        EditorHost host(editor, data.Get(), options.gui.gui ? nullptr : &session,
                        window ? window->Handle() : nullptr);
        AddHostWords(session, host);
        if (options.gui.gui) {
            if (!window->Run(host.Menu(), host.Calls(), options.script, options.gui.screenshots)) {
                return 2;
            }
        } else if (!options.script) {
            return ShowWindowOnly(host, session);
        } else {
            if (!session.Load(script)) {
                std::fprintf(stderr, "lnhost edit: %s: %s\n", options.script->c_str(),
                             session.Failure().c_str());
                return 2;
            }
            if (!PlayOnTerminal(host, session, *options.script)) {
                return 2;
            }
        }
    }
    return Save(boring, data_addon, data.Get(), options.output.value_or(options.file),
                options.consent)
               ? 0
               : 1;
}

}  // namespace lithonote::host
