// lnhost xml: what the XML reader makes of a file, for host authors checking their files.
#include <cstdio>
#include <string>
#include <vector>

#include "host/commands.h"
#include "host/json_text.h"
#include "platform/file_bytes.h"
#include "platform/message_box.h"
#include "sdk/xml_document.h"
#include "util/xml/xml_file.h"
#include "util/xml/xml_text.h"

namespace lithonote::host {
namespace {

// The tree as JSON, written without recursion so that any depth fits.
std::string DumpNodes(const TDwXmlNode& root) {
    // The root itself is never written; only its children are. The opening "[" is matched by the
    // "]" written when the root leaves the stack. For a root with one childless child A, the
    // output is "[{…A…, \"children\": []}]": A's object opens with "[", its pop adds "]}", and the
    // root's pop adds "]".
    std::string out = "[";
    struct Open {
        const TDwXmlNode* node;
        std::size_t next_child;
    };
    std::vector<Open> open{{&root, 0}};
    while (!open.empty()) {
        // The reference is taken fresh on each pass because the push_back below can reallocate the
        // vector. It is not used after that push in the same pass.
        Open& last = open.back();
        if (last.next_child == last.node->Children.size()) {
            open.pop_back();
            out += open.empty() ? "]" : "]}";
            continue;
        }
        // The separator goes only before the second and later siblings.
        if (last.next_child > 0) {
            out += ", ";
        }
        const TDwXmlNode& node = *last.node->Children[last.next_child++];
        out += "{\"type\": " + std::to_string(node.NodeType) +
               ", \"name\": " + JsonString(node.Name) +
               ", \"attr\": " + JsonString(node.Attribute.Text) +
               ", \"text\": " + JsonString(node.Text) + ", \"children\": [";
        open.push_back({&node, 0});
    }
    return out;
}

// Returns 1 without parsing when the encoding cannot be told from the bytes.
int Dump(const std::string& file) {
    std::string bytes = platform::ReadFileBytes(file);
    const std::int32_t encoding = DetectXmlEncoding(bytes);
    if (encoding == kEncodingUndetermined) {
        std::fprintf(stderr, "lnhost xml: cannot tell the encoding of '%s'\n", file.c_str());
        return 1;
    }
    TDwXmlDocument document;
    // The reader's message box goes into the one line that says where it stopped.
    struct QuietBoxes {
        // While this object lives, every message box the reader raises is answered Ok without
        // being shown. The destructor restores the default route, and it also runs if parsing
        // throws.
        QuietBoxes() {
            platform::SetMessageBoxRoute(
                [](const std::u16string&, const std::u16string&, platform::MessageBoxKind) {
                    return platform::MessageBoxResult::Ok;
                });
        }
        QuietBoxes(const QuietBoxes&) = delete;
        QuietBoxes& operator=(const QuietBoxes&) = delete;
        ~QuietBoxes() { platform::SetMessageBoxRoute({}); }
    };
    bool parsed = false;
    TParseStop stop;
    {
        const QuietBoxes quiet;
        parsed = ParseXmlStream(bytes, document, encoding, &stop);
    }
    if (!parsed) {
        std::fprintf(stderr, "lnhost xml: '%s' is not readable XML: %s\n", file.c_str(),
                     sdk::ParseFailure(stop).c_str());
        return 1;
    }
    // A file that parsed but stopped early only gets a warning; its nodes are still printed and
    // the exit code stays 0.
    if (const std::string cut = sdk::CutShort(stop); !cut.empty()) {
        std::fprintf(stderr, "lnhost xml: '%s' is cut short: %s\n", file.c_str(), cut.c_str());
    }
    std::printf("{\"encoding\": %d, \"nodes\": %s}\n", static_cast<int>(document.Encoding),
                DumpNodes(document.Root).c_str());
    return 0;
}

// Prints the detected code even when it is the undetermined value, and always returns 0.
int Detect(const std::string& file) {
    std::printf("%d\n", static_cast<int>(DetectXmlEncoding(platform::ReadFileBytes(file))));
    return 0;
}

}  // namespace

int RunXml(const Arguments& arguments) {
    if (arguments.size() != 2) {
        throw std::invalid_argument("expected: xml dump FILE | xml detect FILE");
    }
    if (arguments[0] == "dump") {
        return Dump(arguments[1]);
    }
    if (arguments[0] == "detect") {
        return Detect(arguments[1]);
    }
    throw std::invalid_argument("unknown xml command '" + arguments[0] + "'");
}

}  // namespace lithonote::host
