// Fuzz target: any bytes as an ALPHA work file. velmora-sort takes only whole 59-byte records
// ending in CR LF (one final Ctrl-Z allowed) and refuses the rest with a reason; its sort of
// the records keeps every line, ends each with CR LF and puts them in order (equal lines in
// their order), and N option 3's reading of the sorted ALPHA2.DTA finds those lines again.
#include <algorithm>
#include <cstdint>
#include <string>

#include "common/platform/dos_files.h"
#include "tools/fuzz/fuzz_support.h"
#include "tools/sort/alpha_sort.h"

namespace {

using velmora::fuzz::fail;

constexpr std::size_t kRecord = velmora::kWorkRecordLength;

// The 57-character lines of the sorted text, each of which must end in CR LF.
std::vector<std::string_view> sorted_lines(std::string_view sorted) {
    if (sorted.size() % kRecord != 0) fail("alpha files", "the sorted text is not whole records");
    std::vector<std::string_view> out;
    for (std::size_t at = 0; at < sorted.size(); at += kRecord) {
        if (sorted.substr(at + kRecord - 2, 2) != "\r\n") fail("alpha files", "a sorted line without CR LF");
        out.push_back(sorted.substr(at, kRecord - 2));
    }
    return out;
}

// N option 3 reads ALPHA2.DTA as text lines, so only lines without a line end of their own
// come back one for one.
bool plain_lines(const std::vector<std::string_view>& lines) {
    return std::none_of(lines.begin(), lines.end(),
                        [](std::string_view line) { return line.find_first_of("\r\n") != std::string_view::npos; });
}

void check_sorted(const std::vector<std::string_view>& lines, const std::vector<std::string_view>& out) {
    if (out.size() != lines.size()) fail("alpha files", "the sort lost or made lines");
    for (std::size_t i = 1; i < out.size(); ++i)
        if (velmora::alpha_line_before(out[i], out[i - 1])) fail("alpha files", "lines out of order");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    velmora::fuzz::set_up_command_line(argc, argv, {"-max_len=2048"});
    velmora::fuzz::enter_scratch_dir("alpha files");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::vector<std::string_view> lines = velmora::work_file_lines(bytes, error);
    if (!error.empty()) {
        if (!lines.empty()) fail("alpha files", "a refused work file gave lines");
        return 0;
    }
    const std::string sorted = velmora::sorted_text(lines);
    const std::vector<std::string_view> out = sorted_lines(sorted);
    check_sorted(lines, out);
    if (!plain_lines(lines)) return 0;
    velmora::fuzz::write_file("ALPHA2.DTA", sorted);
    const auto read = velmora::read_text_lines("ALPHA2.DTA", velmora::ControlZ::kLastByteOnly);
    if (!read) fail("alpha files", "ALPHA2.DTA could not be read");
    if (!std::equal(read->begin(), read->end(), out.begin(), out.end()))
        fail("alpha files", "N option 3 reads other lines than velmora-sort wrote");
    return 0;
}
