// Where velmora-bench finds the programs it runs: velmora-sim and velmora-sort beside it,
// velmora-measure and velmora-io-floor among the package's private helpers (libexec/velmora
// beside its bin directory); run from the build tree, the build tree's own programs.
#pragma once

#include <string>

namespace velmora {

enum class BenchHelper { Sim, Sort, Measure, IoFloor };

// The helper's path for the velmora-bench running now.
std::string bench_helper_path(BenchHelper helper);

// "" when every helper is there and runs, else one line saying which is missing and where.
std::string missing_bench_helper();

}  // namespace velmora
