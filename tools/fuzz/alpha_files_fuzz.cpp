// Fuzz target: any bytes as an ALPHA work file. velmora-sort's line split and sort over the
// buffer keep every line, end each with CR LF and put them in order (equal lines in their
// order), and N option 3's reading of ALPHA2.DTA finds the same lines as velmora-sort does.
#include <cstdint>
#include <fstream>
#include <string>

#include "common/platform/dos_files.h"
#include "tools/fuzz/fuzz_support.h"
#include "tools/sort/alpha_sort.h"

namespace {

using velmora::fuzz::fail;

void check_sorted(const std::vector<std::string_view>& lines) {
    const std::string sorted = velmora::sorted_text(lines);
    std::vector<std::string_view> out;
    for (std::size_t at = 0; at < sorted.size();) {
        const std::size_t end = sorted.find("\r\n", at);
        if (end == std::string::npos) fail("alpha files", "a sorted line without CR LF");
        out.push_back(std::string_view(sorted).substr(at, end - at));
        at = end + 2;
    }
    if (out.size() != lines.size()) fail("alpha files", "the sort lost or made lines");
    for (std::size_t i = 1; i < out.size(); ++i)
        if (velmora::alpha_line_before(out[i], out[i - 1])) fail("alpha files", "lines out of order");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    velmora::fuzz::set_up_command_line(argc, argv, {"-max_len=2048"});
    if (::chdir(velmora::fuzz::make_scratch_dir().c_str()) != 0) fail("alpha files", "cannot enter the scratch directory");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string_view> lines = velmora::text_lines(bytes);
    check_sorted(lines);
    std::ofstream("ALPHA2.DTA", std::ios::binary | std::ios::trunc) << bytes;
    const auto read = velmora::read_text_lines("ALPHA2.DTA");
    if (!read) fail("alpha files", "ALPHA2.DTA could not be read");
    if (!std::equal(read->begin(), read->end(), lines.begin(), lines.end()))
        fail("alpha files", "N option 3 reads other lines than velmora-sort sorts");
    return 0;
}
