// Fuzz target: every report of both programs on fuzzed data files, run in-process on the
// rig's headless back-end. The input's first byte picks a key script (a report with its
// answers), the second the person it is asked for; the five data files follow as
// cut_data_files takes them, and what is left is ALPHA2.DTA. The run must end at a key wait,
// at the stop or by the poll limit (a report that does not end); any other way out, an
// exception or a sanitizer report, is a finding.
#include <dirent.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <exception>
#include <string>
#include <vector>

#include "common/data/data_files.h"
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

constexpr int kPersons = 16;  // the person asked for is 1 to 16

// The files every run starts from; anything else in the directory is a run's output (a disk
// file, the ALPHA files, option copies), removed before the next input so that no output
// carries over and appended files stay small. ALTKEYS.DT4 is the empty one the first run makes.
const char* const kInputFiles[] = {velmora::PersonRecord::kFileName, velmora::AlphaIndexEntry::kFileName, velmora::MarriageRecord::kFileName,
                                   velmora::MessageLineRecord::kFileName, velmora::LocationRecord::kFileName, "ALPHA2.DTA",
                                   "FOPTIONS.DT4", "ALTKEYS.DT4", "FAMILY.TXT"};

std::string options_bytes;
// The key script of each run for each person, parsed once.
std::vector<std::deque<velmora::ScriptKey>> scripts;

void remove_outputs() {
    DIR* dir = ::opendir(".");
    if (!dir) fail("reports", "cannot list the scratch directory");
    std::vector<std::string> outputs;
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
        if (std::none_of(std::begin(kInputFiles), std::end(kInputFiles), [&](const char* f) { return std::strcmp(f, name) == 0; }))
            outputs.emplace_back(name);
    }
    ::closedir(dir);
    for (const std::string& name : outputs) std::remove(name.c_str());
}

// The data files and ALPHA2.DTA of the input, and the options every run has.
void write_files(const std::uint8_t* bytes, std::size_t size) {
    remove_outputs();
    const auto files = velmora::fuzz::cut_data_files(bytes, size);
    std::size_t used = std::min(size, velmora::fuzz::kDataCountBytes);
    for (std::size_t f = 0; f < files.size(); ++f) {
        velmora::fuzz::write_file(velmora::fuzz::kDataFiles[f].name, files[f]);
        used += files[f].size();
    }
    velmora::fuzz::write_file("ALPHA2.DTA", std::string_view(reinterpret_cast<const char*>(bytes) + used, size - used));
    velmora::fuzz::write_file("FOPTIONS.DT4", options_bytes);
}

std::string keys_for(const ReportRun& run, int person) {
    std::string keys = run.keys;
    if (const auto at = keys.find("%N"); at != std::string::npos) keys.replace(at, 2, std::to_string(person));
    return keys;
}

void run_program(const ReportRun& run, const std::deque<velmora::ScriptKey>& keys) {
    using namespace velmora;
    HeadlessConfig config;
    config.keys = keys;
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
    // A run that stops at a key wait leaves its data files open; the next input's are others.
    close_data_files();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    velmora::fuzz::set_up_command_line(argc, argv, {"-max_len=4096"});
    velmora::fuzz::enter_scratch_dir("reports");
    options_bytes = velmora::options_file_bytes(velmora::default_options(false), "");
    velmora::fuzz::write_file("FAMILY.TXT", "Included line one\r\nIncluded line two\r\n");
    for (const ReportRun& run : kRuns)
        for (int person = 1; person <= kPersons; ++person) scripts.push_back(velmora::parse_key_script(keys_for(run, person)));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    write_files(data + 2, size - 2);
    const std::size_t run = data[0] % kRunCount;
    run_program(kRuns[run], scripts[run * kPersons + data[1] % kPersons]);
    return 0;
}
