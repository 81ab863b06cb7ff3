// velmora-bench [RUNS] (or --family DIR [--persons N]): times the cases of bench_cases.cpp
// on a generated family of 32767 persons in a scratch directory, as one Markdown table. For
// each case: the whole process, each run a fresh velmora-sim or velmora-sort (first run and
// median, wall time and peak resident size from wait4, as /usr/bin/time reports them); after
// each run the I/O floor, a small process that reads the five files and writes the case's
// output size in 1 MiB blocks, and the run's ratio to it (median and worst); the best in-process repeat on the headless back-end
// (which hides process start and page faults); and whether the case meets its targets. The
// rig's waits take no time. Then the name search over the 32767 keys, in process.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/data/alpha_index.h"
#include "common/data/data_files.h"
#include "common/dialogues/person_lookup.h"
#include "common/options/options.h"
#include "common/platform/command_line.h"
#include "common/platform/control.h"
#include "common/platform/headless_backend.h"
#include "common/platform/key_script.h"
#include "print/shell/print_program.h"
#include "tools/bench/bench_cases.h"
#include "tools/bench/bench_family.h"
#include "tools/bench/bench_helpers.h"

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
    std::string command;
    for (const std::string& a : args) {
        command += command.empty() ? "'" : " '";
        for (char ch : a) command += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
        command += "'";
    }
    ProcessRun run;
    command.insert(0, "'" + velmora::bench_helper_path(velmora::BenchHelper::Measure) + "' ");
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        if (std::fscanf(pipe, "%lf %ld %d", &run.wall_ms, &run.peak_kb, &run.status) != 3) run.status = -1;
        ::pclose(pipe);
    }
    return run;
}

// The wall times and peak sizes of the runs.
struct Figures {
    std::vector<double> wall;
    std::vector<long> peak;
    void add(const ProcessRun& r) {
        wall.push_back(r.wall_ms);
        peak.push_back(r.peak_kb);
    }
    double best() const { return *std::min_element(wall.begin(), wall.end()); }
    double median() const {
        std::vector<double> sorted = wall;
        std::sort(sorted.begin(), sorted.end());
        const std::size_t n = sorted.size();
        return n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    }
    double peak_mb() { return static_cast<double>(*std::max_element(peak.begin(), peak.end())) / 1024.0; }
};

// The words of a list separated by blanks (a case's output or floor input files).
std::vector<std::string> words_of(const char* list) {
    std::vector<std::string> names;
    std::istringstream words(list);
    for (std::string name; words >> name;) names.push_back(name);
    return names;
}

void remove_outputs(const std::string& dir, const velmora::BenchCase& c) {
    for (const std::string& name : words_of(c.output_files)) std::filesystem::remove(dir + "/" + name);
}

long long output_bytes(const std::string& dir, const velmora::BenchCase& c) {
    long long bytes = 0;
    for (const std::string& name : words_of(c.output_files))
        bytes += static_cast<long long>(std::filesystem::file_size(dir + "/" + name));
    return bytes;
}

// The case's key script with %L replaced by the last descendant's record number.
std::string keys_of(const velmora::BenchCase& c, int last) {
    std::string keys = c.keys;
    for (auto at = keys.find("%L"); at != std::string::npos; at = keys.find("%L")) keys.replace(at, 2, std::to_string(last));
    return keys;
}

double in_process_run(const std::string& dir, const std::string& keys, const velmora::BenchCase& c) {
    remove_outputs(dir, c);
    velmora::HeadlessConfig config;
    config.keys = velmora::parse_key_script(keys);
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

std::vector<std::string> process_args(const std::string& dir, const std::string& keys, const velmora::BenchCase& c) {
    if (c.program == velmora::BenchProgram::Sort) return {velmora::bench_helper_path(velmora::BenchHelper::Sort), dir};
    return {velmora::bench_helper_path(velmora::BenchHelper::Sim), "print", "--dir", dir, "--keys", keys, "--date", "12-21-1988"};
}

// What a run that did not end with status 0 tells: velmora-measure's own failure, a program
// that could not start (velmora-measure's child exits 127 and says why on stderr), or the rig's
// status for a key script that did not fit the run.
std::string failed_run(int status) {
    if (status < 0) return "velmora-measure gave no figures";
    if (status == 127) return "the program could not start";
    return "ended with status " + std::to_string(status) + ": check the key script";
}

// The targets: every case within 3x of its floor in every run (each run against the floor
// run right after it) and under 0.25 s on its first run; start-up also under 3 ms and 6 MB
// peak resident.
bool meets_targets(const velmora::BenchCase& c, double first, double worst_ratio, double peak_mb) {
    if (worst_ratio > 3.0 || first > 250.0) return false;
    return &c != &velmora::bench_cases().front() || (first < 3.0 && peak_mb < 6.0);
}

// One row of the table: the case's first run and median run, each a fresh process, its peak
// resident size, the floor's median run, the median and the worst of each run's ratio to the
// floor run beside it, the best in-process repeat and the bytes written. False when the case
// could not run to its end.
bool bench_case(const std::string& dir, const velmora::BenchCase& c, int last, int runs) {
    const std::string keys = keys_of(c, last);
    if (c.prepare_keys) {
        const velmora::BenchCase prepare{c.name, velmora::BenchProgram::Print, c.prepare_keys, "", ""};
        if (const ProcessRun run = run_process(process_args(dir, prepare.keys, prepare)); run.status != 0) {
            std::printf("| %s | preparing its input %s |\n", c.name, failed_run(run.status).c_str());
            return false;
        }
    }
    Figures whole, floor;
    double first = 0;
    long long bytes = 0;
    for (int i = 0; i < runs; ++i) {
        remove_outputs(dir, c);
        const ProcessRun run = run_process(process_args(dir, keys, c));
        if (run.status != 0) {
            std::printf("| %s | %s |\n", c.name, failed_run(run.status).c_str());
            return false;
        }
        if (i == 0) first = run.wall_ms;
        whole.add(run);
        bytes = output_bytes(dir, c);
        std::vector<std::string> floor_args = {velmora::bench_helper_path(velmora::BenchHelper::IoFloor), dir, std::to_string(bytes), dir + "/floor.out"};
        for (const std::string& input : words_of(c.floor_inputs)) floor_args.push_back(input);
        floor.add(run_process(floor_args));
    }
    std::filesystem::remove(dir + "/floor.out");
    char repeat[32] = "-";
    if (c.program == velmora::BenchProgram::Print) {
        double best_repeat = 1e30;
        for (int i = 0; i < runs; ++i) best_repeat = std::min(best_repeat, in_process_run(dir, keys, c));
        std::snprintf(repeat, sizeof repeat, "%.1f", best_repeat);
    }
    Figures ratios;
    for (std::size_t i = 0; i < whole.wall.size(); ++i) ratios.wall.push_back(whole.wall[i] / floor.wall[i]);
    const double worst = *std::max_element(ratios.wall.begin(), ratios.wall.end()), peak = whole.peak_mb();
    std::printf("| %s | %.1f | %.1f | %.1f MB | %.1f | %.1fx | %.1fx | %s | %.2f MB | %s |\n", c.name, first, whole.median(), peak,
                floor.median(), ratios.median(), worst, repeat, static_cast<double>(bytes) / 1e6,
                meets_targets(c, first, worst, peak) ? "met" : "MISSED");
    return true;
}

void bench_name_search(const std::string& dir) {
    velmora::HeadlessConfig config;
    config.date = "12-21-1988";
    velmora::HeadlessBackend backend(std::move(config));
    velmora::install_backend(&backend);
    velmora::load_options();
    velmora::open_data_files(velmora::options.data_path);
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
    std::printf("\nname search over %d keys, no match: best %.4f ms of %d (%s)\n", velmora::alpha_keys.entries, best,
                kSearches, best < 0.1 ? "met" : "MISSED");
    (void)dir;
}

// The family and default options; returns the last descendant's record number.
int write_family(const std::string& dir, int persons = velmora::kBenchPersons,
                 velmora::BenchFamily shape = velmora::BenchFamily::Outsiders) {
    const int last = velmora::write_bench_family(dir, persons, shape);
    std::ofstream(dir + "/FOPTIONS.DT4", std::ios::binary) << velmora::options_file_bytes(velmora::default_options(false), "");
    return last;
}

}  // namespace

int main(int argc, char** argv) {
    const velmora::CommandSpec spec{
        .name = "velmora-bench",
        .operands = "[RUNS]",
        .summary = "Times the cases of tools/bench/bench_cases.cpp on a generated family of 32767\n"
                   "persons, each RUNS times (5 by default): whole process, I/O floor, in-process repeat.",
        .options = {{"--family", "DIR", "only write the family (and default options) into DIR"},
                    {"--persons", "N", "the persons of the family --family writes (32767)"},
                    {"--cousins", "", "--family writes the family with cousin marriages"},
                    {"--case", "TEXT", "only the cases whose name holds TEXT (and no name search)"}},
        .max_operands = 1,
    };
    velmora::CommandArgs args;
    if (const auto status = velmora::parse_command_line(spec, argc, argv, args)) return *status;
    if (args.has("--family")) {
        const int persons = std::atoi(args.value("--persons", std::to_string(velmora::kBenchPersons)).c_str());
        if (persons < 1) return velmora::usage_error(spec, "--persons is a number of at least 1");
        std::filesystem::create_directories(args.value("--family"));
        const auto shape = args.has("--cousins") ? velmora::BenchFamily::CousinMarriages : velmora::BenchFamily::Outsiders;
        std::printf("%d\n", write_family(args.value("--family"), persons, shape));
        return 0;
    }
    const int runs = args.operands.empty() ? 5 : std::atoi(args.operands[0].c_str());
    if (runs < 1) return velmora::usage_error(spec, "RUNS is a number of at least 1");
    if (const std::string missing = velmora::missing_bench_helper(); !missing.empty()) {
        std::fprintf(stderr, "velmora-bench: %s\n", missing.c_str());
        return 1;
    }
    const std::string dir = std::filesystem::temp_directory_path().string() + "/velmora-bench-" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    const int last = write_family(dir);
    const std::string cousins_dir = dir + "/cousins";
    std::filesystem::create_directories(cousins_dir);
    const int cousins_last = write_family(cousins_dir, velmora::kBenchPersons, velmora::BenchFamily::CousinMarriages);
    long long data_bytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().extension() == ".DT4") data_bytes += static_cast<long long>(entry.file_size());
    std::printf("family of %d persons descending from person 1 (the last descendant #%d), %.1f MB in the data files;\n"
                "the same with cousin marriages (the last descendant #%d) for the cases that say so;\n"
                "%d fresh processes a case, times in ms; the I/O floor is a C program\n\n",
                velmora::kBenchPersons, last, static_cast<double>(data_bytes) / 1e6, cousins_last, runs);
    std::printf("| case | first run | median run | peak RSS | I/O floor | ratio | worst ratio | in-process repeat | output | targets |\n"
                "|---|---|---|---|---|---|---|---|---|---|\n");
    if (::chdir(dir.c_str()) != 0) return 1;
    const std::string only = args.value("--case");
    bool all_ran = true;
    for (const velmora::BenchCase& c : velmora::bench_cases()) {
        if (std::string(c.name).find(only) == std::string::npos) continue;
        const bool cousins = c.family == velmora::BenchFamily::CousinMarriages;
        if (::chdir((cousins ? cousins_dir : dir).c_str()) != 0) return 1;  // the in-process repeat runs there
        all_ran = bench_case(cousins ? cousins_dir : dir, c, cousins ? cousins_last : last, runs) && all_ran;
    }
    if (only.empty() && ::chdir(dir.c_str()) == 0) bench_name_search(dir);
    std::filesystem::remove_all(dir);
    if (!all_ran) std::fprintf(stderr, "velmora-bench: a case did not run to its end (see its row)\n");
    return all_ran ? 0 : 1;
}
