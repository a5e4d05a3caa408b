// lnhost render: the log viewer host's road. Read a boring file into text column data made by
// the data add-on, hand it to the viewer and sheet add-ons, and draw a small log with the
// viewer's column, header and legend.
#include <cstdio>
#include <memory>

#include "common/text_column_data.h"
#include "host/addon_library.h"
#include "host/boring_file.h"
#include "host/commands.h"
#include "host/host_objects.h"
#include "host/log_columns.h"
#include "host/log_render.h"
#include "host/options.h"
#include "host/settings_file.h"
#include "interface/viewer_exports.h"
#include "platform/utf8.h"
#include "sdk/data_object.h"

namespace lithonote::host {
namespace {

std::int32_t LanguageOf(const std::string& name) {
    if (name == "ja") {
        return kLanguageJapanese;
    }
    if (name == "en") {
        return 0x409;
    }
    throw std::invalid_argument("--lang is ja or en");
}

std::int32_t FormCodeOf(const std::string& text) {
    for (const std::int32_t form : {3400, 3600, 4000, 4400}) {
        if (text == std::to_string(form)) {
            return form;
        }
    }
    throw std::invalid_argument("--form is 3400, 3600, 4000 or 4400");
}

LogLayout LayoutOf(const std::string& name) {
    if (name == "small") {
        return LogLayout::Small;
    }
    if (name == "large") {
        return LogLayout::Large;
    }
    throw std::invalid_argument("--layout is small or large");
}

}  // namespace

int RunRender(const Arguments& given) {
    Arguments arguments = given;
    const auto directory = TakeAddonDirectory(arguments);
    RenderOptions options;
    const auto output = TakeOption(arguments, "-o");
    const std::int32_t language = LanguageOf(TakeOption(arguments, "--lang").value_or("ja"));
    options.form_code = FormCodeOf(TakeOption(arguments, "--form").value_or("3400"));
    options.layout = LayoutOf(TakeOption(arguments, "--layout").value_or("small"));
    const auto settings_path = TakeOption(arguments, "--settings");
    const auto trace_path = TakeOption(arguments, "--trace");
    if (arguments.size() != 1) {
        throw std::invalid_argument("name one boring file");
    }
    const std::filesystem::path boring_file = arguments[0];
    options.output = output ? std::filesystem::path(*output)
                            : std::filesystem::path(boring_file.stem().string() + ".pdf");
    options.title = platform::FromUtf8(boring_file.filename().string());

    AddonLibrary data_addon(directory, "lithonote_data");
    AddonLibrary viewer(directory, "lithonote_viewer");
    AddonLibrary sheet(directory, "lithonote_sheet");
    RequireGenuine(data_addon, KnownAddon("lithonote_data"));
    RequireGenuine(viewer, KnownAddon("lithonote_viewer"));
    RequireGenuine(sheet, KnownAddon("lithonote_sheet"));

    std::unique_ptr<SettingsFile> settings;
    if (settings_path) {
        settings = std::make_unique<SettingsFile>(*settings_path);
        const auto container = settings->Container();
        viewer.Export<GetSettingFn>("get_setting")(container.get());
        sheet.Export<GetSettingFn>("get_setting")(container.get());
    }
    SetOutputLanguage(language);
    viewer.Export<SetGetColumnAccesserFn>("set_get_column_accesser")(&GetLogColumn);
    viewer.Export<SetOutputLanguageAccesserFn>("set_output_language_accesser")(&GetOutputLanguage);

    const sdk::DataObject data(data_addon);
    ReadBoringFile(boring_file, data_addon, data.Get());
    HostBoring boring;
    boring.Keep(kTextColumnDataName, data.Get());
    viewer.Export<SetCurrentDataFn>("set_current_data")(&boring);
    sheet.Export<SetCurrentDataFn>("set_current_data")(&boring);

    TraceFile trace(trace_path);
    const RenderResult result = RenderLog(data_addon, viewer, data.Get(), options, trace);

    viewer.Export<SetCurrentDataFn>("set_current_data")(nullptr);
    sheet.Export<SetCurrentDataFn>("set_current_data")(nullptr);
    if (settings) {
        for (const AddonLibrary* addon : {&viewer, &sheet}) {
            TDwJsonArray built;
            addon->Export<BuildSettingFn>("build_setting")(&built);
            settings->Replace(addon->Identify()->first, built);
        }
        settings->Write();
    }
    std::printf("%d rows, legend %d/100 mm high: wrote %s\n", result.rows, result.legend_height,
                options.output.string().c_str());
    return 0;
}

}  // namespace lithonote::host
