// The cases velmora-bench times on the benchmark family: a name, the rig key script of the
// whole run (from "Push enter to start" to "S - Stop") and the file the run writes in the
// family's directory (empty: none). The table is in bench_cases.cpp.
#pragma once

#include <span>

namespace velmora {

struct BenchCase {
    const char* name;
    const char* keys;
    const char* output_file;  // "" when the case writes nothing
};

std::span<const BenchCase> bench_cases();

}  // namespace velmora
