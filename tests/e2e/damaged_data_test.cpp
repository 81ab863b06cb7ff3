// Robustness on damaged data: data files full of arbitrary bytes (codes pointing anywhere,
// odd lengths, cycles between marriages) must never crash or hang a report; every run ends
// at the menu with the script used up.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/support/rig.h"

namespace velmora::test {
namespace {

// Bytes 32-254, so that record codes decode to arbitrary record numbers, with the odd blank
// pair so that some lists end.
std::string noise(std::mt19937& rng, std::size_t size) {
    std::uniform_int_distribution<int> byte(32, 254);
    std::uniform_int_distribution<int> blank(0, 5);
    std::string out(size, ' ');
    for (char& c : out) c = blank(rng) == 0 ? ' ' : static_cast<char>(byte(rng));
    return out;
}

void write_noise_files(const std::string& dir, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> records(0, 40);
    std::uniform_int_distribution<int> extra(0, 7);
    const struct {
        const char* name;
        int length;
    } files[] = {{"FAMLFILE.DT4", 230}, {"MARRFILE.DT4", 98}, {"MESSFILE.DT4", 91}, {"LOCATEFL.DT4", 60},
                 {"ALPHFILE.DT4", 10}};
    for (const auto& f : files) {
        const std::size_t size = static_cast<std::size_t>(records(rng) * f.length + extra(rng));
        write_file(dir + "/" + f.name, noise(rng, size));
    }
}

// Every report of both sheet kinds over all persons, to each disk device, then the
// descendants of person 1.
const char* const kRuns[] = {
    "{F9}{F9}{F9}G{Enter}{Enter}Y{Enter}A{Enter}Y{Enter}Y{Enter}Y{Enter}Y{Enter}Y{Enter}Y{Enter}N{Enter}Y{Enter}A{Enter}",
    "{F9}{F9}E{Enter}{Enter}N{Enter}A{Enter}+{Enter}Y{Enter}Y{Enter}Y{Enter}Y{Enter}Y{Enter}N{Enter}Y{Enter}A{Enter}",
    "{F9}{F9}{F9}E{Enter}{Enter}Y{Enter}A{Enter}Y{Enter}Y{Enter}Y{Enter}Y{Enter}Y{Enter}Y{Enter}N{Enter}Y{Enter}"
    "D{Enter}1{Enter}",
};

TEST(DamagedData, ArbitraryBytesNeverCrashOrHangTheGroupSheets) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        ScratchDir dir;
        write_default_options(dir.path());
        write_noise_files(dir.path(), seed);
        for (const char* run_keys : kRuns) {
            const RigRun run = run_rig("print", dir.path(), std::string("{Enter}") + run_keys + "S{Enter}");
            EXPECT_EQ(run.status, 0) << "seed " << seed << " status " << run.status << " "
                                                           << run.stderr_text;
        }
        EXPECT_TRUE(exists(dir.file("21DEC88.TXT"))) << "seed " << seed;
    }
}

}  // namespace
}  // namespace velmora::test
