// Placeholder demo: an options file and empty data files.
#include "tools/make_demo/demo_family.h"

#include <fstream>

#include "common/options/options.h"

namespace velmora {

std::string write_demo_directory(const std::string& dir) {
    std::ofstream(dir + "/FOPTIONS.DT4", std::ios::binary) << options_file_bytes(default_options(false), "");
    for (const char* name : {"FAMLFILE.DT4", "MARRFILE.DT4", "MESSFILE.DT4", "LOCATEFL.DT4", "ALPHFILE.DT4"})
        std::ofstream(dir + "/" + name, std::ios::binary);
    return {};
}

}  // namespace velmora
