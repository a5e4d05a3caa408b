// The viewer's and the sheet's settings reads on arbitrary settings containers: whatever the
// members hold, reading must not throw into the host. The input is a small program that builds
// the container: each byte adds a member, opens or closes an object.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "sheet/sheet_settings.h"
#include "util/error/error_report.h"
#include "viewer/viewer_settings.h"

namespace {

// Keys the settings reads may look up, plus a capitalised variant and an empty key; each member's
// key is taken from this table by its argument byte.
const char16_t* const kKeys[] = {u"dll_name", u"insert_pos", u"width", u"show_legend",
                                 u"show",     u"Width",      u""};
// Texts for string members: the two add-on names, numbers at and just past the edges of a 32-bit
// signed integer, a boolean spelled as text, a padded number and an empty text.
const char16_t* const kTexts[] = {u"TEXT_COLUMN_LOG_VIEWER_DLL",
                                  u"TEXT_COLUMN_PAVO_DLL",
                                  u"450",
                                  u"-2147483648",
                                  u"2147483648",
                                  u"True",
                                  u" 12",
                                  u""};

template <typename T, std::size_t N>
const T& Pick(const T (&table)[N], std::uint8_t byte) {
    // The byte wraps over the table, so any byte is valid: with the seven keys, byte 9 picks index
    // 2, "width".
    return table[byte % N];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    lithonote::ClearErrorList();  // millions of inputs in one process
    using namespace lithonote;
    TDwJsonObject settings(u"");
    std::vector<TDwJsonObject*> open{&settings};
    // Steps through the input as pairs of an op byte and an argument byte; an odd last byte is
    // ignored.
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        const std::uint8_t op = data[i];
        const std::uint8_t arg = data[i + 1];
        const std::u16string key = Pick(kKeys, arg);
        TDwJsonObject& here = *open.back();
        // The op picks one of six actions: open an object, close one, or add a string, integer,
        // boolean or add-on name member.
        switch (op % 6) {
            case 0: {
                auto object = std::make_unique<TDwJsonObject>(key);
                TDwJsonObject* raw = object.get();
                AddJsonChild(here, std::move(object));
                // Nesting stops at 16 open objects; a deeper object is still added, but later
                // members go to the sixteenth.
                if (open.size() < 16) {
                    open.push_back(raw);
                }
                break;
            }
            case 1:
                // The root is never popped, so open.back() always has an object to add to.
                if (open.size() > 1) {
                    open.pop_back();
                }
                break;
            case 2:
                AddJsonChild(
                    here, MakeJsonString(key, Pick(kTexts, static_cast<std::uint8_t>(arg >> 3))));
                break;
            case 3:
                // A signed byte times 50 spans -6400 to 6350, with negative and zero values
                // included.
                AddJsonChild(here, MakeJsonInteger(key, static_cast<std::int8_t>(arg) * 50));
                break;
            case 4:
                AddJsonChild(here, MakeJsonBoolean(key, (arg & 0x80) != 0));
                break;
            default:
                // Adds a dll_name member naming one of the two add-ons, chosen by the argument's
                // low bit.
                AddJsonChild(here, MakeJsonString(u"dll_name",
                                                  (arg & 1) != 0 ? u"TEXT_COLUMN_PAVO_DLL"
                                                                 : u"TEXT_COLUMN_LOG_VIEWER_DLL"));
                break;
        }
    }
    // Both records are read first, then built back into the same container that still holds the
    // fuzzed members.
    TViewerSettings viewer;
    ReadViewerSettings(settings, viewer);
    TSheetSettings sheet;
    ReadSheetSettings(settings, sheet);
    BuildViewerSettings(settings, viewer);
    BuildSheetSettings(settings, sheet);
    return 0;
}
