// Decides how VELMORA.EXE is started: a native executable (run bit, ELF or #!) directly,
// otherwise under dosbox when it is on PATH.
#include "common/platform/program_start.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace velmora {
namespace {

bool on_path(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::stringstream dirs(path);
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        const std::string candidate = (dir.empty() ? "." : dir) + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0) return true;
    }
    return false;
}

bool native_executable(const std::string& host_path) {
    std::ifstream in(host_path, std::ios::binary);
    char head[4] = {};
    in.read(head, 4);
    const bool elf = in.gcount() == 4 && head[0] == 0x7f && head[1] == 'E' && head[2] == 'L' && head[3] == 'F';
    const bool script = in.gcount() >= 2 && head[0] == '#' && head[1] == '!';
    return (elf || script) && ::access(host_path.c_str(), X_OK) == 0;
}

}  // namespace

std::string start_command_for(const std::string& host_path) {
    if (native_executable(host_path)) return "native";
    if (on_path("dosbox")) return "dosbox";
    return {};
}

}  // namespace velmora
