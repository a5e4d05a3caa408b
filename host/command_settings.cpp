// lnhost settings viewer|sheet: the add-on's settings dialog on the terminal, played from a
// script, or as a real window (--gui, Windows), then the settings file written from the
// add-on's record.
#include <cstdio>
#include <iostream>

#include "host/addon_loading.h"
#include "host/commands.h"
#include "host/gui_settings.h"
#include "host/host_objects.h"
#include "host/log/log_columns.h"
#include "host/options.h"
#include "host/settings_file.h"
#include "host/text_presenter.h"
#include "interface/viewer_exports.h"
#include "platform/file_bytes.h"
#include "platform/utf8.h"
#include "ui/script/script_session.h"

namespace lithonote::host {

namespace {

// The dialog on the terminal, or played by the script session.
std::int32_t ShowSettingOnTerminal(AddonLibrary& addon, ui::TScriptSession& session,
                                   bool scripted) {
    TTextPresenter terminal(std::cin, std::cout);
    HostOwner owner(scripted ? static_cast<ui::TPresenter*>(&session) : &terminal);
    return addon.Export<exports::ShowSetting>()(&owner);
}

}  // namespace

int RunSettings(const Arguments& given) {
    Arguments arguments = given;
    const auto directory = TakeAddonDirectory(arguments);
    const std::string settings_path =
        TakeOption(arguments, "--settings").value_or(kDefaultSettingsFile);
    const auto script_path = TakeOption(arguments, "--script");
    const auto [gui, screenshots] = TakeGuiOptions(arguments, "the add-on's real dialog");
    if (arguments.size() != 1 || (arguments[0] != "viewer" && arguments[0] != "sheet")) {
        throw std::invalid_argument("name the add-on: viewer or sheet");
    }
    const AddonIdentity& expected = KnownAddon("lithonote_" + arguments[0]);
    AddonLibrary addon(directory, expected.stem);
    RequireGenuine(addon, expected);

    ui::TScriptSession session(&std::cout);
    if (!gui && script_path && !session.Load(platform::ReadFileBytes(*script_path))) {
        std::fprintf(stderr, "lnhost settings: %s: %s\n", script_path->c_str(),
                     session.Failure().c_str());
        return 2;
    }

    SettingsFile file(settings_path);
    const auto container = file.Container();
    addon.Export<exports::GetSetting>()(container.get());
    if (arguments[0] == "viewer") {
        addon.Export<exports::SetGetColumnAccesser>()(&GetLogColumn);
    }

    std::int32_t confirmed = 0;
    if (gui) {
        const auto answered = ShowSettingInWindow(addon, script_path, screenshots);
        if (!answered) {
            return 2;
        }
        confirmed = *answered;
    } else {
        confirmed = ShowSettingOnTerminal(addon, session, script_path.has_value());
    }
    if (!gui && script_path) {
        // Lines left after the dialog closed have no form to act on: the script is wrong.
        session.Run();
        if (session.Stopped()) {
            std::fprintf(stderr, "lnhost settings: %s: %s; nothing written\n", script_path->c_str(),
                         session.Failure().c_str());
            return 2;
        }
    }

    TDwJsonObject built(u"");
    addon.Export<exports::BuildSetting>()(&built);
    file.Replace(expected.identifier, built);
    file.Write();
    std::printf("%s: show_setting answered %d; settings written to %s\n",
                platform::ToUtf8(expected.identifier).c_str(), confirmed, settings_path.c_str());
    return 0;
}

}  // namespace lithonote::host
