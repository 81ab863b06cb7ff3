// Fuzz target: the rig's key script parser either returns keys or throws
// std::invalid_argument; any other exception escapes and ends the run as a finding.
#include <stdexcept>
#include <string_view>

#include "common/platform/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        (void)velmora::parse_key_script(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
