// velmora-sort [DATADIR]: sorts the alphabetical name list prepared by velmorap (menu N,
// option 2) into ALPHA2.DTA, which option 3 prints. DATADIR is by default the data path of
// FOPTIONS.DT4 in the current directory.
#include <cstdio>
#include <string>
#include <string_view>

#include "common/platform/dos_files.h"
#include "tools/sort/alpha_sort.h"

#ifndef VELMORA_VERSION
#define VELMORA_VERSION "4.0"
#endif

namespace {

constexpr const char* kUsage =
    "Usage: velmora-sort [DATADIR]\n"
    "Sorts the name list ALPHA1.DTA that velmorap prepared (menu N, option 2) into ALPHA2.DTA,\n"
    "which option 3 prints. When the last preparation split the list into ALPHA3.DTA to\n"
    "ALPHA7.DTA, each of them is sorted and they are joined in that order. Lines sort byte by\n"
    "byte, small letters as capitals; equal lines keep their order.\n"
    "\n"
    "DATADIR  the directory of the work files; by default the data path of FOPTIONS.DT4 in\n"
    "         the current directory, or the current directory when there is none.\n"
    "\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n";

int fail(const std::string& why) {
    std::fprintf(stderr, "velmora-sort: %s\n", why.c_str());
    return 1;
}

std::string file_name_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int main(int argc, char** argv) {
    std::string data_dir;
    bool dir_given = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--version") {
            std::printf("velmora-sort %s\n", VELMORA_VERSION);
            return 0;
        }
        if ((arg.size() > 1 && arg[0] == '-' && arg != "--") || dir_given) {
            std::fprintf(stderr, "velmora-sort: %s %.*s\n%s", dir_given ? "one directory only, not also" : "unknown option",
                         static_cast<int>(arg.size()), arg.data(), kUsage);
            return 2;
        }
        if (arg == "--") continue;
        data_dir = std::string(arg);
        dir_given = true;
    }
    if (dir_given) {
        if (!velmora::file_exists(data_dir)) return fail("no directory " + data_dir);
        if (data_dir.back() != '/') data_dir += '/';
    } else {
        std::string error;
        data_dir = velmora::options_data_dir(error);
        if (!error.empty()) return fail(error);
        if (!data_dir.empty() && !velmora::file_exists(data_dir))
            return fail("the data path " + data_dir + " of FOPTIONS.DT4 does not exist");
    }
    const velmora::AlphaSortResult result = velmora::sort_alpha_files(data_dir);
    if (!result.error.empty()) return fail(result.error);
    std::string sources = file_name_of(result.sources.front());
    if (result.sources.size() > 1) sources += " to " + file_name_of(result.sources.back());
    std::printf("velmora-sort: %ld lines of %s sorted into %s\n", result.lines, sources.c_str(), result.target.c_str());
    return 0;
}
