#include "host/boring_file.h"

#include <stdexcept>

namespace lithonote::host {

std::int32_t ReadBoringFile(const std::filesystem::path& file, const AddonLibrary& /*data_addon*/,
                            TBasicAdditionalData* /*data*/) {
    throw std::runtime_error(file.string() + ": reading boring files needs the XML reader");
}

}  // namespace lithonote::host
