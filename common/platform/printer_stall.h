// What the programs' printer ports do while a printer command neither takes the bytes nor
// ends: after a few seconds they say so on rows 24 and 25 (the seconds counting on), and Esc
// gives up on the command. The rows come back as they were when the command goes on.
#pragma once

#include <memory>

#include "common/platform/byte_sink.h"

namespace velmora {

// A stall is shown once it has lasted this long.
constexpr int kPrinterStallNoticeMs = 5000;

// The watch for printer port 1 or 2 (any other number: 1).
std::shared_ptr<StallWatch> printer_stall_watch(int port);

}  // namespace velmora
