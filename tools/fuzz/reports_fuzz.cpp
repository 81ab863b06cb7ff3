// Fuzz target: every report of both programs on fuzzed data files, run in-process on the
// rig's headless back-end. The input's first byte picks a key script (a report with its
// answers), the second the person it is asked for; the five data files follow as
// cut_data_files takes them, and what is left is ALPHA2.DTA. The run must end at a key wait,
// at the stop or by the poll limit (a report that does not end); any other way out, an
// exception or a sanitizer report, is a finding.
#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

#include "common/options/options.h"
#include "common/platform/backend.h"
#include "common/platform/control.h"
#include "common/platform/headless_backend.h"
#include "common/platform/screen.h"
#include "print/shell/print_program.h"
#include "tools/fuzz/fuzz_support.h"
#include "utilities/utilities_program.h"

namespace {

using velmora::fuzz::fail;

struct ReportRun {
    bool utilities;
    const char* keys;  // %N is the person's number
};

// The group sheets' eleven questions at their defaults.
#define ELEVEN "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}"
// {F9} once: the screen; twice: the disk with codes; three times: the disk without codes.
const ReportRun kRuns[] = {
    {false, "{Enter}{F9}{F9}{F9}G{Enter}" ELEVEN "A{Enter}"},
    {false, "{Enter}{F9}{F9}E{Enter}" ELEVEN "A{Enter}"},
    {false, "{Enter}G" ELEVEN "D{Enter}%N{Enter}"},
    {false, "{Enter}{F9}E" ELEVEN "D{Enter}%N{Enter}"},
    {false, "{Enter}{F9}{F9}{F9}G{Enter}{Enter}Y{Enter}A{Enter}Y{Enter}Y{Enter}Y{Enter}Y{Enter}Y{Enter}Y{Enter}N{Enter}Y{Enter}%N{Enter}{Enter}"},
    {false, "{Enter}G" ELEVEN "%N{Enter}{Enter}"},
    {false, "{Enter}{F9}{F9}{F9}A{Enter}{Enter}A{Enter}C{Enter}%N{Enter}"},
    {false, "{Enter}{F9}{F9}A{Enter}{Enter}B{Enter}N{Enter}%N{Enter}"},
    {false, "{Enter}A{Enter}C{Enter}S{Enter}%N{Enter}"},
    {false, "{Enter}A{Enter}D{Enter}C{Enter}%N{Enter}"},
    {false, "{Enter}{F9}{F9}{F9}A{Enter}{Enter}E{Enter}%N{Enter}"},
    {false, "{Enter}A{Enter}F{Enter}C{Enter}%N{Enter}"},
    {false, "{Enter}A{Enter}G{Enter}C{Enter}%N{Enter}"},
    {false, "{Enter}{F9}A{Enter}%N{Enter}{Enter}"},
    {false, "{Enter}{F9}{F9}{F9}D{Enter}{Enter}%N{Enter}{Enter}{Enter}{Enter}{Enter}A{Enter}{Enter}Y{Enter}2{Enter}{Enter}"},
    {false, "{Enter}{F9}D{Enter}%N{Enter}{Enter}{Enter}{Enter}{Enter}A{Enter}{Enter}N{Enter}"},
    {false, "{Enter}{F9}{F9}T{Enter}{Enter}%N{Enter}{Enter}R{Enter}N{Enter}"},
    {false, "{Enter}T{Enter}%N{Enter}2{Enter}R{Enter}C{Enter}"},
    {false, "{Enter}{F9}{F9}T{Enter}{Enter}%N{Enter}{Enter}S{Enter}"},
    {false, "{Enter}{F9}T{Enter}%N{Enter}2{Enter}{Right}{Down}{Enter}"},
    {false, "{Enter}{F9}{F9}{F9}N{Enter}1{Enter}{Enter}{Enter}"},
    {false, "{Enter}N{Enter}2{Enter}{Enter}{Enter}{Enter}"},
    {false, "{Enter}N{Enter}2{Enter}D{Enter}%N{Enter}Y{Enter}"},
    {false, "{Enter}{F9}{F9}{F9}N{Enter}3{Enter}{Enter}{Enter}{Enter}"},
    {false, "{Enter}{F9}{F9}{F9}W{Enter}{Enter}e{Enter}{Enter}{Enter}"},
    {false, "{Enter}{F9}W{Enter}a {Enter}{Enter}{Enter}"},
    {false, "{Enter}{F9}G" ELEVEN "A B{Enter}{Tab}{F1}{Enter}"},
    {false, "{Enter}P{Enter}1{Enter}"},
    {false, "{Enter}O{Enter}{F1}{F1}"},
    {true, "{Enter}D{Enter}{Enter}"},
    {true, "{Enter}A{Enter}{Enter}"},
    {true, "{Enter}P{Enter}E{Enter}"},
    {true, "{Enter}V{Enter}ABC{Enter}R{Enter}ABC{Enter}"},
    {true, "{Enter}O{Enter}{F1}{F1}"},
};
#undef ELEVEN
constexpr std::size_t kRunCount = sizeof kRuns / sizeof kRuns[0];

// Outputs a run may leave, removed before the next so that appended files stay small.
const char* const kOutputs[] = {"21DEC88.TXT", "ALPHA1.DTA", "ALPHA3.DTA", "ALPHA4.DTA",
                                "ALPHA5.DTA",  "ALPHA6.DTA", "ALPHA7.DTA", "FOPTIONS.ABC"};

std::string options_bytes;

void write_bytes(const std::string& name, std::string_view bytes) {
    std::ofstream(name, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The data files and ALPHA2.DTA of the input, and the options and the $$ file every run has.
void write_files(const std::uint8_t* bytes, std::size_t size) {
    const auto files = velmora::fuzz::cut_data_files(bytes, size);
    std::size_t used = std::min(size, velmora::fuzz::kDataCountBytes);
    for (std::size_t f = 0; f < files.size(); ++f) {
        write_bytes(velmora::fuzz::kDataFiles[f].name, files[f]);
        used += files[f].size();
    }
    write_bytes("ALPHA2.DTA", std::string_view(reinterpret_cast<const char*>(bytes) + used, size - used));
    write_bytes("FOPTIONS.DT4", options_bytes);
    for (const char* name : kOutputs) std::remove(name);
}

std::string keys_for(const ReportRun& run, int person) {
    std::string keys = run.keys;
    if (const auto at = keys.find("%N"); at != std::string::npos) keys.replace(at, 2, std::to_string(person));
    return keys;
}

void run_program(const ReportRun& run, int person) {
    using namespace velmora;
    HeadlessConfig config;
    config.keys = parse_key_script(keys_for(run, person));
    config.date = "12-21-1988";
    config.lpt1 = config.lpt2 = "/dev/null";
    // A report polls once a person or record: a run this long has no end (a walk that runs away).
    config.runaway_polls = 20000;
    HeadlessBackend backend(std::move(config));
    install_backend(&backend);
    screen() = Screen{};
    try {
        run.utilities ? run_utilities_program() : run_print_program();
    } catch (const ProgramEnd&) {
    } catch (const ScriptExhausted&) {
    } catch (const RunawayPolling&) {
    } catch (const ReturnToMenu&) {
        fail("reports", "a return to the menu escaped the menu loop");
    } catch (const std::exception& e) {
        fail("reports", std::string("the program failed: ") + e.what());
    }
    install_backend(nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    velmora::fuzz::set_up_command_line(argc, argv, {"-max_len=4096"});
    if (::chdir(velmora::fuzz::make_scratch_dir().c_str()) != 0) fail("reports", "cannot enter the scratch directory");
    options_bytes = velmora::options_file_bytes(velmora::default_options(false), "");
    write_bytes("FAMILY.TXT", "Included line one\r\nIncluded line two\r\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    write_files(data + 2, size - 2);
    run_program(kRuns[data[0] % kRunCount], 1 + data[1] % 16);
    return 0;
}
