// lnhost render: the log viewer host's road. Read each boring file into text column data made
// by the data add-on, hand it to the viewer and sheet add-ons, and draw its log with the
// viewer's column, header and legend beside the host's own columns.
#include <unistd.h>

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <system_error>
#include <vector>

#include "common/text_column_data.h"
#include "host/addon_loading.h"
#include "host/boring_reading.h"
#include "host/commands.h"
#include "host/host_objects.h"
#include "host/log/log_columns.h"
#include "host/log/log_render.h"
#include "host/options.h"
#include "host/settings_file.h"
#include "interface/viewer_exports.h"
#include "platform/file_bytes.h"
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

std::string Described(const RenderResult& result, const std::string& renamed) {
    std::string files = result.files.front().string();
    if (result.files.size() > 1) {
        files += " … ";
        files += result.files.back().string();
    }
    if (result.pages > 1) {
        files = std::to_string(result.pages) + " pages: " + files;
    }
    return std::to_string(result.rows) + " rows, legend " + std::to_string(result.legend_height) +
           "/100 mm high: wrote " + files + renamed;
}

// A name as the file systems compare it: Windows' and macOS' ignore the case of ASCII letters,
// so "X" and "x" are one file there and are kept apart everywhere.
std::u8string NameKey(const std::filesystem::path& name) {
    std::u8string key = name.u8string();
    for (char8_t& c : key) {
        if (c >= u8'A' && c <= u8'Z') {
            c = static_cast<char8_t>(c - u8'A' + u8'a');
        }
    }
    return key;
}

// The name each file's log takes in the output folder: its own (the boring file's without the
// extension), unless an earlier file of the call has that name; then the first of NAME-2,
// NAME-3, … that is no file's own name and not given yet. So nothing the call writes replaces
// what it wrote before, and a file keeps its name whatever comes after it. Page numbers,
// appended as -1, -2, … after the whole name, cannot meet another file's pages.
struct OutputName {
    std::filesystem::path stem;
    std::optional<std::size_t> taken_by;  // the earlier file that has the own name
};

std::vector<OutputName> OutputNames(const Arguments& borings) {
    std::set<std::u8string> own;
    for (const auto& boring : borings) {
        own.insert(NameKey(std::filesystem::path(boring).stem()));
    }
    std::map<std::u8string, std::size_t> given;
    std::vector<OutputName> names;
    for (std::size_t index = 0; index < borings.size(); ++index) {
        const std::filesystem::path stem = std::filesystem::path(borings[index]).stem();
        OutputName name{stem, std::nullopt};
        if (const auto earlier = given.find(NameKey(stem)); earlier != given.end()) {
            name.taken_by = earlier->second;
            for (int number = 2;; ++number) {
                name.stem = stem;
                name.stem += "-";
                name.stem += std::to_string(number);
                const auto key = NameKey(name.stem);
                if (!own.contains(key) && !given.contains(key)) {
                    break;
                }
            }
        }
        given.emplace(NameKey(name.stem), index);
        names.push_back(std::move(name));
    }
    return names;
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
    std::vector<OutputName> names;  // one a boring file

    // Appended piece by piece: GCC 12 warns wrongly of overlap on "." + text.
    std::string Extension() const {
        std::string extension(1, '.');
        extension += format.value_or("pdf");
        return extension;
    }

    std::filesystem::path OutputOf(std::size_t index) const {
        std::filesystem::path name = names[index].stem;
        name += Extension();
        if (into_directory) {
            return std::filesystem::path(*output) / name;
        }
        return output ? std::filesystem::path(*output) : name;
    }
};

// The output's problem in one line naming it, when the system cannot follow its path (a loop
// of links, a file where a folder should be); found before anything is drawn or written.
std::runtime_error OutputProblem(const std::string& output, const std::string& problem) {
    return std::runtime_error("-o " + platform::DescribeFile(output) + ": " + problem);
}

// Whether the output is an existing folder; raises what is wrong with a path that cannot be
// followed. A path that is not there yet is no folder.
bool IsFolder(const std::string& output) {
    std::error_code error;
    const auto status = std::filesystem::status(output, error);
    if (error && error != std::errc::no_such_file_or_directory) {
        throw OutputProblem(output, platform::PathProblem(error));
    }
    return std::filesystem::is_directory(status);
}

// Several files go into a folder: the output must be one, or be made one, before any is drawn.
void MakeOutputFolder(const std::string& output) {
    if (IsFolder(output)) {
        return;
    }
    std::error_code error;
    const auto status = std::filesystem::status(output, error);
    const char* what = std::filesystem::is_regular_file(status) ? "it is a file"
                       : std::filesystem::exists(status)        ? "it is not a folder"
                       : std::filesystem::is_symlink(std::filesystem::symlink_status(output, error))
                           ? "it is a link to nothing"
                           : nullptr;
    if (what != nullptr) {
        throw OutputProblem(output, std::string(what) + ", and several boring files need a folder");
    }
    std::filesystem::create_directories(output, error);
    if (error) {
        throw OutputProblem(output, "cannot make the folder: " + platform::PathProblem(error));
    }
}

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
    if (const auto columns = TakeOption(arguments, "--columns")) {
        options.columns = ParseColumnList(*columns);
    }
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
    if (arguments.size() > 1 && !command.output) {
        throw std::invalid_argument("several boring files need -o DIR");
    }
    command.into_directory = arguments.size() > 1 || (command.output && IsFolder(*command.output));
    command.names = OutputNames(arguments);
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
        command.options.output = command.OutputOf(index);
        const std::string counter = CounterOf(index, count, boring_file);
        std::string renamed;
        if (const auto taken_by = command.names[index].taken_by) {
            std::filesystem::path own = boring_file.stem();
            own += command.Extension();
            renamed = " (" + own.string() + " is taken by [" + std::to_string(*taken_by + 1) + "])";
        }
        try {
            std::vector<sdk::BoringFault> faults;
            const RenderResult result =
                RenderOne(addons, boring_file, command.options, trace, faults);
            std::printf("%s%s\n", counter.c_str(), Described(result, renamed).c_str());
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
    RenderCommand command;
    try {
        command = TakeRenderCommand(arguments);
    } catch (const UnknownColumn& error) {
        std::fprintf(stderr, "lnhost render: %s\n", error.what());
        return 2;  // as for any word lnhost does not know
    }
    const std::filesystem::path& directory = command.addon_directory;
    if (command.settings_path) {
        // Written after the logs: a path it cannot go to must stop the call before them.
        platform::CheckFileWritable(*command.settings_path);
    }
    if (command.into_directory) {
        MakeOutputFolder(*command.output);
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
