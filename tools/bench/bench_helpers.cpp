// The helper paths of velmora-bench; see bench_helpers.h.
#include "tools/bench/bench_helpers.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "common/platform/command_line.h"

namespace velmora {
namespace {

// Maps each helper to a path through one table row that holds both its installed place and its
// build-tree place. Where the running bench itself lies decides which of the two is used, and the
// check for missing helpers resolves paths the same way as the runs.
struct HelperPlace {
    BenchHelper helper;
    const char* name;
    const char* installed_from_bin;  // the installed directory, relative to the bench's own
    const char* build_path;
};

// A new BenchHelper value needs a row here, or place_of quietly answers with the velmora-sim row.
const HelperPlace kHelpers[] = {
    {BenchHelper::Sim, "velmora-sim", ".", VELMORA_SIM_BUILD_PATH},
    {BenchHelper::Sort, "velmora-sort", ".", VELMORA_SORT_BUILD_PATH},
    {BenchHelper::Measure, "velmora-measure", VELMORA_LIBEXEC_FROM_BIN, VELMORA_MEASURE_BUILD_PATH},
    {BenchHelper::IoFloor, "velmora-io-floor", VELMORA_LIBEXEC_FROM_BIN, VELMORA_IO_FLOOR_BUILD_PATH},
};

std::filesystem::path own_directory() { return own_program_directory(); }

bool running_from_build_tree(const std::filesystem::path& own) {
    // With ec, a build directory that no longer exists gives false instead of an exception, so an
    // installed bench goes on to the installed paths.
    std::error_code ec;
    return !own.empty() && std::filesystem::equivalent(own, VELMORA_BENCH_BUILD_DIR, ec);
}

const HelperPlace& place_of(BenchHelper helper) {
    for (const HelperPlace& place : kHelpers)
        if (place.helper == helper) return place;
    return kHelpers[0];
}

}  // namespace

std::string bench_helper_path(BenchHelper helper) {
    const HelperPlace& place = place_of(helper);
    const std::filesystem::path own = own_directory();
    if (running_from_build_tree(own)) return place.build_path;
    // From /usr/bin, "." and velmora-sort join as /usr/bin/./velmora-sort, which normalizes to
    // /usr/bin/velmora-sort.
    return (own / place.installed_from_bin / place.name).lexically_normal().string();
}

std::string missing_bench_helper() {
    for (const HelperPlace& place : kHelpers) {
        const std::string path = bench_helper_path(place.helper);
        // Stops at the first helper in table order that is absent or not executable.
        if (::access(path.c_str(), X_OK) != 0)
            return std::string("cannot run ") + place.name + ": no program at " + path;
    }
    return "";
}

}  // namespace velmora
