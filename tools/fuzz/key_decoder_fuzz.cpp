// Fuzz target: arbitrary terminal bytes with timeouts in between through the key decoder;
// any broken guarantee of check_decoder_run aborts the run.
#include <cstdio>
#include <cstdlib>

#include "tools/fuzz/decoder_invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string broken = velmora::check_decoder_run(data, size);
    if (!broken.empty()) {
        std::fprintf(stderr, "key decoder: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
