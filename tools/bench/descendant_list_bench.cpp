// velmora-bench-descendants [RUNS] [--floor BYTES]: the descendant list of the root of a generated family of
// 32767 persons (generations of couples with two to six children, now and then a second
// marriage, birth date and place for everyone, a death for the older generations, seven
// message lines for every tenth person), relationships to a person of the last generation,
// all message lines, to a disk file without codes. Each run is a fresh velmora-sim process
// from start-up to "S - Stop", timed whole, beside the I/O floor measured in the same run:
// a fresh process reading the five data files and writing as many bytes in 1 MiB blocks.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/options/options.h"
#include "common/platform/command_line.h"
#include "tools/make_demo/family_builder.h"

namespace {

constexpr int kPersons = 32767;
const char* const kDataFiles[] = {"FAMLFILE.DT4", "MARRFILE.DT4", "MESSFILE.DT4", "LOCATEFL.DT4", "ALPHFILE.DT4"};

// Breadth first from one couple: every descendant marries someone from outside the family.
// Returns the record number of the last descendant made, the related person of the run.
int build_family(const std::string& dir) {
    velmora::FamilyBuilder f;
    unsigned seed = 12345;
    auto next = [&](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    int persons = 0, last_descendant = 0;
    auto add = [&](const std::string& name, char sex, int generation) {
        const int year = 1700 + 25 * generation + static_cast<int>(next(5));
        velmora::PersonSpec spec{.name = name, .sex = sex, .birth = std::to_string(1 + next(28)) + " MAY " + std::to_string(year),
                                 .birth_place = "Town " + std::to_string(next(200))};
        if (generation < 8) spec.death = std::to_string(year + 40 + static_cast<int>(next(40)));
        const int n = f.person(spec);
        if (++persons % 10 == 0)
            for (int m = 1; m <= 7; ++m) f.message(n, (m == 1 ? "*" : "") + std::string("Note ") + std::to_string(m) + " of " + name);
        return n;
    };
    struct Pending {
        int person, generation;
        char sex;
    };
    std::deque<Pending> queue{{add("Adam Founder", 'M', 0), 0, 'M'}};
    while (!queue.empty() && persons < kPersons - 1) {
        const Pending p = queue.front();
        queue.pop_front();
        const int marriages = next(9) == 0 ? 2 : 1;
        for (int m = 0; m < marriages && persons < kPersons - 1; ++m) {
            const char spouse_sex = p.sex == 'M' ? 'F' : 'M';
            const int spouse = add("Spouse" + std::to_string(persons) + " Outsider" + std::to_string(next(300)), spouse_sex,
                                   p.generation);
            std::vector<int> children;
            const int count = static_cast<int>(2 + next(5)) - m;
            for (int c = 0; c < count && persons < kPersons; ++c) {
                const char sex = next(2) ? 'M' : 'F';
                const int child = add("Child" + std::to_string(persons) + " Family" + std::to_string(p.generation + 1), sex,
                                      p.generation + 1);
                children.push_back(child);
                queue.push_back({child, p.generation + 1, sex});
                last_descendant = child;
            }
            if (p.sex == 'M') f.marriage(p.person, spouse, children, {.date = "1 JUN 1800", .place = "Chapel"});
            else f.marriage(spouse, p.person, children, {.date = "1 JUN 1800", .place = "Chapel"});
        }
    }
    f.write(dir);
    return last_descendant;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs a program in dir to its end; the whole process's wall time.
double run_process(const std::string& dir, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(dir.c_str()) != 0) ::_exit(126);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    const double elapsed = seconds_since(start);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s ended with status %d\n", argv[0], status);
        std::exit(1);
    }
    return elapsed;
}

// The floor process, in the family's directory: reads the data files and writes `bytes`
// bytes, 1 MiB at a time.
int floor_main(long long bytes) {
    std::vector<char> block(1 << 20, 'x');
    for (const char* name : kDataFiles) {
        const int fd = ::open(name, O_RDONLY);
        if (fd < 0) return 1;
        while (::read(fd, block.data(), block.size()) > 0) {
        }
        ::close(fd);
    }
    const int out = ::open("floor.out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0) return 1;
    for (long long left = bytes; left > 0;) {
        const long long n = std::min<long long>(left, static_cast<long long>(block.size()));
        if (::write(out, block.data(), static_cast<std::size_t>(n)) != n) return 1;
        left -= n;
    }
    return ::close(out) == 0 ? 0 : 1;
}

std::string list_keys(int related) {
    // Start, disk without codes, D, file name, person 1, code numbers, extra field, blank
    // line and line length at their defaults, all message lines, date, relationships to
    // the related person, OK; then S.
    return "{Enter}{F9}{F9}{F9}D{Enter}{Enter}1{Enter}{Enter}{Enter}{Enter}{Enter}A{Enter}{Enter}Y{Enter}" +
           std::to_string(related) + "{Enter}{Enter}S{Enter}";
}

}  // namespace

int main(int argc, char** argv) {
    const velmora::CommandSpec spec{
        .name = "velmora-bench-descendants",
        .operands = "[RUNS]",
        .summary = "Times the descendant list of a generated family of 32767 persons, relationships on,\n"
                   "to a disk file, RUNS times (5 by default), each a fresh process, beside the I/O floor.",
        .options = {{"--floor", "BYTES", "be the floor process: read the data files here, write BYTES bytes"}},
        .max_operands = 1,
    };
    velmora::CommandArgs args;
    if (const auto status = velmora::parse_command_line(spec, argc, argv, args)) return *status;
    if (args.has("--floor")) return floor_main(std::atoll(args.value("--floor").c_str()));
    const int runs = args.operands.empty() ? 5 : std::atoi(args.operands[0].c_str());
    if (runs < 1) return velmora::usage_error(spec, "RUNS is a number of at least 1");
    const std::string dir = std::filesystem::temp_directory_path().string() + "/velmora-bench-desc-" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    const int related = build_family(dir);
    std::ofstream(dir + "/FOPTIONS.DT4", std::ios::binary) << velmora::options_file_bytes(velmora::default_options(false), "");
    const std::string self = std::filesystem::canonical("/proc/self/exe").string();

    std::vector<double> list_times, floor_times;
    std::uintmax_t bytes = 0;
    for (int i = 0; i < runs; ++i) {
        std::filesystem::remove(dir + "/21DEC88.TXT");
        list_times.push_back(run_process(dir, {VELMORA_SIM_PATH, "print", "--dir", dir, "--keys", list_keys(related),
                                               "--date", "12-21-1988"}));
        bytes = std::filesystem::file_size(dir + "/21DEC88.TXT");
        floor_times.push_back(run_process(dir, {self, "--floor", std::to_string(bytes)}));
    }
    const double first = list_times.front(), first_floor = floor_times.front();
    std::sort(list_times.begin(), list_times.end());
    std::sort(floor_times.begin(), floor_times.end());
    const double median = list_times[list_times.size() / 2], floor = floor_times[floor_times.size() / 2];
    std::printf("descendant list of the root of %d persons, relationships to #%d, all message lines, disk without codes:\n"
                "  %llu bytes; whole process first run %.3f s (floor %.3f s), median %.3f s against a floor of %.3f s"
                " (%.1fx), %d runs\n",
                kPersons, related, static_cast<unsigned long long>(bytes), first, first_floor, median, floor,
                median / floor, runs);
    if (!std::getenv("VELMORA_BENCH_KEEP")) std::filesystem::remove_all(dir);
    else std::printf("  kept %s\n", dir.c_str());
    return 0;
}
