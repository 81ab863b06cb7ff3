// Printer port mapping. A printer command's own output (lp prints a request id, errors go
// to stderr) would write over the full screen, so the command starts with both sent to
// /dev/null; whether it worked shows through its exit status when the port closes.
#include "common/platform/terminal/printer_ports.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace velmora {
namespace {

// Runs start() with stdout and stderr on /dev/null; the descriptors come back afterwards.
template <typename Start>
auto with_output_silenced(Start start) {
    std::fflush(stdout);
    std::fflush(stderr);
    const int saved_out = ::dup(STDOUT_FILENO);
    const int saved_err = ::dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) {
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::close(null);
    }
    auto result = start();
    if (saved_out >= 0) {
        ::dup2(saved_out, STDOUT_FILENO);
        ::close(saved_out);
    }
    if (saved_err >= 0) {
        ::dup2(saved_err, STDERR_FILENO);
        ::close(saved_err);
    }
    return result;
}

}  // namespace

std::unique_ptr<ByteSink> open_printer_port(int port) {
    const char* setting = std::getenv(port == 2 ? "VELMORA_LPT2" : "VELMORA_LPT1");
    const std::string target = setting ? setting : "";
    if (target.empty()) return open_append_sink(port == 2 ? "LPT2.PRN" : "LPT1.PRN");
    if (target[0] != '|') return open_append_sink(target);
    const std::string command = target.substr(1);
    return with_output_silenced([&] { return open_command_sink(command); });
}

}  // namespace velmora
