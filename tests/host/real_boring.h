// The host's data of a real boring file of the tests' copies, read as lnhost reads it.
#pragma once
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "host/log/boring_log_data.h"
#include "sdk/boring_file.h"
#include "util/xml/xml_text.h"

namespace lithonote::host {

inline BoringLogData ReadRealBoring(const std::string& name) {
    sdk::BoringFile boring(std::filesystem::path(LITHONOTE_BED_FUKUI) / name);
    return ReadBoringLogData(boring.Boring());
}

// The host's data of a boring written inline.
inline BoringLogData ReadXmlBoring(const std::u16string& xml) {
    TDwXmlDocument document;
    if (!Parse(document, xml, 1) || document.Root.Children.empty()) {
        ADD_FAILURE() << "the boring is not XML";
        return {};
    }
    return ReadBoringLogData(*document.Root.Children.front());
}

}  // namespace lithonote::host
