// Fuzz target: any bytes as a printer stream. The interpreter must end, keep every cell
// and dot column on a sheet and inside the wide carriage, and stay within its page limit.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "tools/fuzz/fuzz_support.h"
#include "tools/lpt/printer_stream.h"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "printer stream: %s\n", what);
    std::abort();
}

}  // namespace

// Streams of a few hundred codes reach every state; longer ones only cost time.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    velmora::fuzz::set_up_command_line(argc, argv, {"-max_len=1024"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velmora::lpt;
    const Printout printout = interpret_printer_stream(std::string_view(reinterpret_cast<const char*>(data), size));
    if (printout.pages.empty() || printout.pages.size() > kMaxPages) fail("page count out of range");
    constexpr std::int64_t kWideCarriage = kXPerInch * 136 / 10;
    for (const Page& page : printout.pages) {
        for (const TextCell& cell : page.text) {
            if (cell.x < 0 || cell.x >= kWideCarriage || cell.y < 0 || cell.y >= kPageHeight) fail("cell off the sheet");
            if (cell.width <= 0 || cell.strikes < 1) fail("bad cell");
        }
        for (const DotColumn& dots : page.dots) {
            if (dots.x < 0 || dots.x >= kWideCarriage || dots.y < 0 || dots.y >= kPageHeight) fail("dots off the sheet");
            if (dots.pins == 0) fail("empty dot column kept");
        }
        // The widest cell: 2 inches, expanded to 4.
        if (page.ink_right < 0 || page.ink_right > kWideCarriage + 4 * kXPerInch) fail("ink width out of range");
    }
    for (const UnknownCode& code : printout.unknown)
        if (code.count < 1 || code.first_offset >= size) fail("unknown code without an occurrence");
    return 0;
}
