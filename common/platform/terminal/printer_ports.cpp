// Printer port mapping from the platform settings; the mapping itself (file, command or
// pdf:) is the one the test rig uses for its --lpt1 / --lpt2 options.
#include "common/platform/terminal/printer_ports.h"

#include <cstdlib>
#include <string>

#include "common/platform/printer_stall.h"

namespace velmora {

std::unique_ptr<ByteSink> open_printer_port(int port) {
    const char* setting = std::getenv(port == 2 ? "VELMORA_LPT2" : "VELMORA_LPT1");
    return open_port_sink(setting ? setting : "", port == 2 ? "LPT2.PRN" : "LPT1.PRN",
                          PortWaits{printer_stall_watch(port)});
}

}  // namespace velmora
