// The printer ports of the real terminal, mapped by the platform settings VELMORA_LPT1 and
// VELMORA_LPT2: a file path (bytes appended), "|command" (bytes piped to a shell command),
// "pdf:FILE" (rendered by the virtual printer), or without a setting LPT1.PRN / LPT2.PRN in
// the current directory.
#pragma once

#include <memory>

#include "common/platform/byte_sink.h"

namespace velmora {

// Port 2 is LPT2, any other number LPT1. Never null; a failure shows through error().
std::unique_ptr<ByteSink> open_printer_port(int port);

}  // namespace velmora
