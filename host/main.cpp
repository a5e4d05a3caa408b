// lnhost: the reference host. It loads the add-ons as the closed hosts do and drives them.
#include <cstdio>
#include <exception>
#include <string_view>

#include "host/commands.h"
#include "platform/message_box.h"

namespace {

using lithonote::host::Command;

// The usage list follows this order, and FindCommand takes the first entry whose name matches.
// "render" exists only in builds defining LNHOST_RENDER; elsewhere it is reported as an unknown
// command.
constexpr Command kCommands[] = {
    {"info",
     "info [--addons DIR] [--table FILE]\n"
     "                         identify the four add-ons and run their handshake (with the\n"
     "                         derivation table of the file, or the build's)",
     &lithonote::host::RunInfo},
    {"xml", "xml dump FILE | xml detect FILE    the XML reader's tree or encoding code of a file",
     &lithonote::host::RunXml},
    {"table",
     "table read FILE | table write FILE    judgement table file to JSON, or from JSON on stdin",
     &lithonote::host::RunTable},
    {"column",
     "column [--addons DIR] BORING    the text column the data add-on reads from a boring file",
     &lithonote::host::RunColumn},
    {"edit",
     "edit BORING [--script FILE] [-o OUT] [--save-as-shift-jis] [--rewrite-whole]\n"
     "         [--accept-column-changes] [--addons DIR] [--gui [--screenshot DIR]]\n"
     "                         edit the boring's text column in the editor add-on's window as\n"
     "                         the script says (with --gui in its real windows under a host\n"
     "                         window, Windows only), and save it (in place without -o): the\n"
     "                         column alone is rewritten; an EUC-JP or ISO-2022-JP boring is\n"
     "                         saved only as Shift_JIS, with --save-as-shift-jis; the whole\n"
     "                         document only with --rewrite-whole; rows of the file's column\n"
     "                         the editor does not keep only with --accept-column-changes",
     &lithonote::host::RunEdit},
#if defined(LNHOST_RENDER)
    {"render",
     "render BORING [-o OUT.pdf|.svg|.png] [--lang ja|en] [--form 3400|3600|4000|4400]\n"
     "         [--layout small|large] [--settings FILE] [--trace FILE] [--addons DIR]\n"
     "         [--scale N] [--paper A4|A3 [--orientation portrait|landscape]]\n"
     "         [--columns LIST]\n"
     "       render BORING... -o DIR [--format pdf|svg|png] [the options above]\n"
     "                         draw the boring's log with the viewer's column and legend, and\n"
     "                         the file's layers, notes, N values and groundwater; at 1:N on\n"
     "                         pages of the paper (PNG, SVG: OUT-1.png...), else one tall page",
     &lithonote::host::RunRender},
#endif
    {"settings",
     "settings viewer|sheet [--settings FILE] [--script FILE] [--addons DIR]\n"
     "         [--gui [--screenshot DIR]]\n"
     "                         edit an add-on's settings on the terminal (or as the script\n"
     "                         says; with --gui in its real dialog, Windows only) and write\n"
     "                         the file",
     &lithonote::host::RunSettings},
};

// Each usage is indented two spaces; the continuation lines carry their own indentation inside the
// strings.
void PrintUsage(std::FILE* out) {
    std::fprintf(out,
                 "usage: lnhost COMMAND [ARGS]\n"
                 "       lnhost --help | -h | help [COMMAND]\n"
                 "       lnhost COMMAND --help\n"
                 "commands:\n");
    for (const auto& command : kCommands) {
        std::fprintf(out, "  %s\n", command.usage);
    }
}

// Exit status 2 marks a misused command line, apart from status 1 for a command that failed.
int Usage() {
    PrintUsage(stderr);
    return 2;
}

// The bare word "help" is accepted only as the first argument, in main.
bool IsHelp(std::string_view word) {
    return word == "--help" || word == "-h";
}

// Returns nullptr for an unknown name, which every caller turns into an error and the usage.
const Command* FindCommand(std::string_view name) {
    for (const auto& command : kCommands) {
        if (name == command.name) {
            return &command;
        }
    }
    return nullptr;
}

// Asked for help: the whole usage, or one command's.
int Help(const char* name) {
    if (name == nullptr) {
        PrintUsage(stdout);
        return 0;
    }
    const Command* command = FindCommand(name);
    if (command == nullptr) {
        std::fprintf(stderr, "lnhost: unknown command '%s'\n", name);
        return Usage();
    }
    std::printf("usage: lnhost %s\n", command->usage);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // With no command at all, the usage is printed and the status is 2.
    if (argc < 2) {
        return Usage();
    }
    if (IsHelp(argv[1]) || std::string_view(argv[1]) == "help") {
        // "lnhost help render" and "lnhost -h render" both show one command's usage; any further
        // words are ignored.
        return Help(argc > 2 ? argv[2] : nullptr);
    }
    const Command* command = FindCommand(argv[1]);
    if (command == nullptr) {
        std::fprintf(stderr, "lnhost: unknown command '%s'\n", argv[1]);
        return Usage();
    }
    // A help flag anywhere after the command wins over running it, even where it would be an
    // option's value, as in "render B --trace -h".
    for (int i = 2; i < argc; ++i) {
        if (IsHelp(argv[i])) {
            return Help(argv[1]);
        }
    }
    // The reference host has no screen to show boxes on: messages go to stderr.
    lithonote::platform::SetMessageBoxHandler(&lithonote::platform::PrintMessageBox);
    // The handler gets only the words after the command name. A std::exception it throws becomes a
    // message prefixed with the command name and exit status 1.
    try {
        return command->run(lithonote::host::Arguments(argv + 2, argv + argc));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "lnhost %s: %s\n", command->name, error.what());
        return 1;
    }
}
