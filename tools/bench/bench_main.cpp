// velmora-bench [RUNS] (or --family DIR [--persons N]): times the cases of bench_cases.cpp
// on a generated family of 32767 persons in a scratch directory. For each case: the whole process, each run a fresh
// velmora-sim (wall time and peak resident size from wait4, as /usr/bin/time reports them);
// beside it the I/O floor, a small process that reads the five files and writes the case's
// output size in 1 MiB blocks; and the best in-process repeat on the headless back-end
// (which hides process start and page faults). The rig's waits take no time. Then the
// name search over the 32767 keys of the alpha index, in process.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/data/alpha_index.h"
#include "common/data/data_files.h"
#include "common/data/person_lookup.h"
#include "common/options/options.h"
#include "common/platform/command_line.h"
#include "common/platform/control.h"
#include "common/platform/headless_backend.h"
#include "common/platform/key_script.h"
#include "print/shell/print_program.h"
#include "tools/bench/bench_cases.h"
#include "tools/bench/bench_family.h"

namespace {

using Clock = std::chrono::steady_clock;

struct ProcessRun {
    double wall_ms = 0;
    long peak_kb = 0;
    int status = -1;
};

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Runs the program under velmora-measure, which reports the child's own figures.
ProcessRun run_process(const std::vector<std::string>& args) {
    std::string command = VELMORA_MEASURE_PATH;
    for (const std::string& a : args) {
        command += " '";
        for (char ch : a) command += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
        command += "'";
    }
    ProcessRun run;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        if (std::fscanf(pipe, "%lf %ld %d", &run.wall_ms, &run.peak_kb, &run.status) != 3) run.status = -1;
        ::pclose(pipe);
    }
    return run;
}

// The best and the median of each figure over the runs.
struct Figures {
    std::vector<double> wall;
    std::vector<long> peak;
    void add(const ProcessRun& r) {
        wall.push_back(r.wall_ms);
        peak.push_back(r.peak_kb);
    }
    double best() { return *std::min_element(wall.begin(), wall.end()); }
    double median() {
        std::sort(wall.begin(), wall.end());
        return wall[wall.size() / 2];
    }
    double peak_mb() { return static_cast<double>(*std::max_element(peak.begin(), peak.end())) / 1024.0; }
};

double in_process_run(const std::string& dir, const velmora::BenchCase& c) {
    if (*c.output_file) std::filesystem::remove(dir + "/" + c.output_file);
    velmora::HeadlessConfig config;
    config.keys = velmora::parse_key_script(c.keys);
    config.date = "12-21-1988";
    velmora::HeadlessBackend backend(std::move(config));
    velmora::install_backend(&backend);
    const auto start = Clock::now();
    try {
        velmora::run_print_program();
    } catch (const velmora::ProgramEnd&) {
    }
    const double ms = ms_since(start);
    velmora::install_backend(nullptr);
    return ms;
}

void bench_case(const std::string& dir, const velmora::BenchCase& c, int runs) {
    Figures whole, floor;
    long long bytes = 0;
    for (int i = 0; i < runs; ++i) {
        if (*c.output_file) std::filesystem::remove(dir + "/" + c.output_file);
        const ProcessRun run = run_process({VELMORA_SIM_PATH, "print", "--dir", dir, "--keys", c.keys, "--date", "12-21-1988"});
        if (run.status != 0) {
            std::printf("%-30s the rig ended with status %d: check the key script\n", c.name, run.status);
            return;
        }
        whole.add(run);
        if (*c.output_file) bytes = static_cast<long long>(std::filesystem::file_size(dir + "/" + c.output_file));
        floor.add(run_process({VELMORA_IO_FLOOR_PATH, dir, std::to_string(bytes), dir + "/floor.out"}));
    }
    std::filesystem::remove(dir + "/floor.out");
    double repeat = 1e30;
    for (int i = 0; i < runs; ++i) repeat = std::min(repeat, in_process_run(dir, c));
    const double best = whole.best(), floor_best = floor.best();
    std::printf("%-30s %9.1f %8.1f %8.1f %6.1f %8.1f %7.2fx %9.1f %9.2f\n", c.name, best, whole.median(), whole.peak_mb(),
                floor_best, floor.peak_mb(), best / floor_best, repeat, static_cast<double>(bytes) / 1e6);
}

void bench_name_search(const std::string& dir) {
    velmora::HeadlessConfig config;
    config.date = "12-21-1988";
    velmora::HeadlessBackend backend(std::move(config));
    velmora::install_backend(&backend);
    velmora::load_options();
    velmora::open_data_files();
    velmora::load_alpha_index();
    constexpr int kSearches = 200;
    double best = 1e30;
    for (int i = 0; i < kSearches; ++i) {
        const auto start = Clock::now();
        velmora::find_person_by_name("Nobody Anywhere");  // no match: the whole index is scanned
        best = std::min(best, ms_since(start));
    }
    velmora::close_data_files();
    velmora::install_backend(nullptr);
    std::printf("name search over %zu keys, no match: best %.4f ms of %d\n", velmora::alpha_keys.keys.size() - 1, best,
                kSearches);
    (void)dir;
}

void write_family(const std::string& dir, int persons = velmora::kBenchPersons) {
    velmora::write_bench_family(dir, persons);
    std::ofstream(dir + "/FOPTIONS.DT4", std::ios::binary) << velmora::options_file_bytes(velmora::default_options(false), "");
}

}  // namespace

int main(int argc, char** argv) {
    const velmora::CommandSpec spec{
        .name = "velmora-bench",
        .operands = "[RUNS]",
        .summary = "Times the cases of tools/bench/bench_cases.cpp on a generated family of 32767\n"
                   "persons, each RUNS times (5 by default): whole process, I/O floor, in-process repeat.",
        .options = {{"--family", "DIR", "only write the family (and default options) into DIR"},
                    {"--persons", "N", "the persons of the family --family writes (32767)"}},
        .max_operands = 1,
    };
    velmora::CommandArgs args;
    if (const auto status = velmora::parse_command_line(spec, argc, argv, args)) return *status;
    if (args.has("--family")) {
        const int persons = std::atoi(args.value("--persons", std::to_string(velmora::kBenchPersons)).c_str());
        if (persons < 1) return velmora::usage_error(spec, "--persons is a number of at least 1");
        std::filesystem::create_directories(args.value("--family"));
        write_family(args.value("--family"), persons);
        return 0;
    }
    const int runs = args.operands.empty() ? 5 : std::atoi(args.operands[0].c_str());
    if (runs < 1) return velmora::usage_error(spec, "RUNS is a number of at least 1");
    const std::string dir = std::filesystem::temp_directory_path().string() + "/velmora-bench-" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    write_family(dir);
    long long data_bytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().extension() == ".DT4") data_bytes += static_cast<long long>(entry.file_size());
    std::printf("family of %d persons, %.1f MB in the data files; %d runs a case, times in ms, sizes in MB\n",
                velmora::kBenchPersons, static_cast<double>(data_bytes) / 1e6, runs);
    std::printf("%-30s %9s %8s %8s %6s %8s %8s %9s %9s\n", "case", "process", "median", "peak", "floor", "floor pk",
                "ratio", "repeat", "output");
    if (::chdir(dir.c_str()) != 0) return 1;
    for (const velmora::BenchCase& c : velmora::bench_cases()) bench_case(dir, c, runs);
    bench_name_search(dir);
    std::filesystem::remove_all(dir);
    return 0;
}
