// Printer port mapping of the real terminal: the settings' spec form is shared with the rig
// (common/platform/printer_spec.h).
#include "common/platform/terminal/printer_ports.h"

#include <cstdlib>
#include <string>

#include "common/platform/printer_spec.h"

namespace velmora {

std::unique_ptr<ByteSink> open_printer_port(int port) {
    const char* setting = std::getenv(port == 2 ? "VELMORA_LPT2" : "VELMORA_LPT1");
    const std::string target = setting ? setting : "";
    if (target.empty()) return open_append_sink(port == 2 ? "LPT2.PRN" : "LPT1.PRN");
    return open_printer_spec(target);
}

}  // namespace velmora
