// Fuzz target: any 1122 bytes read as an options file (shorter input is padded with blanks,
// longer cut), written back and read again must give the same settings, and writing those
// gives the same bytes again.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/options/options.h"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "options file: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velmora;
    std::string bytes(reinterpret_cast<const char*>(data), size);
    bytes.resize(kOptionsFileSize, ' ');
    const OptionSettings first = parse_options_bytes(bytes);
    const std::string written = options_file_bytes(first, first.path_text);
    if (written.size() != static_cast<std::size_t>(kOptionsFileSize)) fail("written file is not 1122 bytes");
    const OptionSettings again = parse_options_bytes(written);
    if (!(again == first)) fail("settings read back differ from the settings written");
    if (options_file_bytes(again, again.path_text) != written) fail("writing the same settings gives other bytes");
    return 0;
}
