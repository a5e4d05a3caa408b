// lnhost render: the log viewer host's road. Read each boring file into text column data made
// by the data add-on, hand it to the viewer and sheet add-ons, and draw its log with the
// viewer's column, header and legend beside the host's own columns.
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <vector>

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

std::int32_t ScaleOf(const std::string& text) {
    std::size_t used = 0;
    int scale = 0;
    try {
        scale = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || scale < 1 || scale > 100000) {
        throw std::invalid_argument("--scale is N of 1:N, from 1 to 100000");
    }
    return scale;
}

std::optional<Paper> PaperOf(const std::optional<std::string>& name,
                             const std::optional<std::string>& orientation) {
    if (!name) {
        if (orientation) {
            throw std::invalid_argument("--orientation goes with --paper");
        }
        return std::nullopt;
    }
    Paper paper{};
    if (*name == "A4") {
        paper = {21000, 29700};
    } else if (*name == "A3") {
        paper = {29700, 42000};
    } else {
        throw std::invalid_argument("--paper is A4 or A3");
    }
    const std::string turned = orientation.value_or("portrait");
    if (turned == "landscape") {
        std::swap(paper.width, paper.height);
    } else if (turned != "portrait") {
        throw std::invalid_argument("--orientation is portrait or landscape");
    }
    return paper;
}

struct Addons {
    AddonLibrary data;
    AddonLibrary viewer;
    AddonLibrary sheet;
};

// Draws one boring with the add-ons already set up, as far as it can be read (what is wrong
// with it into `faults`); the number of rows and files written.
RenderResult RenderOne(const Addons& addons, const std::filesystem::path& boring_file,
                       RenderOptions options, TraceFile& trace,
                       std::vector<sdk::BoringFault>& faults) {
    options.title = platform::FromUtf8(boring_file.filename().string());
    const sdk::DataObject data(addons.data);
    ReadBoringFile(boring_file, addons.data, data.Get(), &options.host, &faults);
    HostBoring boring;
    boring.Keep(kTextColumnDataName, data.Get());
    addons.viewer.Export<exports::SetCurrentData>()(&boring);
    addons.sheet.Export<exports::SetCurrentData>()(&boring);
    struct Release {
        const Addons& addons;
        ~Release() {
            addons.viewer.Export<exports::SetCurrentData>()(nullptr);
            addons.sheet.Export<exports::SetCurrentData>()(nullptr);
        }
    } release{addons};
    return RenderLog(addons.data, addons.viewer, data.Get(), options, trace);
}

std::string Described(const RenderResult& result) {
    std::string files = result.files.front().string();
    if (result.files.size() > 1) {
        files += " … ";
        files += result.files.back().string();
    }
    if (result.pages > 1) {
        files = std::to_string(result.pages) + " pages: " + files;
    }
    return std::to_string(result.rows) + " rows, legend " + std::to_string(result.legend_height) +
           "/100 mm high: wrote " + files;
}

// What the command line asks for: the boring files, where each picture goes, and the options.
struct RenderCommand {
    std::filesystem::path addon_directory;
    Arguments borings;
    RenderOptions options;
    std::optional<std::string> output;
    std::optional<std::string> format;
    std::optional<std::string> settings_path;
    std::optional<std::string> trace_path;
    std::int32_t language = 0;
    // Several files, or a folder as the output: each file's log goes into the folder.
    bool into_directory = false;

    std::filesystem::path OutputOf(const std::filesystem::path& boring_file) const {
        const std::string name = boring_file.stem().string() + "." + format.value_or("pdf");
        if (into_directory) {
            return std::filesystem::path(*output) / name;
        }
        return output ? std::filesystem::path(*output) : std::filesystem::path(name);
    }
};

RenderCommand TakeRenderCommand(Arguments arguments) {
    RenderCommand command;
    command.addon_directory = TakeAddonDirectory(arguments);
    command.output = TakeOption(arguments, "-o");
    command.language = LanguageOf(TakeOption(arguments, "--lang").value_or("ja"));
    RenderOptions& options = command.options;
    options.form_code = FormCodeOf(TakeOption(arguments, "--form").value_or("3400"));
    options.layout = LayoutOf(TakeOption(arguments, "--layout").value_or("small"));
    options.scale = ScaleOf(TakeOption(arguments, "--scale").value_or("100"));
    const auto paper = TakeOption(arguments, "--paper");
    options.paper = PaperOf(paper, TakeOption(arguments, "--orientation"));
    command.format = TakeOption(arguments, "--format");
    command.settings_path = TakeOption(arguments, "--settings");
    command.trace_path = TakeOption(arguments, "--trace");
    if (arguments.empty()) {
        throw std::invalid_argument("name a boring file");
    }
    for (const auto& argument : arguments) {
        if (argument.size() > 1 && argument[0] == '-') {
            throw std::invalid_argument("unknown option " + argument);
        }
    }
    const auto& format = command.format;
    if (format && *format != "pdf" && *format != "svg" && *format != "png") {
        throw std::invalid_argument("--format is pdf, svg or png");
    }
    command.into_directory =
        arguments.size() > 1 || (command.output && std::filesystem::is_directory(*command.output));
    if (command.into_directory && !command.output) {
        throw std::invalid_argument("several boring files need -o DIR");
    }
    command.borings = std::move(arguments);
    return command;
}

// "[2/5] FILE: " before each line of a run over several files; nothing for one file.
std::string CounterOf(std::size_t index, std::size_t count, const std::filesystem::path& file) {
    if (count == 1) {
        return {};
    }
    std::string counter = "[";
    counter += std::to_string(index + 1);
    counter += '/';
    counter += std::to_string(count);
    counter += "] ";
    counter += file.string();
    counter += ": ";
    return counter;
}

// Draws each boring file; a file that fails is skipped when there are several. The number
// skipped; those drawn though cut short are counted in `cut_short`.
std::size_t RenderAll(const Addons& addons, RenderCommand& command, TraceFile& trace,
                      std::size_t& cut_short) {
    std::size_t failed = 0;
    const std::size_t count = command.borings.size();
    for (std::size_t index = 0; index < count; ++index) {
        const std::filesystem::path boring_file = command.borings[index];
        command.options.output = command.OutputOf(boring_file);
        const std::string counter = CounterOf(index, count, boring_file);
        try {
            std::vector<sdk::BoringFault> faults;
            const RenderResult result =
                RenderOne(addons, boring_file, command.options, trace, faults);
            std::printf("%s%s\n", counter.c_str(), Described(result).c_str());
            // Drawn as far as it could be read, but never without saying so.
            std::fflush(stdout);
            bool cut = false;
            for (const sdk::BoringFault& fault : faults) {
                const bool this_cut = fault.kind == sdk::BoringFault::Kind::CutShort;
                std::fprintf(stderr, "%s%s%s\n",
                             counter.empty() ? "lnhost render: " : counter.c_str(),
                             fault.text.c_str(), this_cut ? "; drawn as far as it goes" : "");
                cut = cut || this_cut;
            }
            cut_short += cut ? 1 : 0;
        } catch (const std::invalid_argument&) {
            throw;  // the command line is wrong for every file
        } catch (const std::exception& error) {
            if (count == 1) {
                throw;
            }
            ++failed;
            std::fflush(stdout);
            std::fprintf(stderr, "%sskipped: %s\n", counter.c_str(), error.what());
        }
        std::fflush(stdout);
    }
    return failed;
}

}  // namespace

int RunRender(const Arguments& arguments) {
    RenderCommand command = TakeRenderCommand(arguments);
    const std::filesystem::path& directory = command.addon_directory;
    if (command.into_directory) {
        std::filesystem::create_directories(*command.output);
    }
    Addons addons{AddonLibrary(directory, "lithonote_data"),
                  AddonLibrary(directory, "lithonote_viewer"),
                  AddonLibrary(directory, "lithonote_sheet")};
    RequireGenuine(addons.data, KnownAddon("lithonote_data"));
    RequireGenuine(addons.viewer, KnownAddon("lithonote_viewer"));
    RequireGenuine(addons.sheet, KnownAddon("lithonote_sheet"));

    std::unique_ptr<SettingsFile> settings;
    if (command.settings_path) {
        settings = std::make_unique<SettingsFile>(*command.settings_path);
        const auto container = settings->Container();
        addons.viewer.Export<exports::GetSetting>()(container.get());
        addons.sheet.Export<exports::GetSetting>()(container.get());
    }
    SetOutputLanguage(command.language);
    addons.viewer.Export<exports::SetGetColumnAccesser>()(&GetLogColumn);
    addons.viewer.Export<exports::SetOutputLanguageAccesser>()(&GetOutputLanguage);

    TraceFile trace(command.trace_path);
    std::size_t cut_short = 0;
    const std::size_t failed = RenderAll(addons, command, trace, cut_short);
    trace.Close();
    if (settings) {
        for (const AddonLibrary* addon : {&addons.viewer, &addons.sheet}) {
            TDwJsonArray built;
            addon->Export<exports::BuildSetting>()(&built);
            settings->Replace(addon->Identify()->first, built);
        }
        settings->Write();
    }
    if (const std::size_t count = command.borings.size(); count > 1) {
        std::printf("%zu of %zu drawn into %s\n", count - failed, count, command.output->c_str());
    }
    return failed == 0 && cut_short == 0 ? 0 : 1;
}

}  // namespace lithonote::host
