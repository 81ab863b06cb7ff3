// velmora-bench [RUNS]: times the print program printing the family group sheets of every
// person in a generated family of 32767 persons to a disk file without codes. The program
// runs in-process on the headless back-end (whose waits take no time) in a scratch
// directory; each run is the whole program from start-up to "S - Stop".
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/options/options.h"
#include "common/platform/command_line.h"
#include "common/platform/control.h"
#include "common/platform/headless_backend.h"
#include "common/platform/key_script.h"
#include "print/shell/print_program.h"
#include "tools/make_demo/family_builder.h"

namespace {

constexpr int kPersons = 32767;

// Couples with three children each, the eldest son marrying into the next couple, with
// places, occupations and a message line on every husband.
void build_family(const std::string& dir) {
    velmora::FamilyBuilder f;
    int husband = 0;
    int n = 0;
    for (int family = 0; n < kPersons; ++family) {
        const std::string surname = "Surname" + std::to_string(family % 997);
        const std::string town = "Town " + std::to_string(family % 150);
        if (husband == 0) {
            husband = f.person({.name = "Adam " + surname, .sex = 'M', .birth = "1 JAN 1850", .birth_place = town});
            ++n;
        }
        const int wife = f.person({.name = "Eve Other" + std::to_string(family % 311), .sex = 'F', .birth = "2 FEB 1852",
                                   .death = "3 MAR 1920", .death_place = town, .occupation = "Weaver"});
        ++n;
        std::vector<int> children;
        for (int c = 0; c < 3 && n < kPersons; ++c, ++n)
            children.push_back(f.person({.name = "Child" + std::to_string(c) + " " + surname, .sex = c == 1 ? 'F' : 'M',
                                         .birth = "4 APR 1880", .birth_place = town}));
        f.marriage(husband, wife, children, {.date = "5 MAY 1875", .place = town});
        f.message(husband, "*Farmer all his life");
        husband = children.empty() ? 0 : children.front();
    }
    f.write(dir);
}

std::string sheets_keys() {
    std::string keys = "{Enter}{F9}{F9}{F9}G{Enter}{Enter}";  // start, disk without codes, G, file name
    for (int q = 0; q < 10; ++q) keys += "{Enter}";           // every question at its default
    return keys + "A{Enter}S{Enter}";
}

double run_once(const std::string& dir) {
    std::filesystem::remove(dir + "/21DEC88.TXT");
    velmora::HeadlessConfig config;
    config.keys = velmora::parse_key_script(sheets_keys());
    config.date = "12-21-1988";
    velmora::HeadlessBackend backend(std::move(config));
    velmora::install_backend(&backend);
    const auto start = std::chrono::steady_clock::now();
    try {
        velmora::run_print_program();
    } catch (const velmora::ProgramEnd&) {
    }
    const auto stop = std::chrono::steady_clock::now();
    velmora::install_backend(nullptr);
    return std::chrono::duration<double>(stop - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    const velmora::CommandSpec spec{
        .name = "velmora-bench",
        .operands = "[RUNS]",
        .summary = "Times the print program printing the group sheets of a generated family of\n"
                   "32767 persons to a disk file, RUNS times (5 by default).",
        .max_operands = 1,
    };
    velmora::CommandArgs args;
    if (const auto status = velmora::parse_command_line(spec, argc, argv, args)) return *status;
    const int runs = args.operands.empty() ? 5 : std::atoi(args.operands[0].c_str());
    if (runs < 1) return velmora::usage_error(spec, "RUNS is a number of at least 1");
    const std::string dir = std::filesystem::temp_directory_path().string() + "/velmora-bench-" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    build_family(dir);
    if (::chdir(dir.c_str()) != 0) return 1;
    velmora::OptionSettings settings = velmora::default_options(false);
    std::ofstream(dir + "/FOPTIONS.DT4", std::ios::binary) << velmora::options_file_bytes(settings, "");

    std::vector<double> times;
    for (int i = 0; i < runs; ++i) times.push_back(run_once(dir));
    std::sort(times.begin(), times.end());
    const auto bytes = std::filesystem::file_size(dir + "/21DEC88.TXT");
    std::printf("group sheets of all %d persons, disk without codes: best %.3f s, median %.3f s over %d runs (%llu bytes)\n",
                kPersons, times.front(), times[times.size() / 2], runs, static_cast<unsigned long long>(bytes));
    std::filesystem::remove_all(dir);
    return 0;
}
