// velmora-sort [DATADIR]: sorts the alphabetical name list prepared by velmorap (menu N,
// option 2) into ALPHA2.DTA, which option 3 prints. DATADIR is by default the data path of
// FOPTIONS.DT4 in the current directory.
#include <cstdio>
#include <string>

#include "common/platform/command_line.h"
#include "common/platform/dos_files.h"
#include "tools/sort/alpha_sort.h"

namespace {

// Settles on a data directory, from the operand or else from the options file, and passes it to
// sort_alpha_files, which does the reading, sorting and writing. An error at one step ends the run
// before the next, so the closing line is printed only after the sort has reported success.
std::string file_name_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int main(int argc, char** argv) {
    const velmora::CommandSpec spec{
        .name = "velmora-sort",
        .operands = "[DATADIR]",
        .summary = "Sorts ALPHA1.DTA, which velmorap prepares (menu N, option 2), into ALPHA2.DTA for\n"
                   "option 3; the split files ALPHA3.DTA to ALPHA7.DTA when the last preparation made\n"
                   "them. DATADIR: by default the data path of FOPTIONS.DT4 in the current directory.",
        .max_operands = 1,
    };
    velmora::CommandArgs args;
    if (const auto status = velmora::parse_command_line(spec, argc, argv, args)) return *status;
    std::string data_dir;
    if (!args.operands.empty()) {
        data_dir = args.operands[0];
        if (data_dir.empty() || !velmora::file_exists(data_dir))
            return velmora::usage_error(spec, "no directory " + data_dir);
        // sort_alpha_files joins directory and file name with nothing between them, so "demo" has
        // to become "demo/" or it would look for "demoALPHA1.DTA".
        if (data_dir.back() != '/') data_dir += '/';
    } else {
        std::string error;
        data_dir = velmora::options_data_dir(error);
        if (!error.empty()) return velmora::command_failure(spec, error);
        // An empty path skips this check because it stands for the current directory.
        if (!data_dir.empty() && !velmora::file_exists(data_dir))
            return velmora::command_failure(spec, "the data path " + data_dir + " of FOPTIONS.DT4 does not exist");
    }
    const velmora::AlphaSortResult result = velmora::sort_alpha_files(data_dir);
    if (!result.error.empty()) return velmora::command_failure(spec, result.error);
    // Without an error, sources holds either ALPHA1.DTA alone or the five split files, so front()
    // is valid and the split case reads "ALPHA3.DTA to ALPHA7.DTA".
    std::string sources = file_name_of(result.sources.front());
    if (result.sources.size() > 1) sources += " to " + file_name_of(result.sources.back());
    std::printf("velmora-sort: %ld lines of %s sorted into %s\n", result.lines, sources.c_str(), result.target.c_str());
    return 0;
}
