// Fuzz target: any bytes, of any length, as FOPTIONS.DT4. Cut or padded with blanks to 1122
// bytes, every input is parsed in memory, and writing its settings back and reading them again
// gives the same settings and the same bytes. Then as the file: velmora-sort's reading of it
// names a damaged file (not 1122 bytes) or takes its data path; the programs' loader reads a
// whole one unchanged and replaces any other through the path dialogue (answered with Enter).
// Either way the file is then 1122 bytes holding the settings loaded, which write back the
// same. Neither reader looks past the length of a file that is not 1122 bytes, so such a file
// goes through the readers and the dialogue once for each length, not for every input.
#include <cstdint>
#include <string>
#include <vector>

#include "common/options/options.h"
#include "common/platform/backend.h"
#include "common/platform/control.h"
#include "common/platform/dos_files.h"
#include "common/platform/headless_backend.h"
#include "common/platform/screen.h"
#include "tools/fuzz/fuzz_support.h"
#include "tools/sort/alpha_sort.h"

namespace {

using velmora::fuzz::fail;

void check_sort_reading(const std::string& input) {
    std::string error;
    const std::string dir = velmora::options_data_dir(error);
    if (input.size() != static_cast<std::size_t>(velmora::kOptionsFileSize)) {
        if (error.empty()) fail("options", "velmora-sort took a damaged options file");
    } else if (!error.empty() || dir != velmora::parse_options_bytes(input).data_path) {
        fail("options", "velmora-sort read another data path than the programs");
    }
}

void load_headless() {
    velmora::HeadlessConfig config;
    config.keys = velmora::parse_key_script("{Enter}");
    velmora::HeadlessBackend backend(std::move(config));
    velmora::install_backend(&backend);
    velmora::screen() = velmora::Screen{};
    try {
        velmora::load_options();
    } catch (const velmora::ProgramEnd&) {
        fail("options", "the loader ended the program");
    } catch (const velmora::ScriptExhausted&) {
        fail("options", "the loader asked more than the path");
    }
    velmora::install_backend(nullptr);
}

void check_round_trip(const velmora::OptionSettings& first) {
    using namespace velmora;
    const std::string written = options_file_bytes(first, first.path_text);
    if (written.size() != static_cast<std::size_t>(kOptionsFileSize)) fail("options", "written file is not 1122 bytes");
    const OptionSettings again = parse_options_bytes(written);
    if (!(again == first)) fail("options", "settings read back differ from the settings written");
    if (options_file_bytes(again, again.path_text) != written) fail("options", "writing the same settings gives other bytes");
}

// The input as FOPTIONS.DT4 through velmora-sort and the programs' loader.
void check_as_file(const std::string& input) {
    using namespace velmora;
    fuzz::write_file(kOptionsFileName, input);
    check_sort_reading(input);
    load_headless();
    const std::optional<std::string> now = read_whole_file(kOptionsFileName);
    if (!now || now->size() != static_cast<std::size_t>(kOptionsFileSize)) fail("options", "no whole options file after loading");
    if (!(parse_options_bytes(*now) == options)) fail("options", "the settings loaded are not those of the file");
    if (input.size() == static_cast<std::size_t>(kOptionsFileSize) && *now != input) fail("options", "a whole options file was changed");
    check_round_trip(options);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    velmora::fuzz::set_up_command_line(argc, argv, {"-max_len=1400"});
    velmora::fuzz::enter_scratch_dir("options");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velmora;
    static std::vector<bool> damaged_length_seen;
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::string whole = input;
    whole.resize(static_cast<std::size_t>(kOptionsFileSize), ' ');
    check_round_trip(parse_options_bytes(whole));
    if (size != static_cast<std::size_t>(kOptionsFileSize)) {
        if (damaged_length_seen.size() <= size) damaged_length_seen.resize(size + 1);
        if (damaged_length_seen[size]) return 0;
        damaged_length_seen[size] = true;
    }
    check_as_file(input);
    return 0;
}
